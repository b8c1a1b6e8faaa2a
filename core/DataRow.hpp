#pragma once

#include "engine/data/Value.hpp"

#include <string>

class Moji;

// Reading one element of a data file (letter tables, word lists, courses).
int RowInt(const eng::ValueMap& row, const char* key);          // 0 when absent
std::string RowText(const eng::ValueMap& row, const char* key); // "" when absent

// A new autoreleased letter from a split-letter element: number, text, readings
// and picture number; its parts stay 0.
Moji* SplitLetterFromRow(const eng::ValueMap& row);
