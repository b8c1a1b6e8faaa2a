/*
 * Checks UTF-8 decoding and line splitting against small fixed inputs, malformed ones included.
 */
#include "engine/text/Utf8.hpp"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// A byte that cannot join a valid sequence becomes its own U+FFFD and decoding goes on at the next
// byte: ED A0 80 gives three, since A0 may not follow ED.
TEST(Utf8Test, DecodesScriptsAndReplacesBrokenSequences)
{
    const struct {
        const char* text;
        std::u32string expected;
    } cases[] = {
        {"A가∞", U"A\uAC00\u221E"},
        {"é発", U"\u00E9\u767A"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xE0\x80", U"\uFFFD\uFFFD"},          // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},          // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // a surrogate
        {"a\x80" "b", U"a\uFFFDb"},             // stray continuation byte
        {"", U""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8::decode(c.text), c.expected) << c.text;
}

TEST(Utf8Test, SplitsLinesAtNewlines)
{
    EXPECT_TRUE(utf8::splitLines("").empty());
    EXPECT_EQ(utf8::splitLines("가나"), (std::vector<std::string>{"가나"}));
    EXPECT_EQ(utf8::splitLines("a\nb"), (std::vector<std::string>{"a", "b"}));
    // A carriage return goes with its newline, and a final newline opens one more, empty line.
    EXPECT_EQ(utf8::splitLines("a\r\nb\n"), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(utf8::splitLines("\n"), (std::vector<std::string>{"", ""}));
}

} // namespace
