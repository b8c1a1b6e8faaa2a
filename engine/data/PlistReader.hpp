#pragma once

#include "engine/data/Value.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

// Parses a property list (XML through libplist, binary through
// BinaryPlistReader) into a Value.
// Integers that do not fit an int become doubles; reals become doubles;
// data blobs become their bytes as text; dates become seconds since
// 2001-01-01 as doubles; UIDs become integers.
class PlistReader {
public:
    // The root value, or nullopt with a one-line reason in *error.
    static std::optional<Value> parse(const std::uint8_t* data, std::size_t size, std::string* error = nullptr);
    static std::optional<Value> parse(const std::string& bytes, std::string* error = nullptr)
    {
        return parse(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), error);
    }
};

} // namespace eng
