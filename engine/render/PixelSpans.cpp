/*
 * Works on runs of 32-bit ARGB pixels: mixing two rows, sampling a texture row, tinting, blending
 * and filling. A run is handled in stages that share one index: eight pixels at a time with AVX2
 * where offered, four at a time with SSE2, and the rest one by one. The scalar functions such as
 * lerp, blendOver and tint set the arithmetic, and the vector versions round the same way, so a
 * pixel's value does not depend on the stage that made it. A change to one formula therefore has
 * to be made in its vector twins too.
 */
#include "engine/render/PixelSpans.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#define DORV_PIXELS_SSE2 1
#endif
// Wider runs chosen at run time, where the compiler can build them.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// Only functions marked with the avx2 target use these instructions, and they are called only
// after haveAvx2() agrees; the other code keeps to the instruction set of the build.
#define DORV_PIXELS_AVX2 1
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace eng::pixels {

namespace {

// Picks blue and red out of a pixel as two 16-bit fields with eight spare bits above each, so that
// one 32-bit multiply scales both. Green and alpha are taken the same way after a shift by 8.
constexpr std::uint32_t kRB = 0x00FF00FFu;

// x / 255 rounded, for each 16-bit field of a pair (x <= 255 * 255 + 255).
inline std::uint32_t div255Pair(std::uint32_t x)
{
    // Adding 128 to each field makes the division round to nearest; x + (x >> 8), shifted down by
    // 8, then replaces dividing by 255.
    x += 0x00800080u;
    return ((x + ((x >> 8) & kRB)) >> 8) & kRB;
}

// x * k / 255, rounded, for one channel. 200 * 128 = 25600 becomes t = 25728, then (25728 + 100)
// >> 8 = 100. A k of 255 gives x back exactly.
inline std::uint32_t mul255(std::uint32_t x, std::uint32_t k)
{
    const std::uint32_t t = x * k + 128u;
    return (t + (t >> 8)) >> 8;
}

// The value stored when not blending: a fully transparent pixel becomes plain 0, so no leftover
// colour stays behind a zero alpha.
inline std::uint32_t replace(std::uint32_t s) { return (s >> 24) ? s : 0u; }

#if DORV_PIXELS_AVX2
bool haveAvx2()
{
    // The processor is asked once; later calls read the stored answer.
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}
#endif

#if DORV_PIXELS_SSE2
// Four pixels as two vectors of eight 16-bit fields (two pixels each).
inline __m128i low16(__m128i p) { return _mm_unpacklo_epi8(p, _mm_setzero_si128()); }
inline __m128i high16(__m128i p) { return _mm_unpackhi_epi8(p, _mm_setzero_si128()); }

// The unaligned forms are needed because a run may begin at any pixel of a row.
inline __m128i load4(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store4(std::uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// (a (256 - f) + b f) >> 8 per field; no sum exceeds 255 * 256.
inline __m128i lerp16(__m128i a, __m128i b, __m128i f)
{
    // With f = 256, g is 0 and the result is b exactly; with f = 0 it is a. The products need 16
    // unsigned bits, so the shift down has to be the logical one.
    const __m128i g = _mm_sub_epi16(_mm_set1_epi16(256), f);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, g), _mm_mullo_epi16(b, f)), 8);
}

// fLow weighs pixels 0 and 1, fHigh pixels 2 and 3.
inline __m128i lerp4(__m128i a, __m128i b, __m128i fLow, __m128i fHigh)
{
    return _mm_packus_epi16(lerp16(low16(a), low16(b), fLow), lerp16(high16(a), high16(b), fHigh));
}

// (t + (t >> 8)) >> 8 with t = x + 128: x / 255 rounded. For t below 2^16
// that is (t * 257) >> 16, one multiply's high half.
inline __m128i div255(__m128i x)
{
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

inline __m128i tint16(__m128i p, __m128i k) { return div255(_mm_mullo_epi16(p, k)); }

// Repeats each pixel's alpha, the fourth of its fields, over all four, so that one multiply scales
// the whole pixel.
inline __m128i alpha16(__m128i p)
{
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// s over d, without a branch: a = 0 leaves d and a = 255 gives s exactly.
inline __m128i blend16(__m128i s, __m128i d)
{
    const __m128i a = alpha16(s);
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    // The source's alpha counts as 255, so the result's alpha is a + da (1 - a).
    const __m128i s1 = _mm_or_si128(s, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    // The weights a and 255 - a add up to 255, so a sum is at most 255 * 255 and still fits 16
    // bits after div255 adds 128.
    return div255(_mm_add_epi16(_mm_mullo_epi16(s1, a), _mm_mullo_epi16(d, ia)));
}

inline __m128i tint4(__m128i p, __m128i k) { return _mm_packus_epi16(tint16(low16(p), k), tint16(high16(p), k)); }

inline __m128i blend4(__m128i s, __m128i d)
{
    return _mm_packus_epi16(blend16(low16(s), low16(d)), blend16(high16(s), high16(d)));
}

// A texel and its right neighbour, as the low half.
inline __m128i pair(const std::uint32_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }

// Four pixels' (first, second) pairs, two to a vector, split into the four
// firsts and the four seconds.
inline void split(__m128i p01, __m128i p23, __m128i& first, __m128i& second)
{
    // p01 holds first0, second0, first1, second1; the shuffle turns this into first0, first1,
    // second0, second1, and the 64-bit unpacks can then join equal halves.
    const __m128i x = _mm_shuffle_epi32(p01, _MM_SHUFFLE(3, 1, 2, 0));
    const __m128i y = _mm_shuffle_epi32(p23, _MM_SHUFFLE(3, 1, 2, 0));
    first = _mm_unpacklo_epi64(x, y);
    second = _mm_unpackhi_epi64(x, y);
}

// Four 16-bit weights, each repeated over the four fields of its pixel.
inline void widen(const std::uint16_t* f, __m128i& low, __m128i& high)
{
    // Weights w0 to w3 are doubled twice: low ends as four times w0 then four times w1, high
    // likewise with w2 and w3.
    const __m128i x = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(f));
    const __m128i y = _mm_unpacklo_epi16(x, x);
    low = _mm_unpacklo_epi32(y, y);
    high = _mm_unpackhi_epi32(y, y);
}

// sampleColumns of four pixels.
inline void sampleFour(std::uint32_t* out, const std::uint32_t* row, const std::int32_t* iu, const std::uint16_t* f)
{
    __m128i first, second, fLow, fHigh;
    // Every column also reads the texel to its right, even at weight 0, so iu[k] + 1 must still be
    // readable.
    split(_mm_unpacklo_epi64(pair(row + iu[0]), pair(row + iu[1])),
          _mm_unpacklo_epi64(pair(row + iu[2]), pair(row + iu[3])), first, second);
    widen(f, fLow, fHigh);
    store4(out, lerp4(first, second, fLow, fHigh));
}
#endif

} // namespace

// Mixes a and b by f in 0..256, where 0 gives a and 256 gives b exactly; fractions are cut off,
// not rounded. For a channel of 100 and one of 200 at f = 64 the result is (100 * 192 + 200 * 64)
// >> 8 = 125.
std::uint32_t lerp(std::uint32_t a, std::uint32_t b, std::uint32_t f)
{
    const std::uint32_t g = 256u - f;
    const std::uint32_t rb = (((a & kRB) * g + (b & kRB) * f) >> 8) & kRB;
    // These products already lie in the bytes where alpha and green belong, so masking off the
    // fractions replaces the shift down and back.
    const std::uint32_t ag = (((a >> 8) & kRB) * g + ((b >> 8) & kRB) * f) & ~kRB;
    return rb | ag;
}

std::uint32_t blendOver(std::uint32_t s, std::uint32_t d)
{
    const std::uint32_t a = s >> 24;
    // Both shortcuts return what the formula below would give, without the arithmetic.
    if (a == 255u)
        return s;
    if (a == 0u)
        return d;
    const std::uint32_t ia = 255u - a;
    const std::uint32_t rb = div255Pair((s & kRB) * a + (d & kRB) * ia);
    // Puts 255 in the alpha field, so the alpha result is a + da (1 - a) instead of a squared
    // term. Alpha 128 over alpha 128 gives (255 * 128 + 128 * 127) / 255, rounded to 192.
    const std::uint32_t sag = ((s >> 8) & 0xFFu) | 0x00FF0000u;
    const std::uint32_t ag = div255Pair(sag * a + ((d >> 8) & kRB) * ia);
    return rb | (ag << 8);
}

// Adds the source's colour, scaled by its alpha, and keeps the alpha of d. A channel of 200 at
// alpha 128 adds 100, so over 200 it stops at 255.
std::uint32_t addOnto(std::uint32_t s, std::uint32_t d)
{
    const std::uint32_t a = s >> 24;
    if (a == 0u)
        return d;
    const auto field = [&](int shift) {
        const std::uint32_t sum = ((d >> shift) & 0xFFu) + mul255((s >> shift) & 0xFFu, a);
        // Capped before the shift, since a larger sum would carry into the next channel.
        return std::min(sum, 255u) << shift;
    };
    return (d & 0xFF000000u) | field(16) | field(8) | field(0);
}

// Scales each channel, alpha included, by its factor over 255; a factor of 255 leaves the channel
// as it is.
std::uint32_t tint(std::uint32_t argb, const Tint& k)
{
    const std::uint32_t r = mul255((argb >> 16) & 0xFFu, k.r), g = mul255((argb >> 8) & 0xFFu, k.g),
                        b = mul255(argb & 0xFFu, k.b), a = mul255(argb >> 24, k.a);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

#if DORV_PIXELS_AVX2
namespace {

// mixRows eight pixels at a time; returns the pixels done.
__attribute__((target("avx2"))) int mixRowsEight(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b,
                                                 std::uint32_t f, int n)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i fw = _mm256_set1_epi16(short(f)), gw = _mm256_set1_epi16(short(256u - f));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
        const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
        // The unpacks and the final pack both work within each 128-bit half, so the pixels come
        // out in their original order without a further permute.
        const __m256i lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(x, zero), gw),
                                                              _mm256_mullo_epi16(_mm256_unpacklo_epi8(y, zero), fw)), 8);
        const __m256i hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(x, zero), gw),
                                                              _mm256_mullo_epi16(_mm256_unpackhi_epi8(y, zero), fw)), 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(lo, hi));
    }
    // The caller goes on from this index with the narrower loops.
    return i;
}

