#pragma once

#include "core/Moji.hpp"
#include "engine/base/Ref.hpp"
#include "engine/base/RefVector.hpp"

#include <string>
#include <vector>

// One question of a match: a word, or one to four training letters, with the
// answer choices the four gloves show. Letters and choices are addressed from 1.
class Mondai : public eng::Ref {
public:
    static Mondai* create(); // autoreleased, empty until init
    ~Mondai() override;

    void init(int mode, int course);

    int getMondaiNum() const { return MondaiNum; }
    std::string getImi() const { return Imi; }
    std::string getKanaYomi() const { return KanaYomi; }
    std::string getRomaYomi() const { return RomaYomi; }
    const std::string& getText() const { return Text; }
    int getMondaiMojiCnt() const { return MojiCnt; }
    int getMondaiKuhakuCnt() const { return KuhakuCnt; }
    int getKaitoCnt() const { return KaitoCnt; }
    int IllustNum() const { return Illust; }

    std::string getMondaiMojiChar(int i) const;
    Moji* getMondaiMoji(int i) const;
    Moji* getKaitoMoji(int i) const;
    int getMondaiMojiCount() const { return static_cast<int>(MondaiMoji.size()); }
    void setPunchSeikai(int i);
    bool isAllSeikai() const;
    void SetKaitoPtn_ByMojiRetu(const std::string& due, const std::string& next);
    Moji* getChigauMoji(Moji* m) const;
    std::string isVoiceAri() const;
    void play_Voice() const;

    int PlayMode = 0;
    int Crs = 0;
    int KigoCnt = 0;
    eng::RefVector<Moji> MondaiMoji;
    eng::RefVector<Moji> KaitoMoji;
    std::vector<int> SeikaiFlag;

    // Whether the split letter of initial s and vowel v is one of the letters of
    // the training course of consonant a / vowel b (0 when the course has none):
    // a consonant course takes its syllables with the 10 basic vowels, a vowel
    // course those with the 14 basic consonants, a course of both the compound ones.
    static bool IsCourseLetter(int a, int b, int s, int v);

    // Draws that the data cannot satisfy stop after this many tries, with a logged error.
    static constexpr int kMaxDraws = 100000;

private:
    void buildWordQuestion();
    void buildLetterQuestion();
    void splitWord();

    int MondaiNum = 0;
    std::string Text;
    std::string Imi;
    std::string KanaYomi;
    std::string RomaYomi;
    int MojiCnt = 0;
    int KuhakuCnt = 0;
    int KaitoCnt = 0;
    int DealLimit = 0;
    int Illust = 0;
};
