/*
 * Decodes UTF-8 to code points and cuts text into lines. Malformed bytes do not stop decoding:
 * each bad start yields U+FFFD and decoding goes on at the next byte.
 */
#include "engine/text/Utf8.hpp"

namespace eng::utf8 {

std::u32string decode(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        int extra = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; minimum = 0x80; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; minimum = 0x800; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; minimum = 0x10000; }
        else { out.push_back(0xFFFD); ++i; continue; }

        // All continuation bytes must lie inside the text before the loop reads them; a sequence
        // cut off at the end is refused here.
        bool ok = i + static_cast<std::size_t>(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char t = s[i + k];
            if ((t & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (t & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are refused: C0 AF decodes to 0x2F,
        // below the minimum of 0x80. Just one byte is skipped, so E2 41 gives U+FFFD and then 'A'.
        if (!ok || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // Drops the '\r' of a Windows line end, which would otherwise reach the font as a
        // character.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        // The test comes after the line is stored, so "a\n" gives "a" and an empty second line.
        if (nl == std::string_view::npos)
            break;
        start = nl + 1;
    }
    return lines;
}

} // namespace eng::utf8