// sampleColumns eight pixels at a time where the eight read at most nine
// texels in a row (an enlarged picture, or one as it is): two loads of the
// texels and a shuffle each instead of eight loads of pairs. A group that
// reads further apart goes four at a time. Returns the pixels done.
__attribute__((target("avx2"))) int sampleColumnsEight(std::uint32_t* out, const std::uint32_t* row, int readable,
                                                       const std::int32_t* iu, const std::uint16_t* f, int n)
{
    const __m256i zero = _mm256_setzero_si256(), lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i k256 = _mm256_set1_epi16(256);
    // Each pixel's weight over its four fields, in the order the unpacks put
    // the pixels: (0, 1 | 4, 5) low, (2, 3 | 6, 7) high.
    const __m256i pickLow = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 2, 3, 2, 3, 2, 3, 2, 3, 8, 9, 8, 9, 8, 9, 8, 9, 10,
                                             11, 10, 11, 10, 11, 10, 11);
    const __m256i pickHigh = _mm256_setr_epi8(4, 5, 4, 5, 4, 5, 4, 5, 6, 7, 6, 7, 6, 7, 6, 7, 12, 13, 12, 13, 12, 13, 12,
                                              13, 14, 15, 14, 15, 14, 15, 14, 15);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        // The base is guessed from the group's two ends alone, which is right for columns that run
        // steadily in either direction; the test below catches a column outside that range.
        const int a = iu[i], b = iu[i + 7];
        const int base = std::min(a, b), span = std::max(a, b) - base;
        // Columns relative to the base serve as shuffle indices: 40, 40, 41, 41, 42, 42, 43, 43
        // become 0, 0, 1, 1, 2, 2, 3, 3.
        const __m256i rel = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(iu + i)),
                                             _mm256_set1_epi32(base));
        const __m256i spanV = _mm256_set1_epi32(span);
        // Columns need not run one way: every one must lie in the texels loaded.
        if (span > 7 ||
            _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpgt_epi32(rel, spanV), _mm256_cmpgt_epi32(zero, rel))) != 0) {
            sampleFour(out + i, row, iu + i, f + i);
            sampleFour(out + i + 4, row, iu + i + 4, f + i + 4);
            continue;
        }
        __m256i t0, t1;
        // The two loads together touch texels base to base + 8. With 20 readable texels, base 11
        // may load whole (11 to 19), while base 12 takes the masked path.
        if (base + 9 <= readable) {
            t0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + base));
            t1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + base + 1));
        } else {
            // At the row's end only the texels read are loaded (the rest are
            // masked off and never touched).
            const __m256i mask = _mm256_cmpgt_epi32(_mm256_add_epi32(spanV, _mm256_set1_epi32(1)), lane);
            // Lanes 0 to span are read from each start: a span of 3 loads four texels from base
            // and four from base + 1, which ends at the right neighbour of the last column.
            t0 = _mm256_maskload_epi32(reinterpret_cast<const int*>(row + base), mask);
            t1 = _mm256_maskload_epi32(reinterpret_cast<const int*>(row + base + 1), mask);
        }
        // The same index finds a pixel's texel in t0 and its right neighbour in t1, because t1 was
        // loaded one texel further on.
        const __m256i first = _mm256_permutevar8x32_epi32(t0, rel), second = _mm256_permutevar8x32_epi32(t1, rel);
        // The byte shuffle cannot cross the 128-bit halves, so all eight weights are copied into
        // both.
        const __m256i w = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(f + i)));
        const __m256i fLow = _mm256_shuffle_epi8(w, pickLow), fHigh = _mm256_shuffle_epi8(w, pickHigh);
        const __m256i lo = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(first, zero), _mm256_sub_epi16(k256, fLow)),
                             _mm256_mullo_epi16(_mm256_unpacklo_epi8(second, zero), fLow)),
            8);
        const __m256i hi = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(first, zero), _mm256_sub_epi16(k256, fHigh)),
                             _mm256_mullo_epi16(_mm256_unpackhi_epi8(second, zero), fHigh)),
            8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(lo, hi));
    }
    return i;
}

} // namespace
#endif

