/*
 * Gets a picture's RGBA32 pixels by a long or a short way. decode loads the picture file, converts
 * it and scans its alpha; encode packs such a surface behind a header that carries the PNG's
 * current stamp; load unpacks those bytes again, but only after header, stamp and lengths all
 * agree. Every failure in load is a plain null, which leaves the caller free to fall back on
 * decode. Surfaces returned by load and decode belong to the caller, and encode returns bytes
 * without writing a file.
 */
#include "engine/render/ReadyPixels.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <zstd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace eng::ReadyPixels {

namespace {

constexpr char kMagic[4] = {'D', 'R', 'P', 'X'};
constexpr std::uint32_t kVersion = 1;
// Magic, four 32-bit fields, three 64-bit fields: 44 bytes. The fixed offsets in load follow the
// order in which encode writes them, so a change to one needs the same change in the other, and a
// new kVersion.
constexpr std::size_t kHeaderSize = 4 + 4 * 4 + 8 * 3;
constexpr std::uint32_t kOpaqueFlag = 1;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::uint64_t readLe(const unsigned char* p, int bytes)
{
    // Starts at the highest byte and shifts down to the lowest, so the bytes 01 02 give 0x0201 =
    // 513 whatever the processor's own byte order.
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

void writeLe(std::string& out, std::uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((v >> (8 * i)) & 0xff));
}

std::uint32_t readBe32(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// The size a PNG's header claims, checked before the decoder allocates for it.
// True when the file is no PNG (the decoder then decides) or within the limit.
bool headerWithinLimit(const std::string& path, std::string& error)
{
    File f(std::fopen(path.c_str(), "rb"));
    if (!f)
        return true;
    // Just enough for the size: 8 signature bytes, 4 of chunk length, "IHDR", then width at 16 and
    // height at 20, both big-endian.
    unsigned char head[24] = {};
    if (std::fread(head, 1, sizeof head, f.get()) != sizeof head)
        return true;
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head, kPng, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return true;
    const std::uint32_t w = readBe32(head + 16), h = readBe32(head + 20);
    // Compared unsigned, so a claim of 0xffffffff counts as huge instead of turning into -1 and
    // passing.
    if (w <= std::uint32_t(kMaxSide) && h <= std::uint32_t(kMaxSide))
        return true;
    error = "its header claims " + std::to_string(w) + " x " + std::to_string(h) + " pixels, more than " +
            std::to_string(kMaxSide) + " on a side";
    return false;
}

} // namespace

bool stamp(const std::string& path, std::uint64_t& size, std::int64_t& modifiedNs)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    size = std::uint64_t(st.st_size);
    // The seconds are widened before multiplying: 2 s and 5 ns become 2000000005.
    modifiedNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

bool isOpaque(const SDL_Surface& rgba)
{
    for (int y = 0; y < rgba.h; ++y) {
        // Rows are stepped by pitch, since a surface may pad them. RGBA32 keeps alpha as the
        // fourth byte in memory. The scan stops at the first pixel below 255, and a surface
        // without pixels counts as opaque.
        const auto* row = static_cast<const Uint8*>(rgba.pixels) + y * rgba.pitch;
        for (int x = 0; x < rgba.w; ++x)
            if (row[4 * x + 3] != 255)
                return false;
    }
    return true;
}

SDL_Surface* decode(const std::string& picturePath, bool& opaque, std::string& error)
{
    if (!headerWithinLimit(picturePath, error))
        return nullptr;
    SDL_Surface* surface = IMG_Load(picturePath.c_str());
    if (!surface) {
        error = std::string("cannot decode picture: ") + IMG_GetError();
        return nullptr;
    }
    // The header check lets files that are no PNG through, so the limit is tested again on the
    // decoded size.
    if (surface->w > kMaxSide || surface->h > kMaxSide) {
        error = std::to_string(surface->w) + " x " + std::to_string(surface->h) + " pixels, more than " +
                std::to_string(kMaxSide) + " on a side";
        SDL_FreeSurface(surface);
        return nullptr;
    }
    SDL_Surface* rgba = surface;
    // When a conversion is needed, the source is freed whether or not it succeeds, so one surface
    // at most is left to return.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) {
            error = "cannot convert picture to RGBA";
            return nullptr;
        }
    }
    opaque = isOpaque(*rgba);
    return rgba;
}

