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

private:
    std::map<std::string, std::vector<std::string>> texts_; // ja, en, fr, es
};

std::string hashHex(const std::string& data);

} // namespace respack