// Mixes row a towards row b by one weight f in 0..256. out may be the same row as a or b, since
// each group is read before it is written. lanes limits the width: One keeps to the scalar loop,
// and only Widest allows AVX2.
void mixRows(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b, std::uint32_t f, int n, Lanes lanes)
{
    int i = 0;
#if DORV_PIXELS_AVX2
    if (lanes == Lanes::Widest && haveAvx2())
        i = mixRowsEight(out, a, b, f, n);
#endif
#if DORV_PIXELS_SSE2
    const __m128i fw = _mm_set1_epi16(short(f));
    if (lanes != Lanes::One)
        for (; i + 4 <= n; i += 4)
            store4(out + i, lerp4(load4(a + i), load4(b + i), fw, fw));
#endif
    // Takes what is left after the wider stages, or the whole run when none of them ran.
    for (; i < n; ++i)
        out[i] = lerp(a[i], b[i], f);
}

// Column iu[i] and its right neighbour are mixed by f[i]; readable is the number of texels that
// may be loaded from the row. The wide version is tried when the columns advance by no more than
// one texel per pixel overall: 100 pixels across 50 texels qualify, across 150 they go four at a
// time.
void sampleColumns(std::uint32_t* out, const std::uint32_t* row, int readable, const std::int32_t* iu,
                   const std::uint16_t* f, int n, Lanes lanes)
{
    int i = 0;
#if DORV_PIXELS_AVX2
    // Worth it where eight pixels read nine texels or fewer on the whole.
    if (lanes == Lanes::Widest && n >= 8 && std::abs(iu[n - 1] - iu[0]) <= n - 1 && haveAvx2())
        i = sampleColumnsEight(out, row, readable, iu, f, n);
#endif
#if DORV_PIXELS_SSE2
    for (; lanes != Lanes::One && i + 4 <= n; i += 4)
        sampleFour(out + i, row, iu + i, f + i);
#endif
    for (; i < n; ++i)
        out[i] = lerp(row[iu[i]], row[iu[i] + 1], f[i]);
}

