#pragma once

#include <string>
#include <string_view>

// Byte length of a UTF-8 character from its lead byte alone: below 0x80 one,
// below 0xE0 two, below 0xF0 three, else four. Continuation bytes are not checked.
int Utf8CharLength(unsigned char lead);

// Length of the character starting at `pos`, cut short so it never runs past the text.
std::size_t Utf8StepAt(std::string_view text, std::size_t pos);

// The n-th character (from 1) of the text; "" when n <= 0 or the text is shorter.
std::string GetMoji(const char* text, int n);
