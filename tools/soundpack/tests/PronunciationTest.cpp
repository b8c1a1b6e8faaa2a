#include "Pronunciation.hpp"

#include <gtest/gtest.h>

TEST(Pronunciation, OnlySyllablesWithATenseInitialAreMarked)
{
    EXPECT_EQ(markTenseSyllables("사"), "사");
    EXPECT_EQ(markTenseSyllables("카"), "카");
    EXPECT_EQ(markTenseSyllables("ㅆ"), "ㅆ"); // a bare letter part is not a syllable
    EXPECT_EQ(markTenseSyllables("싸"), "<speak><prosody pitch=\"+28%\" rate=\"115%\">싸</prosody></speak>");
    EXPECT_EQ(markTenseSyllables("쓰다"), "<speak><prosody pitch=\"+28%\" rate=\"115%\">쓰</prosody>다</speak>");
    for (const char* tense : {"까", "따", "빠", "싸", "짜", "꿻"})
        EXPECT_NE(markTenseSyllables(tense), tense) << tense;
    // Text around a tense syllable is escaped for the markup.
    EXPECT_EQ(markTenseSyllables("<싸&"), "<speak>&lt;<prosody pitch=\"+28%\" rate=\"115%\">싸</prosody>&amp;</speak>");
    // A cut-off character at the end neither reads past the text nor hides the rest.
    EXPECT_EQ(markTenseSyllables(std::string("\xEC\x8B")), std::string("\xEC\x8B"));
}

TEST(Pronunciation, ALetterIsSaidWithItsFinalsSound)
{
    const std::pair<const char*, const char*> cases[] = {
        {"낮", "낟"}, {"낚", "낙"}, {"덟", "덜"}, {"읽", "익"}, {"맑", "막"}, {"없", "업"}, {"앉", "안"},
        {"삶", "삼"}, {"잎", "입"}, {"있", "읻"}, {"좋", "졷"}, {"가", "가"}, {"강", "강"}, {"ㄱ", "ㄱ"},
        {"가나", "가나"},
    };
    for (const auto& [letter, said] : cases)
        EXPECT_EQ(spokenLetter(letter), said) << letter;
}

TEST(Pronunciation, AWordSaidAloneEndsOnItsRaisedLastSyllable)
{
    EXPECT_EQ(sayAlone("사과"), "<speak>사<prosody pitch=\"+15%\">과</prosody></speak>");
    EXPECT_EQ(sayAlone("가"), "<speak><prosody pitch=\"+15%\">가</prosody></speak>");
    // the last syllable, not a trailing mark; tense syllables keep their own mark
    EXPECT_EQ(sayAlone("싸요?"), "<speak><prosody pitch=\"+28%\" rate=\"115%\">싸</prosody>"
                                 "<prosody pitch=\"+15%\">요</prosody>?</speak>");
    EXPECT_EQ(sayAlone("아빠"), "<speak>아<prosody pitch=\"+15%\"><prosody pitch=\"+28%\" rate=\"115%\">빠"
                                "</prosody></prosody></speak>");
    EXPECT_EQ(sayAlone("ㅆ"), "ㅆ");
    EXPECT_EQ(sayAlone("a<b"), "a<b");
}
