/*
 * Checks a word card inside a started scene: how its letters are spread and scaled, where its
 * reading and meaning stand, and how taps, fades and the voice behave over time. The scene tests
 * build cards through one helper, find their labels by tag, and advance the clock with run(), so a
 * value can be compared at the call, midway and at rest. Sounds are read back from the stage's
 * record, which is cleared where earlier sounds would spoil a check. The last test needs no scene
 * and calls the layout functions directly.
 */
#include "screens/TangoCardSprite.hpp"

#include "core/GameManager.hpp"
#include "engine/text/Label.hpp"
#include "screens/TangoCardLayout.hpp"
#include "tests/screens/TangoStage.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

class TangoCardTest : public tangotest::TangoStage {
protected:
    void SetUp() override
    {
        TangoStage::SetUp();
        scene = eng::Scene::create();
        start(scene);
    }

    // A card set up the way both screens do it.
    TangoCardSprite* card(const std::string& word, int mode = Mode_Challenge, const std::string& yomi = "yomi",
                          const std::string& imi = "imi")
    {
        TangoCardSprite* c = TangoCardSprite::create();
        c->initWithImage(mode);
        c->setPosition({320.f, 500.f});
        scene->addChild(c);
        // The voice test depends on this number: it is the 3 in tango_3.mp3 and keiyo_3.mp3.
        c->SetTangoNum(3);
        c->SetTangoRunel(word.c_str());
        c->SetTangoImi(imi.c_str());
        c->SetTangoYomi(yomi.c_str());
        return c;
    }
    // Letters carry consecutive tags from kTagMoji on. A null result means that no label has that
    // index, which the tests use to prove that a letter is absent.
    static eng::Node* letter(TangoCardSprite* c, int i) { return c->getChildByTag(TangoCardSprite::kTagMoji + i); }

    eng::Scene* scene = nullptr;
};

TEST_F(TangoCardTest, LettersSpreadOverTheCharactersAtTheScaleOfTheirCount)
{
    struct Case {
        const char* word;
        // chars counts every character of the word, letters the labels made for them, and blanks
        // the spaces. A space inside a word is counted in all three; a character without a letter
        // only in the first.
        int chars, letters, blanks;
        float scale;
    };
    const Case cases[] = {
        {"아버지", 3, 3, 0, 1.0f},
        {"가나다 라마바", 7, 7, 1, 1.0f},        // 6 letters and a blank
        {"가나다라마바사", 7, 7, 0, 0.8f},
        {"가나다라마바사자차카", 10, 10, 0, 0.6f},
        {"가나다라마바사자차카타파", 12, 12, 0, 0.5f},
        {"아x", 2, 1, 0, 1.0f},                  // x has no letter: its slot stays empty at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        TangoCardSprite* k = card(c.word);
        EXPECT_EQ(k->getMojiCnt(), c.chars);
        EXPECT_EQ(int(k->getMojiArray().size()), c.letters);
        EXPECT_EQ(k->getKuhakuCnt(), c.blanks);
        const eng::Size s = k->getContentSize();
        for (int i = 0; i < c.letters; ++i) {
            eng::Node* l = letter(k, i);
            ASSERT_NE(l, nullptr) << i;
            // The divisor is the character count, not the label count. Three characters stand at
            // 1/4, 2/4 and 3/4 of the width, while the single label of "아x" stands at 1/3 because
            // x still takes a slot.
            EXPECT_FLOAT_EQ(l->getPositionX(), s.width / float(c.chars + 1) * float(i + 1)) << i;
            EXPECT_FLOAT_EQ(l->getPositionY(), s.height / 2.f) << i;
            EXPECT_FLOAT_EQ(l->getScaleX(), c.scale) << i;
        }
        // The tag after the last label must be free, so a surplus label would fail here.
        EXPECT_EQ(letter(k, c.letters), nullptr);
    }
    // The blank stands in the fourth place as the fourth character.
    TangoCardSprite* k = card("가나다 라마바");
    EXPECT_EQ(static_cast<eng::Label*>(letter(k, 3))->getString(), " ");
    EXPECT_FLOAT_EQ(letter(k, 3)->getPositionX(), k->getContentSize().width * 4.f / 8.f);
}

TEST_F(TangoCardTest, WordsWithoutLettersAndCutOffCharactersStayInsideTheText)
{
    // A text cut off inside its last character: the stepper stops at the end.
    const std::string cut = std::string("아") + "\xEC\x95";
    // The two extra bytes begin a three-byte UTF-8 character. The fragment still counts as a
    // character, giving 2, but gets no label, leaving 1.
    TangoCardSprite* k = card(cut);
    EXPECT_EQ(k->getMojiCnt(), 2);
    EXPECT_EQ(int(k->getMojiArray().size()), 1);

    // With nothing but blanks, the spaces are counted yet no label is made, unlike the blank
    // between letters above. A touch must then report no hit.
    TangoCardSprite* blanks = card("  ");
    EXPECT_EQ(blanks->getKuhakuCnt(), 2);
    EXPECT_EQ(letter(blanks, 0), nullptr);
    EXPECT_FALSE(blanks->touch_Moji({300.f, blanks->getContentSize().height / 2.f}));
}

