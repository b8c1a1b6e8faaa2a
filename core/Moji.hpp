#pragma once

#include "engine/base/Ref.hpp"

#include <string>

// One letter of the alphabet or one character of a word, with its readings and parts.
class Moji : public eng::Ref {
public:
    static Moji* create(); // autoreleased, all numbers 0 and texts empty

    int getMojiNum() const { return MojiNum; }
    void setMondaiNum(int n) { MojiNum = n; }
    const char* getRunel() const { return Runel.c_str(); }
    void setRunel(const std::string& s) { Runel = s; }
    const char* getKanaYomi() const { return KanaYomi.c_str(); }
    void setKanaYomi(const std::string& s) { KanaYomi = s; }
    const char* getRomaYomi() const { return RomaYomi.c_str(); }
    void setRomaYomi(const std::string& s) { RomaYomi = s; }
    // The reading that reading modes compare and show: kana or Latin by the setting.
    const char* getYomi() const;
    int Sno() const { return SnoNum; }
    void SetSno(int n) { SnoNum = n; }
    int Bno() const { return BnoNum; }
    void SetBno(int n) { BnoNum = n; }
    int Sno2() const { return Sno2Num; }
    void SetSno2(int n) { Sno2Num = n; }
    int MojiSpriteNum() const { return SpriteNum; }
    void SetMojiSpriteNum(int n) { SpriteNum = n; }

    bool isVoiceAri() const;
    void play_Voice() const;

private:
    int MojiNum = 0;
    std::string Runel;
    std::string KanaYomi;
    std::string RomaYomi;
    int SnoNum = 0;
    int BnoNum = 0;
    int Sno2Num = 0;
    int SpriteNum = 0;
};