// Each at[i] points to the first of four texels: itself, its right neighbour, and the same two
// stride texels further on. All four are read whatever the weights are.
void sampleBilinear(std::uint32_t* out, const std::uint32_t* const* at, std::ptrdiff_t stride,
                    const std::uint16_t* fu, const std::uint16_t* fv, int n)
{
    int i = 0;
#if DORV_PIXELS_SSE2
    for (; i + 4 <= n; i += 4) {
        __m128i t0, t1, b0, b1, uLow, uHigh, vLow, vHigh;
        split(_mm_unpacklo_epi64(pair(at[i]), pair(at[i + 1])), _mm_unpacklo_epi64(pair(at[i + 2]), pair(at[i + 3])),
              t0, t1);
        split(_mm_unpacklo_epi64(pair(at[i] + stride), pair(at[i + 1] + stride)),
              _mm_unpacklo_epi64(pair(at[i + 2] + stride), pair(at[i + 3] + stride)), b0, b1);
        widen(fu + i, uLow, uHigh);
        widen(fv + i, vLow, vHigh);
        // Along the rows first, then between them, as in the scalar loop below. Every lerp cuts
        // off its fraction, so another order could change the last bit.
        store4(out + i, lerp4(lerp4(t0, t1, uLow, uHigh), lerp4(b0, b1, uLow, uHigh), vLow, vHigh));
    }
#endif
    for (; i < n; ++i) {
        const std::uint32_t* t = at[i];
        out[i] = lerp(lerp(t[0], t[1], fu[i]), lerp(t[stride], t[stride + 1], fu[i]), fv[i]);
    }
}

