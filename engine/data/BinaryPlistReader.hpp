#pragma once

#include "engine/data/Value.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

// Reads binary property lists ("bplist00"). Our own reader rather than
// libplist's: the packaged libplist aborts the process on some damaged binary
// files (a dictionary key holding a NUL byte), and a damaged settings file
// must never take the game down. Every offset, length and reference is
// checked; cycles, nesting deeper than 200 levels and documents that would
// expand to more than a million values or more than 64 MB in memory (one
// string referenced many times is copied for each reference) are refused.
class BinaryPlistReader {
public:
    static bool looksBinary(const std::uint8_t* data, std::size_t size);
    static std::optional<Value> parse(const std::uint8_t* data, std::size_t size, std::string& error);
};

} // namespace eng
