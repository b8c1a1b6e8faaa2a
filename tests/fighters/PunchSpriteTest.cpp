/*
 * Checks the punch glove, a hit area that carries a glove picture and a label showing a letter's
 * reading or, for spelling, the letter itself. The fixture writes pictures of different sizes, and
 * its helper builds each glove in a fixed order: letter, number, label, pictures. Tests then read
 * the child nodes by tag, swap the letter or the texture, and look at the mark that setSeikai()
 * sets. The script and the play mode are shared game state, and both influence which label is
 * shown or changed.
 */
#include "fighters/PunchSprite.hpp"

#include "core/GameManager.hpp"
#include "core/Moji.hpp"
#include "engine/base/AutoreleasePool.hpp"
#include "engine/text/Label.hpp"
#include "tests/fighters/FighterStage.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class GloveTest : public fightertest::FighterStage {
protected:
    void SetUp() override
    {
        FighterStage::SetUp();
        // The label frame differs from the hit area and the left glove on purpose.
        ASSERT_TRUE(pictures->add("Mrk_btnPunch1.png", 120, 100));
        // Each size has its own centre, so a position tells which picture it was taken from: (65,
        // 55) for the hit area, (60, 50) for the label frame and (55, 45) for this glove.
        ASSERT_TRUE(pictures->add("Mrk_btnPunch2.png", 110, 90));
        ASSERT_TRUE(pictures->add("Mrk_btnPunchNull1.png", 130, 110));
        // The flight pictures are smaller than the gloves, so a texture swap that also resized the
        // sprite would show.
        ASSERT_TRUE(pictures->add("Mrk_btnPunchHit1.png", 60, 60));
        ASSERT_TRUE(pictures->add("Mrk_btnPunchHit2.png", 64, 64));
        gm()->setYomiMoji_Kana();
    }

    // The letter belongs to the autorelease pool. It has to be handed to a glove before the pool
    // is drained.
    static Moji* letter(int num, const char* runel, const char* kana, const char* roma)
    {
        Moji* m = Moji::create();
        m->setMondaiNum(num);
        m->setRunel(runel);
        m->setKanaYomi(kana);
        m->setRomaYomi(roma);
        return m;
    }
    // The battle's order: letter, number, label, pictures.
    PunchSprite* glove(Moji* m, bool spelling, int kind = 1, int angle = 0)
    {
        // The label is made before any picture is set, so its position cannot come from the
        // glove's own picture.
        PunchSprite* p = PunchSprite::create();
        p->setMoji(m);
        p->SetKaitoNum(3);
        if (spelling)
            p->showRunel();
        else
            p->showYomi();
        p->initWithImage(kind, angle);
        scene->addChild(p);
        return p;
    }
    static eng::Label* label(PunchSprite* p, int tag) { return dynamic_cast<eng::Label*>(p->getChildByTag(tag)); }
    // The picture is a child of the glove node. The node itself keeps the size of the hit area and
    // is not tilted.
    static eng::Sprite* picture(PunchSprite* p) { return dynamic_cast<eng::Sprite*>(p->getChildByTag(PunchSprite::kTagGlove)); }
};