// src points at the texel that comes out first and is read backwards down to src[-(n - 1)].
void copyReversed(std::uint32_t* out, const std::uint32_t* src, int n)
{
    int i = 0;
#if DORV_PIXELS_SSE2
    // The load starts three texels before the current one, and the shuffle turns the four round:
    // for i = 0, src[-3] to src[0] come out as src[0], src[-1], src[-2], src[-3].
    for (; i + 4 <= n; i += 4)
        store4(out + i, _mm_shuffle_epi32(load4(src - i - 3), _MM_SHUFFLE(0, 1, 2, 3)));
#endif
    for (; i < n; ++i)
        out[i] = src[-i];
}

// Last step for a row of sampled pixels: tint, then either blend over out or replace it. The tint
// comes first because it can change the alpha that decides how a pixel is laid.
void finish(std::uint32_t* out, const std::uint32_t* src, int n, const Tint& k, bool blend)
{
    const bool tinted = k.changes();
    int i = 0;
#if DORV_PIXELS_SSE2
    // The factors follow the order of the unpacked fields, which from the lowest up is blue,
    // green, red, alpha.
    const __m128i kw = _mm_set_epi16(short(k.a), short(k.r), short(k.g), short(k.b), short(k.a), short(k.r),
                                     short(k.g), short(k.b));
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
    for (; i + 4 <= n; i += 4) {
        __m128i s = load4(src + i);
        if (tinted)
            s = tint4(s, kw);
        const __m128i a = _mm_srli_epi32(s, 24);
        // One bit per byte, so 0xFFFF means that all four pixels are fully transparent.
        const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(a, zero));
        if (!blend) {
            store4(out + i, _mm_andnot_si128(_mm_cmpeq_epi32(a, zero), s));
            continue;
        }
        if (clear == 0xFFFF)
            continue; // nothing of these four shows
        // Four opaque pixels are stored without reading what lies beneath; a mixed group goes
        // through blend4, which is also exact for alpha 0 and 255.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, full)) == 0xFFFF)
            store4(out + i, s);
        else
            store4(out + i, blend4(s, load4(out + i)));
    }
#endif
    for (; i < n; ++i) {
        const std::uint32_t s = tinted ? tint(src[i], k) : src[i];
        out[i] = blend ? blendOver(s, out[i]) : replace(s);
    }
}

// Adds a row of light to out pixel by pixel; src is used as it stands, with no tint applied.
void addRow(std::uint32_t* out, const std::uint32_t* src, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = addOnto(src[i], out[i]);
}

