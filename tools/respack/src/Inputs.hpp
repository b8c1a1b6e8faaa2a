// What the generator reads: the picture table, the text table and the game's data files.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace respack {

struct Row {
    std::string kind;  // png, sheet, frame
    std::string name;
    std::string sheet; // frames: their sheet's file name
    int w = 0, h = 0;
    std::string style;
    std::string arg;   // style argument, "...@lang" for localised pictures
    std::string lang;  // ja, en, fr, es (split off arg)
    std::string line;  // the table line, part of the output's stamp
};

struct SplitLetter {
    int no = 0;
    std::string runel;
};

struct TrainingCourse {
    int no = 0;
    std::string runel;
    int sno = 0;
};

// A text box of a picture style (boxes.tsv): where and how big its text is drawn.
struct TextBox {
    double x = 0, y = 0, w = 0, h = 0;
    double size = 0; // font pixel size
    int lines = 0;   // most lines, or most items for a box of cells
    int cols = 1;    // items per row
};

class Inputs {
public:
    [[nodiscard]] bool load(const std::string& tableFile, const std::string& textFile, const std::string& dataDir,
                            std::string& error);

    std::vector<Row> rows;
    std::vector<SplitLetter> splitLetters;
    std::map<int, TrainingCourse> training;
    std::vector<std::string> icons;    // catalogue icon names without ".png"
    std::string kanaChars, romaChars;  // every reading character of both letter tables, once each
    std::string textDigest, dataDigest;

    // The text in a language; the key itself when the table lacks it (so a missing text shows).
    std::string text(const std::string& key, const std::string& lang) const;
    bool hasText(const std::string& key) const { return texts_.count(key) != 0; }
    // The box of a style's part ("slide", "head"); a zero box when the table lacks it.
    TextBox box(const std::string& style, const std::string& part) const;

private:
    std::map<std::string, std::vector<std::string>> texts_; // ja, en, fr, es
    std::map<std::string, TextBox> boxes_;                 // "style.part"
};

std::string hashHex(const std::string& data);

} // namespace respack
