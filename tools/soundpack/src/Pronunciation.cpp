/*
 * Prepares Korean text for the speech library by working on precomposed Hangul syllables, whose
 * code points encode their letters arithmetically. The public functions walk UTF-8 text with next:
 * two wrap syllables in SSML prosody marks, and spokenLetter swaps a final consonant for the one
 * heard. Text they have nothing to do for is returned untouched and unescaped, while marked text
 * begins with "<speak>", the prefix by which Speaker recognises SSML.
 */
#include "Pronunciation.hpp"

#include <array>

namespace {

// A syllable is 0xAC00 + (initial * 21 + vowel) * 28 + final, so dividing the offset by 588 gives
// the initial and the remainder by 28 gives the final, 0 meaning none.
constexpr char32_t kFirstSyllable = 0xAC00, kLastSyllable = 0xD7A3;
constexpr int kSyllablesPerInitial = 21 * 28;

// Decodes one UTF-8 character at `i`, moving `i` past it; a broken sequence gives U+FFFD.
char32_t next(const std::string& s, std::size_t& i)
{
    // Needs i to be inside the text. It always moves i forward, which is what ends the callers'
    // loops.
    const auto b = static_cast<unsigned char>(s[i]);
    const int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    // A lead byte 0xEC asks for 3 bytes; if only 2 are left, the rest is consumed as one U+FFFD.
    if (i + len > s.size()) {
        i = s.size();
        return 0xFFFD;
    }
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k)
        c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += len;
    return c;
}

// The reverse of next: U+B09F (낟) becomes the bytes EB 82 9F.
std::string encode(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// The final consonant (by its index, 0 for none) a syllable ends on when said alone.
constexpr std::array<int, 28> kFinalSound = {
    0,                // none
    1, 1, 1,          // ㄱ ㄲ ㄳ: k
    4, 4, 4,          // ㄴ ㄵ ㄶ: n
    7,                // ㄷ: t
    8, 1, 16, 8, 8, 8, 17, 8, // ㄹ ㄺ ㄻ ㄼ ㄽ ㄾ ㄿ ㅀ
    16,               // ㅁ
    17, 17,           // ㅂ ㅄ: p
    7, 7,             // ㅅ ㅆ: t
    21,               // ㅇ
    7, 7,             // ㅈ ㅊ: t
    1,                // ㅋ: k
    7,                // ㅌ: t
    17,               // ㅍ: p
    7,                // ㅎ: t
};

// Going byte by byte is fine for UTF-8, as the bytes of a multi-byte character are all 0x80 or
// above and cannot match these signs. Quotes stay as they are because the text goes between tags,
// not into attributes.
void escapeInto(std::string& out, const std::string& piece)
{
    for (char ch : piece) {
        if (ch == '<')
            out += "&lt;";
        else if (ch == '>')
            out += "&gt;";
        else if (ch == '&')
            out += "&amp;";
        else
            out += ch;
    }
}

} // namespace

bool isTenseSyllable(char32_t c)
{
    if (c < kFirstSyllable || c > kLastSyllable)
        return false;
    // For 싸, U+C2F8, the offset is 5880, and 5880 / 588 = 10.
    const int initial = static_cast<int>(c - kFirstSyllable) / kSyllablesPerInitial;
    // ㄲ ㄸ ㅃ ㅆ ㅉ in the order of the initial consonants.
    return initial == 1 || initial == 4 || initial == 8 || initial == 10 || initial == 13;
}

std::string markTenseSyllables(const std::string& utf8)
{
    bool any = false;
    // next has to stand left of the ||: after the first tense syllable it would otherwise be
    // skipped, and i would stop moving.
    for (std::size_t i = 0; i < utf8.size();)
        any = isTenseSyllable(next(utf8, i)) || any;
    if (!any)
        return utf8;
    std::string out = "<speak>";
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t from = i;
        const char32_t c = next(utf8, i);
        // The original bytes are copied, not the decoded character, so a cut-off sequence passes
        // through unchanged.
        const std::string piece = utf8.substr(from, i - from);
        if (isTenseSyllable(c)) {
            out += "<prosody pitch=\"+28%\" rate=\"115%\">";
            escapeInto(out, piece);
            out += "</prosody>";
        } else {
            escapeInto(out, piece);
        }
    }
    return out + "</speak>";
}

std::string sayAlone(const std::string& utf8)
{
    // Byte offset of the last Hangul syllable. In "싸요?" it is 3, so the raise falls on 요 and not
    // on the question mark.
    std::size_t last = std::string::npos;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t from = i;
        const char32_t c = next(utf8, i);
        if (c >= kFirstSyllable && c <= kLastSyllable)
            last = from;
    }
    if (last == std::string::npos)
        return utf8;
    std::string out = "<speak>";
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t from = i;
        const char32_t c = next(utf8, i);
        const std::string piece = utf8.substr(from, i - from);
        if (from == last)
            out += "<prosody pitch=\"+15%\">";
        // Sits inside the raise, so a tense last syllable such as 빠 in 아빠 gets both marks, nested.
        // The tense markup repeats that of markTenseSyllables and has to stay the same as it.
        if (isTenseSyllable(c)) {
            out += "<prosody pitch=\"+28%\" rate=\"115%\">";
            escapeInto(out, piece);
            out += "</prosody>";
        } else {
            escapeInto(out, piece);
        }
        if (from == last)
            out += "</prosody>";
    }
    return out + "</speak>";
}

std::string spokenLetter(const std::string& utf8)
{
    std::size_t i = 0;
    if (utf8.empty())
        return utf8;
    const char32_t c = next(utf8, i);
    // If i is not at the end, the text has more than one character and is left alone.
    if (i != utf8.size() || c < kFirstSyllable || c > kLastSyllable)
        return utf8;
    const int index = static_cast<int>(c - kFirstSyllable);
    const int final = index % 28;
    // Subtracting final gives the syllable without its final consonant, and the table adds the one
    // heard. For 낮 the index is 1198 and final is 22, which maps to 7: 1198 - 22 + 7 = 1183, or 낟.
    return encode(static_cast<char32_t>(kFirstSyllable + index - final + kFinalSound[final]));
}
