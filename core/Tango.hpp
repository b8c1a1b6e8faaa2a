#pragma once

#include "engine/base/Ref.hpp"

#include <string>

// One vocabulary word. Getters return copies.
class Tango : public eng::Ref {
public:
    static Tango* create(); // autoreleased, empty
    void init(int n);       // word number n; group, mode and illustration 0

    int getTangoNum() const { return TangoNum; }
    void setTangoNum(int n) { TangoNum = n; }
    int getGroupNum() const { return GroupNum; }
    void setGroupNum(int n) { GroupNum = n; }
    int GetModeNum() const { return ModeNum; }
    void SetModeNum(int n) { ModeNum = n; }
    std::string getRunel() const { return Runel; }
    void setRunel(const std::string& s) { Runel = s; }
    std::string getImi() const { return Imi; }
    void setImi(const std::string& s) { Imi = s; }
    std::string getYomi() const { return Yomi; }
    void setYomi(const std::string& s) { Yomi = s; }
    std::string getKana() const { return Kana; }
    void setKana(const std::string& s) { Kana = s; }
    std::string getRoma() const { return Roma; }
    void setRoma(const std::string& s) { Roma = s; }
    std::string getEng() const { return Eng; }
    void setEng(const std::string& s) { Eng = s; }
    std::string getFrench() const { return French; }
    void setFrench(const std::string& s) { French = s; }
    std::string getSpanish() const { return Spanish; }
    void setSpanish(const std::string& s) { Spanish = s; }
    int IllustNum() const { return Illust; }
    void SetIllustNum(int n) { Illust = n; }

    // Name of the word's voice file under the current play (or, in the dictionary,
    // under the word's own mode and group); "" when it has none.
    std::string voiceFileName() const;
    void play_Voice() const;

private:
    int TangoNum = 0;
    int GroupNum = 0;
    int ModeNum = 0;
    std::string Runel;
    std::string Imi;
    std::string Yomi;
    std::string Kana;
    std::string Roma;
    std::string Eng;
    std::string French;
    std::string Spanish;
    int Illust = 0;
};