TEST_F(GloveTest, KindChoosesTheGlovePictureAndAngleTiltsOnlyIt)
{
    struct Case {
        int kind, angle, expectKind;
        const char* file;
    };
    // Kinds 0 and 3 are outside the known pair and fall back to 1, which PunchKind then reports in
    // place of the number passed in.
    const Case cases[] = {{0, 0, 1, "Mrk_btnPunch1.png"},
                          {3, 0, 1, "Mrk_btnPunch1.png"},
                          {1, -15, 1, "Mrk_btnPunch1.png"},
                          {2, 15, 2, "Mrk_btnPunch2.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        PunchSprite* p = glove(letter(1, "가", "カ", "ga"), false, c.kind, c.angle);
        EXPECT_EQ(p->PunchKind, c.expectKind);
        EXPECT_EQ(p->SeikaiState, PunchSprite::kNotSeikai);
        EXPECT_EQ(p->KaitoNum(), 3);
        EXPECT_EQ(p->getContentSize(), eng::Size(130.f, 110.f)); // the hit area
        eng::Sprite* g = picture(p);
        ASSERT_NE(g, nullptr);
        EXPECT_TRUE(shows(g, c.file));
        EXPECT_EQ(g->getPosition(), eng::Vec2(65.f, 55.f));
        EXPECT_EQ(g->getRotation(), float(c.angle));
        EXPECT_EQ(g->getLocalZOrder(), PunchSprite::kZGlove);
        EXPECT_EQ(label(p, PunchSprite::kTagLabel)->getRotation(), 0.f);
    }
}

TEST_F(GloveTest, LabelsSitByTheRightGlovePictureInEitherScript)
{
    PunchSprite* kana = glove(letter(1, "가", "カ", "ga"), false);
    eng::Label* l = label(kana, PunchSprite::kTagLabel);
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->isBitmapFont());
    EXPECT_EQ(l->getFontFile(), "punch_font_ja.fnt");
    EXPECT_EQ(l->getString(), "カ");
    EXPECT_EQ(l->getPosition(), eng::Vec2(60.f, 50.f)); // half of "Mrk_btnPunch1.png", not of the glove
    EXPECT_EQ(l->getLocalZOrder(), PunchSprite::kZLabel);
    EXPECT_EQ(kana->getChildByTag(PunchSprite::kTagShadow), nullptr);

    // The script is read when the label is made, so it has to be switched before the next glove is
    // built.
    gm()->setYomiMoji_Roma();
    eng::Label* roma = label(glove(letter(1, "가", "カ", "ga"), false, 2, 15), PunchSprite::kTagLabel);
    EXPECT_EQ(roma->getFontFile(), "punch_font_en.fnt");
    EXPECT_EQ(roma->getString(), "ga");
    // This glove is of kind 2, 110 x 90 and tilted by 15, yet its label keeps the same place as on
    // the other one.
    EXPECT_EQ(roma->getPosition(), eng::Vec2(60.f, 50.f));
}

TEST_F(GloveTest, SpellingGloveShowsTheLetterOverABlackShadow)
{
    PunchSprite* p = glove(letter(1, "가", "カ", "ga"), true);
    eng::Label* front = label(p, PunchSprite::kTagLabel);
    eng::Label* shadow = label(p, PunchSprite::kTagShadow);
    ASSERT_NE(front, nullptr);
    ASSERT_NE(shadow, nullptr);
    for (eng::Label* l : {front, shadow}) {
        EXPECT_FALSE(l->isBitmapFont());
        EXPECT_EQ(l->getFontFile(), GameManager::GetTTFfontName());
        EXPECT_EQ(l->getFontSize(), 48.f);
        EXPECT_EQ(l->getString(), "가");
    }
    EXPECT_EQ(front->getPosition(), eng::Vec2(60.f, 50.f));
    // That is (62.4, 48), a little to the right of and below the front label at (60, 50).
    EXPECT_EQ(shadow->getPosition(), eng::Vec2(0.52f * 120.f, 0.48f * 100.f));
    EXPECT_EQ(shadow->getColor(), eng::Color3B(0, 0, 0));
    EXPECT_EQ(front->getColor(), eng::Color3B(255, 255, 255));
}

TEST_F(GloveTest, ResetMojiRelabelsAndClearsTheMarkOnlyWhenItCanRelabel)
{
    PunchSprite* reading = glove(letter(1, "가", "カ", "ga"), false);
    // The mark is set first, so that the relabelling has something to clear.
    reading->setSeikai();
    EXPECT_TRUE(reading->isSeikai());
    reading->ResetMoji(letter(2, "나", "ナ", "na"));
    EXPECT_EQ(label(reading, PunchSprite::kTagLabel)->getString(), "ナ");
    EXPECT_EQ(reading->getMojiNum(), 2);
    EXPECT_FALSE(reading->isSeikai());
    reading->ResetMoji(nullptr); // ignored
    EXPECT_EQ(reading->getMojiNum(), 2);

    // ResetMoji() goes by the play mode at the time of the call, not by how the glove was built.
    // In a spelling mode it needs both the front label and the shadow.
    gm()->PlayMode = Mode_ChallengeSpell;
    PunchSprite* spell = glove(letter(1, "가", "カ", "ga"), true);
    spell->setSeikai();
    spell->ResetMoji(letter(3, "다", "ダ", "da"));
    EXPECT_EQ(label(spell, PunchSprite::kTagLabel)->getString(), "다");
    EXPECT_EQ(label(spell, PunchSprite::kTagShadow)->getString(), "다");
    EXPECT_FALSE(spell->isSeikai());

    // A reading glove has no shadow: in a spelling mode only the letter changes.
    reading->setSeikai();
    reading->ResetMoji(letter(4, "라", "ラ", "ra"));
    EXPECT_EQ(reading->getMojiNum(), 4);
    EXPECT_STREQ(reading->getMojiRunel(), "라");
    EXPECT_EQ(label(reading, PunchSprite::kTagLabel)->getString(), "ナ");
    EXPECT_TRUE(reading->isSeikai());
}

