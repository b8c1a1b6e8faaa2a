#pragma once

#include "engine/data/Value.hpp"

#include <optional>
#include <string>

namespace eng {

// Turns a Value into an XML property list. Integers are written as integers,
// floats and doubles as reals, bools as booleans; nulls in maps and vectors are
// left out (property lists have no null).
class PlistWriter {
public:
    static std::optional<std::string> toXml(const Value& root, std::string* error = nullptr);
    static std::optional<std::string> toXml(const ValueMap& root, std::string* error = nullptr);
};

} // namespace eng
