#pragma once

#include "engine/data/Value.hpp"

#include <optional>
#include <string>
#include <string_view>

// The data files that are arrays of flat dictionaries (letter tables, word
// lists, courses) in the plain XML form the content generators write: read
// here in one pass, several times faster than the general property-list
// reader, which they fall back to for any other form.

// The rows of a data file by name: the plain form read directly, anything else
// (and a missing or broken file, which it reports) by FileUtils.
eng::ValueVector ReadFlatRows(const std::string& name);

// The plain form only: an XML declaration and doctype, <plist><array>, then
// <dict>s of <key>s each followed by an <integer> or a <string> without
// character references. Nullopt for anything else.
std::optional<eng::ValueVector> ParseFlatRows(std::string_view xml);