namespace {

// blendOver(s, d) for a run of d, the source's share worked out once.
void fillBlendOne(std::uint32_t* out, std::uint32_t s, int n)
{
    const std::uint32_t a = s >> 24, ia = 255u - a;
    // The products of source and alpha are the same for the whole run, which leaves one multiply
    // per field pair inside the loop. The alpha field is set to 255 as in blendOver.
    const std::uint32_t srb = (s & kRB) * a, sag = (((s >> 8) & 0xFFu) | 0x00FF0000u) * a;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t d = out[i];
        const std::uint32_t rb = div255Pair(srb + (d & kRB) * ia);
        const std::uint32_t ag = div255Pair(sag + ((d >> 8) & kRB) * ia);
        out[i] = rb | (ag << 8);
    }
}

#if DORV_PIXELS_SSE2
// Returns the pixels done (a multiple of four); blend16 with s fixed.
int fillBlendFour(std::uint32_t* out, std::uint32_t s, int n)
{
    const short a = short(s >> 24);
    // All pixels of the fill are equal, so this one vector serves both the low and the high half
    // of every group.
    const __m128i s16 = _mm_or_si128(low16(_mm_set1_epi32(int(s))), _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    // s a + 128, the constant half of div255's argument.
    const __m128i sa = _mm_add_epi16(_mm_mullo_epi16(s16, _mm_set1_epi16(a)), _mm_set1_epi16(128));
    const __m128i ia = _mm_set1_epi16(short(255 - a)), k = _mm_set1_epi16(257);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i d = load4(out + i);
        // sa already contains the rounding 128, so the multiply by 257 alone completes div255.
        const __m128i lo = _mm_mulhi_epu16(_mm_add_epi16(sa, _mm_mullo_epi16(low16(d), ia)), k);
        const __m128i hi = _mm_mulhi_epu16(_mm_add_epi16(sa, _mm_mullo_epi16(high16(d), ia)), k);
        store4(out + i, _mm_packus_epi16(lo, hi));
    }
    return i;
}
#endif

#if DORV_PIXELS_AVX2
// The same, eight pixels at a time, on processors that have AVX2.
__attribute__((target("avx2"))) int fillBlendEight(std::uint32_t* out, std::uint32_t s, int n)
{
    const short a = short(s >> 24);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i s16 = _mm256_or_si256(_mm256_unpacklo_epi8(_mm256_set1_epi32(int(s)), zero),
                                        _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0));
    const __m256i sa = _mm256_add_epi16(_mm256_mullo_epi16(s16, _mm256_set1_epi16(a)), _mm256_set1_epi16(128));
    const __m256i ia = _mm256_set1_epi16(short(255 - a)), k = _mm256_set1_epi16(257);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + i));
        const __m256i lo = _mm256_mulhi_epu16(_mm256_add_epi16(sa, _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), ia)), k);
        const __m256i hi = _mm256_mulhi_epu16(_mm256_add_epi16(sa, _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), ia)), k);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(lo, hi));
    }
    // A multiple of eight; fill passes the remaining pixels to the narrower loops.
    return i;
}

#endif

} // namespace

// Gives what finish would for a run of n equal pixels, but tints the colour once and picks the
// cheapest way by its alpha.
void fill(std::uint32_t* out, std::uint32_t src, int n, const Tint& k, bool blend, Lanes lanes)
{
    const std::uint32_t s = k.changes() ? tint(src, k) : src;
    const std::uint32_t a = s >> 24;
    if (blend && a == 0u)
        return;
    // Without blending, or with an opaque colour, the old pixels do not matter and the run is one
    // plain store; a transparent colour that is not blended writes 0.
    if (!blend || a == 255u) {
        std::fill_n(out, n, blend ? s : replace(s));
        return;
    }
    // Counts the pixels finished so far, each stage starting where the last one stopped: of 23
    // pixels, AVX2 takes 16, SSE2 the next 4 and the scalar loop the last 3.
    int done = 0;
#if DORV_PIXELS_AVX2
    if (lanes == Lanes::Widest && haveAvx2())
        done = fillBlendEight(out, s, n);
#endif
#if DORV_PIXELS_SSE2
    if (lanes != Lanes::One)
        done += fillBlendFour(out + done, s, n - done);
#endif
    fillBlendOne(out + done, s, n - done);
}

} // namespace eng::pixels
