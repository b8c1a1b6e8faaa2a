#pragma once

#include "engine/data/Value.hpp"

#include <cstddef>
#include <set>
#include <string>

class Moji;

// Reading one element of a data file (letter tables, word lists, courses) without
// checks, for elements already checked: 0 or "" when absent.
int RowInt(const eng::ValueMap& row, const char* key);
std::string RowText(const eng::ValueMap& row, const char* key);

// One load of the game's data files. A key the game needs that is absent or of the
// wrong type is logged as an error naming the file, the element (1-based position,
// and its "No" when it has one) and the key, once per load however often the
// element is read; the reader still gets 0 or "" (or the value as converted), so
// the element is kept or skipped as without the check.
class DataLoad {
public:
    class Row {
    public:
        int Int(const char* key);          // required integer
        std::string Text(const char* key); // required text
        int OptInt(const char* key);       // optional integer: 0 when absent, not reported

    private:
        friend class DataLoad;
        Row(DataLoad& load, const char* file, const eng::Value& element, std::size_t index);
        const eng::Value* find(const char* key, eng::Value::Type type, bool required);

        DataLoad& load_;
        const char* file_;
        const eng::Value& element_;
        std::size_t index_;
    };

    // Element `index` (0-based) of `rows`, read from `file`; both outlive the row.
    Row row(const char* file, const eng::ValueVector& rows, std::size_t index);

    int problems() const { return static_cast<int>(reported_.size()); }

private:
    void report(const std::string& message);

    std::set<std::string> reported_;
};

// A new autoreleased letter from a split-letter element: number, text, readings
// and picture number; its parts stay 0.
Moji* SplitLetterFromRow(DataLoad::Row& row);
