/*
 * Walks UTF-8 text character by character: GetMoji advances by Utf8StepAt, which takes the length
 * from the lead byte and clips it to the text.
 */
#include "core/TextUtil.hpp"

#include <algorithm>

int Utf8CharLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    return 4;
}

std::size_t Utf8StepAt(std::string_view text, std::size_t pos)
{
    // Zero means the end; a loop that adds the step must test for it or it would stop advancing.
    if (pos >= text.size())
        return 0;
    const std::size_t len = static_cast<std::size_t>(Utf8CharLength(static_cast<unsigned char>(text[pos])));
    // A text cut off inside a character ends with what is left of it.
    return std::min(len, text.size() - pos);
}

std::string GetMoji(const char* text, int n)
{
    if (!text || n <= 0)
        return "";
    const std::string_view s(text);
    std::size_t pos = 0;
    // With a three-byte character followed by "bc", n = 2 moves pos from 0 to 3 and returns "b".
    for (int count = 1; pos < s.size(); ++count) {
        const std::size_t len = Utf8StepAt(s, pos);
        if (count == n)
            return std::string(s.substr(pos, len));
        pos += len;
    }
    return "";
}