TEST_F(GloveTest, FlightPicturesSwapTheTextureOnly)
{
    for (int kind : {1, 2}) {
        // Each kind gets a tilt of its own sign, so a swap that reset the rotation or took the
        // other kind's would show.
        PunchSprite* p = glove(letter(1, "가", "カ", "ga"), false, kind, kind == 2 ? 15 : -15);
        eng::Sprite* g = picture(p);
        // Taken before the swap, as the size must stay that of the glove and not become 60 x 60 or
        // 64 x 64.
        const eng::Size size = g->getContentSize();
        p->setImage_move();
        EXPECT_TRUE(shows(g, kind == 2 ? "Mrk_btnPunchHit2.png" : "Mrk_btnPunchHit1.png"));
        EXPECT_EQ(g->getContentSize(), size);
        EXPECT_EQ(g->getRotation(), kind == 2 ? 15.f : -15.f);
        EXPECT_EQ(g->getPosition(), eng::Vec2(65.f, 55.f));
        p->setImage_normal();
        EXPECT_TRUE(shows(g, kind == 2 ? "Mrk_btnPunch2.png" : "Mrk_btnPunch1.png"));
    }
}

TEST_F(GloveTest, AGloveWithoutALetterAnswersEmptyAndStaysSilent)
{
    PunchSprite* p = PunchSprite::create();
    // With a null letter both label calls add nothing, and the text getters answer null, not an
    // empty string. Callers have to check before they use the result.
    p->setMoji(nullptr);
    p->showYomi();
    p->showRunel();
    p->initWithImage(1, 0);
    EXPECT_EQ(p->getChildrenCount(), 1u); // the glove picture only
    EXPECT_EQ(p->getMojiNum(), 0);
    EXPECT_EQ(p->getMojiYomiKana(), nullptr);
    EXPECT_EQ(p->getMojiYomiRoma(), nullptr);
    EXPECT_EQ(p->getMojiRunel(), nullptr);
    p->play_voice();
    EXPECT_TRUE(audio->plays().empty());

    // The voice file is named after the letter's number, here 7. Its content does not matter,
    // because the test looks at the recorded file name. The purge makes the new file visible to
    // lookups.
    std::ofstream(pictures->path("yomi_7.mp3")) << "x";
    eng::FileUtils::getInstance().purgeCachedEntries();
    glove(letter(7, "가", "カ", "ga"), false)->play_voice();
    EXPECT_EQ(audio->playedFiles(), std::vector<std::string>{"yomi_7.mp3"});
}

TEST_F(GloveTest, GloveKeepsItsLetterAfterTheMakerLetsGo)
{
    PunchSprite* p = glove(letter(7, "가", "カ", "ga"), false);
    // Releases the pool's hold on the letter. The texts read below stay valid only because the
    // glove holds the letter itself.
    eng::AutoreleasePool::current().drain();
    frames(2);
    EXPECT_EQ(p->getMojiNum(), 7);
    EXPECT_STREQ(p->getMojiYomiKana(), "カ");
    EXPECT_STREQ(p->getMojiYomiRoma(), "ga");
    EXPECT_STREQ(p->getMojiRunel(), "가");
}

TEST_F(GloveTest, MissingPicturesGiveAnEmptyGlove)
{
    pictures.reset();
    testsupport::FixturePictures none;
    PunchSprite* p = glove(letter(1, "가", "カ", "ga"), false, 2, 15);
    EXPECT_EQ(p->getContentSize(), eng::Size());
    // With no flight picture to load, the swap and the next frames simply have to pass without
    // harm.
    p->setImage_move();
    frames(2);
    // The label is still made, but half of a picture that is not there puts it at the origin.
    EXPECT_EQ(label(p, PunchSprite::kTagLabel)->getPosition(), eng::Vec2(0.f, 0.f));
}

} // namespace