TEST_F(TangoCardTest, ReadingAndMeaningSitAtTheEdgesInTheCardsColours)
{
    struct Case {
        int mode;
        eng::Color3B letter, yomi, imi;
    };
    const Case cases[] = {
        {Mode_Challenge, {255, 255, 255}, {255, 153, 102}, {102, 255, 255}},
        {TangoCardSprite::kModeDic, {102, 102, 102}, {255, 102, 0}, {51, 102, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TangoCardSprite* k = card("아버지", c.mode);
        const eng::Node* yomi = k->getChildByTag(TangoCardSprite::kTagYomi);
        const eng::Node* imi = k->getChildByTag(TangoCardSprite::kTagImi);
        ASSERT_NE(yomi, nullptr);
        ASSERT_NE(imi, nullptr);
        EXPECT_EQ(letter(k, 0)->getColor(), c.letter);
        EXPECT_EQ(yomi->getColor(), c.yomi);
        EXPECT_EQ(imi->getColor(), c.imi);
        const float H = k->getContentSize().height;
        // Positions are label centres, so half the label's height plus a 6.5 margin separates them
        // from the card's edge. A reading 20 high would stand at y = 16.5; the meaning mirrors
        // this from the top.
        EXPECT_FLOAT_EQ(yomi->getPositionY(), yomi->getContentSize().height / 2.f + 6.5f);
        EXPECT_FLOAT_EQ(imi->getPositionY(), H - 6.5f - imi->getContentSize().height / 2.f);
        EXPECT_FLOAT_EQ(imi->getPositionX(), k->getContentSize().width / 2.f);
    }
    // A meaning wider than nine tenths of the card is scaled down to fit.
    TangoCardSprite* k = card("아버지", Mode_Challenge, "yomi", std::string(60, 'W'));
    const eng::Node* imi = k->getChildByTag(TangoCardSprite::kTagImi);
    // The content size does not include the scale, so the width on the card is the product of the
    // two.
    EXPECT_NEAR(imi->getContentSize().width * imi->getScaleX(), 0.9f * k->getContentSize().width, 0.01f);
}

TEST_F(TangoCardTest, ALetterTapSpeaksTheLetterAndBouncesBackToItsLayoutScale)
{
    // Seven letters: laid out at 0.8, where a bounce to 1.0 would leave it larger than its neighbours.
    TangoCardSprite* k = card("가나다라마바사");
    eng::Node* first = letter(k, 0);
    const float w = first->getContentSize().width * 0.8f;
    // A quarter of the shown width left of the centre is still inside the letter's box, which
    // reaches half a width to each side.
    const eng::Vec2 leftHalf = first->getPosition() - eng::Vec2(w / 4.f, 0.f);
    EXPECT_TRUE(k->touch_Moji(leftHalf));
    // No time has passed since the tap, so the jump to 1.5 x 0.8 = 1.2 is made by touch_Moji
    // itself and not by a running action.
    EXPECT_FLOAT_EQ(first->getScaleX(), 1.5f * 0.8f);
    EXPECT_EQ(played(), std::vector<std::string>{"yomi_1.mp3"});
    run(0.1f);
    EXPECT_GT(first->getScaleX(), 0.8f);
    run(0.3f);
    EXPECT_FLOAT_EQ(first->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(first->getScaleY(), 0.8f);
    // A second tap during a bounce starts it again and still ends at the layout scale.
    EXPECT_TRUE(k->touch_Moji(first->getPosition()));
    run(0.1f);
    EXPECT_TRUE(k->touch_Moji(first->getPosition()));
    run(0.4f);
    EXPECT_FLOAT_EQ(first->getScaleX(), 0.8f);

    // Between two letters of a short word lies no letter box.
    TangoCardSprite* shortWord = card("아버지");
    // The first two of three letters stand at 1/4 and 2/4 of the width, so this point is at 3/8.
    const float between = (letter(shortWord, 0)->getPositionX() + letter(shortWord, 1)->getPositionX()) / 2.f;
    audio->clear();
    EXPECT_FALSE(shortWord->touch_Moji({between, shortWord->getContentSize().height / 2.f}));
    EXPECT_TRUE(played().empty());
    EXPECT_FLOAT_EQ(letter(shortWord, 0)->getScaleX(), 1.0f);
}

TEST_F(TangoCardTest, FadesShowAndHideTheLabelsAndDoNothingBeforeTheyExist)
{
    // Only the image is set here. The labels come with the text setters, so the fade calls below
    // have nothing to act on and must not create any.
    TangoCardSprite* bare = TangoCardSprite::create();
    bare->initWithImage(Mode_Challenge);
    scene->addChild(bare);
    bare->showTangoImi();
    bare->offTangoYomi();
    bare->hideTangoImi();
    EXPECT_EQ(bare->getChildByTag(TangoCardSprite::kTagImi), nullptr);

    TangoCardSprite* k = card("아버지");
    eng::Node* imi = k->getChildByTag(TangoCardSprite::kTagImi);
    eng::Node* yomi = k->getChildByTag(TangoCardSprite::kTagYomi);
    EXPECT_EQ(imi->getOpacity(), 255);
    // Off takes effect without a frame passing, whereas show needs time: it is partway after 0.1 s
    // and complete by 0.25 s.
    k->offTangoImi();
    EXPECT_EQ(imi->getOpacity(), 0);
    k->showTangoImi();
    run(0.1f);
    EXPECT_GT(imi->getOpacity(), 0);
    EXPECT_LT(imi->getOpacity(), 255);
    run(0.15f);
    EXPECT_EQ(imi->getOpacity(), 255);
    // A hide followed at once by a show ends shown; an off stops a running fade-in.
    k->hideTangoYomi();
    run(0.05f);
    k->showTangoYomi();
    run(0.3f);
    EXPECT_EQ(yomi->getOpacity(), 255);
    k->hideTangoYomi();
    run(0.05f);
    k->offTangoYomi();
    k->showTangoYomi();
    k->offTangoYomi();
    // The wait is longer than a fade-in, so a show left running by the last off would have made
    // the reading visible again.
    run(0.3f);
    EXPECT_EQ(yomi->getOpacity(), 0);
}

TEST_F(TangoCardTest, TheWordVoiceFollowsThePlayOrTheCardsOwnModeAndTheSquashRunsSilentToo)
{
    gm()->PlayMode = Mode_Challenge;
    gm()->CrsNum = 1;
    TangoCardSprite* listCard = card("아버지");
    listCard->playVoiceTango();
    EXPECT_EQ(played(), std::vector<std::string>{"tango_3.mp3"});
    run(0.07f);
    EXPECT_GT(listCard->getScaleX(), 1.0f);
    run(0.4f);
    EXPECT_FLOAT_EQ(listCard->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(listCard->getScaleY(), 1.0f);

    // In the dictionary the card's own mode and group choose the file.
    gm()->PlayMode = Mode_Dic;
    TangoCardSprite* dicCard = card("아버지", TangoCardSprite::kModeDic);
    // The game's course number is still 1 from above, so the change from tango to keiyo comes from
    // the values set on this card.
    dicCard->SetGroupNum(6);
    dicCard->SetModeNum(Mode_Sparring);
    audio->clear();
    dicCard->playVoiceTango();
    EXPECT_EQ(played(), std::vector<std::string>{"keiyo_3.mp3"});

    gm()->SoundStatus = false;
    audio->clear();
    dicCard->playVoiceTango();
    run(0.07f);
    EXPECT_TRUE(played().empty());
    EXPECT_GT(dicCard->getScaleX(), 1.0f);
}

TEST(TangoCardLayout, LetterScaleByLetterCountAndBounceRelativeToIt)
{
    // The pairs stand on both sides of each step: 6 and 7, 9 and 10, 11 and 12. Thirty letters
    // show that the scale does not shrink below 0.5.
    const std::pair<int, float> scales[] = {{1, 1.0f}, {6, 1.0f}, {7, 0.8f}, {9, 0.8f}, {10, 0.6f},
                                            {11, 0.6f}, {12, 0.5f}, {30, 0.5f}};
    for (auto [k, s] : scales)
        EXPECT_FLOAT_EQ(tangocard::LetterScale(k), s) << k;
    const tangocard::Bounce one = tangocard::LetterBounce(1.0f);
    EXPECT_FLOAT_EQ(one.start, 1.5f);
    EXPECT_FLOAT_EQ(one.wideX, 1.6f);
    EXPECT_FLOAT_EQ(one.tallY, 1.6f);
    EXPECT_FLOAT_EQ(one.end, 1.0f);
    // Each stage is a factor of the layout scale: 1.5 x 0.5 = 0.75 at the start, 1.4 x 0.5 = 0.7
    // for wideY, and 0.5 itself at the end.
    const tangocard::Bounce half = tangocard::LetterBounce(0.5f);
    EXPECT_FLOAT_EQ(half.start, 0.75f);
    EXPECT_FLOAT_EQ(half.wideY, 0.7f);
    EXPECT_FLOAT_EQ(half.end, 0.5f);
}

} // namespace