SDL_Surface* load(const std::string& picturePath, bool& opaque)
{
    File f(std::fopen(pathFor(picturePath).c_str(), "rb"));
    if (!f)
        return nullptr;
    unsigned char head[kHeaderSize];
    if (std::fread(head, 1, kHeaderSize, f.get()) != kHeaderSize || std::memcmp(head, kMagic, 4) != 0 ||
        readLe(head + 4, 4) != kVersion)
        return nullptr;
    const std::uint64_t w = readLe(head + 8, 4), h = readLe(head + 12, 4);
    const std::uint32_t flags = std::uint32_t(readLe(head + 16, 4));
    const std::uint64_t pngSize = readLe(head + 20, 8);
    const std::int64_t pngModified = std::int64_t(readLe(head + 28, 8));
    const std::uint64_t payload = readLe(head + 36, 8);
    // With both sides in 1..8192 the byte count is at most 8192 * 8192 * 4 = 268435456, so the
    // products and int casts below cannot overflow.
    if (w == 0 || h == 0 || w > std::uint64_t(kMaxSide) || h > std::uint64_t(kMaxSide))
        return nullptr;
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    // Equality, not "newer than": an older PNG put back in place also makes the ready file stale.
    if (!stamp(picturePath, size, modified) || size != pngSize || modified != pngModified)
        return nullptr;
    struct stat st {};
    // The claimed payload must match the real file length before it is used as an allocation size;
    // a cut-off file or one with extra bytes stops here.
    if (::fstat(fileno(f.get()), &st) != 0 || std::uint64_t(st.st_size) != kHeaderSize + payload)
        return nullptr;
    std::vector<unsigned char> packed(payload);
    if (std::fread(packed.data(), 1, packed.size(), f.get()) != packed.size())
        return nullptr;
    const std::size_t bytes = std::size_t(w * h * 4);
    // zstd reports an unknown size or an error as values near the top of the 64-bit range, which
    // can never equal bytes, so this one comparison covers them too.
    if (ZSTD_getFrameContentSize(packed.data(), packed.size()) != bytes)
        return nullptr;
    // Pixels the surface owns (freed with it), not cleared first: every byte is written.
    void* pixels = SDL_malloc(bytes);
    if (!pixels)
        return nullptr;
    if (ZSTD_decompress(pixels, bytes, packed.data(), packed.size()) != bytes) {
        SDL_free(pixels);
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, int(w), int(h), 32, int(w * 4), SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        SDL_free(pixels);
        return nullptr;
    }
    // SDL marks a surface made from given pixels as not owning them. Clearing the flag makes
    // SDL_FreeSurface release them with SDL_free, which is why they must come from SDL_malloc.
    s->flags &= ~SDL_PREALLOC;
    opaque = (flags & kOpaqueFlag) != 0;
    return s;
}

std::string encode(const SDL_Surface& rgba, bool opaque, const std::string& picturePath, int level)
{
    std::uint64_t pngSize = 0;
    std::int64_t pngModified = 0;
    if (rgba.w <= 0 || rgba.h <= 0 || !stamp(picturePath, pngSize, pngModified))
        return {};
    const std::size_t rowBytes = std::size_t(rgba.w) * 4;
    // Drops the row padding, because load rebuilds the surface with a pitch of exactly w * 4: a
    // 3-pixel row with pitch 16 is stored as 12 bytes.
    std::vector<unsigned char> tight(rowBytes * std::size_t(rgba.h));
    for (int y = 0; y < rgba.h; ++y)
        std::memcpy(tight.data() + rowBytes * std::size_t(y), static_cast<const Uint8*>(rgba.pixels) + y * rgba.pitch,
                    rowBytes);
    // The bound is the worst case for this input, so compression cannot run out of room; the
    // string is cut to the real length afterwards.
    std::string packed(ZSTD_compressBound(tight.size()), '\0');
    const std::size_t n = ZSTD_compress(packed.data(), packed.size(), tight.data(), tight.size(), level);
    if (ZSTD_isError(n))
        return {};
    packed.resize(n);
    std::string out(kMagic, 4);
    writeLe(out, kVersion, 4);
    writeLe(out, std::uint64_t(rgba.w), 4);
    writeLe(out, std::uint64_t(rgba.h), 4);
    writeLe(out, opaque ? kOpaqueFlag : 0, 4);
    writeLe(out, pngSize, 8);
    writeLe(out, std::uint64_t(pngModified), 8);
    writeLe(out, packed.size(), 8);
    return out + packed;
}

} // namespace eng::ReadyPixels
