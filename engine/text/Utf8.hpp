#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng::utf8 {

// Code points of a UTF-8 text. A malformed sequence gives U+FFFD for its
// first byte and decoding goes on with the next byte.
std::u32string decode(std::string_view text);

// The text cut at every '\n' ("a\n" gives "a" and ""; "" gives no line).
// A '\r' before the '\n' is dropped.
std::vector<std::string> splitLines(std::string_view text);

} // namespace eng::utf8
