/*
 * Checks the question board: it lays out the characters of a word or a set of training letters,
 * accepts punched answers one character at a time, and plays the closing sequence. The fixture
 * writes pictures and data tables into a temporary root, a helper makes a question from them, and
 * another puts a board holding it on the scene. Punches go through punchHit(), which moves
 * TargetIndex along the question and marks the hit letter there. Logical results are read at once,
 * animated ones after stepping frames.
 */
#include "fighters/MondaiSprite.hpp"

#include "core/GameManager.hpp"
#include "core/Mondai.hpp"
#include "engine/base/AutoreleasePool.hpp"
#include "engine/data/PlistWriter.hpp"
#include "engine/director/Director.hpp"
#include "engine/director/GLView.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/text/Label.hpp"
#include "tests/fighters/FighterStage.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using testsupport::hangiriRow;
using testsupport::letterRow;
using testsupport::wordRow;

// The row is taken by value, so the caller's copy stays unchanged. The number ends up in a picture
// name: 7 leads to "Mrk_illustMondai10007.png".
eng::ValueMap withIllust(eng::ValueMap row, int illust)
{
    row["iL"] = eng::Value(illust);
    return row;
}

// Game state and tables in a fixture root of tiny pictures, on a running scene.
class BoardTest : public fightertest::FighterStage {
protected:
    // The size of the normal 600 x 200 frame pictures, from which the expected positions below are
    // worked out. The wide street frame is 800 across and does not follow W.
    static constexpr float W = 600.f, H = 200.f;

    void SetUp() override
    {
        // Must come first, because it creates the picture root that the rest of this method writes
        // into.
        FighterStage::SetUp();
        const testsupport::FixturePicture kPictures[] = {
            {"Mrk_mondaiwaku1.png", 600, 200}, {"Mrk_mondaiwakuTimeAttack1.png", 600, 200},
            {"Mrk_mondaiwakuStreet1.png", 600, 200}, {"Mrk_mondaiwakuStreet2.png", 800, 200},
            {"Mrk_mondaiwakuNull1.png", 600, 200}, {"Mrk_mondaiwaku_single1.png", 100, 100},
            {"Mrk_mojiWaku1.png", 80, 80}, {"Mrk_mondaiwaku_illust1.png", 300, 300},
            {"Mrk_illustMondai10007.png", 100, 50}, {"Moji_hangiri10001.png", 90, 90},
            {"Moji_hangiri10002.png", 90, 90}};
        for (const auto& p : kPictures)
            ASSERT_TRUE(pictures->add(p.name, p.width, p.height));
        // Measured text: any TrueType font stands in for the game's.
        const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        // The font is optional. Without it the tests still run, and the one that needs a measured
        // text width skips itself.
        hasFont = std::filesystem::exists(font);
        if (hasFont) {
            std::filesystem::create_directories(pictures->path("fonts"));
            std::filesystem::copy_file(font, pictures->path(GameManager::GetTTFfontName()));
            eng::FileUtils::getInstance().purgeCachedEntries();
        }
        // Letters 1 and 5 share the reading "カ" on purpose, for the test of equal readings. Rows 4
        // and 6 are marks, which stand in a word like letters but are treated differently from
        // them.
        write("runel_moji.plist",
              {letterRow(1, "가", "カ", "ga", 1, 1, 0), letterRow(2, "방", "バン", "bang", 6, 1, 8),
               letterRow(3, "나", "ナ", "na", 2, 1, 0), letterRow(4, "?", "?", "?", 0, 0, 0),
               letterRow(5, "카", "カ", "ka", 11, 1, 0), letterRow(6, ".", ".", ".", 0, 0, 0)});
        write("runel_hangiri.plist", {hangiriRow(1, 6, "가", "ga", 1, 1), hangiriRow(2, 20, "갸", "gya", 1, 2)});
        write("menuTraining.plist", {eng::ValueMap{{"No", eng::Value(1)}, {"Sno", eng::Value(1)},
                                                   {"Bno", eng::Value(0)}}});
        // The tables are written before the restart and the kana script is chosen after it, so
        // each test begins with both in place.
        restart();
        gm()->setYomiMoji_Kana();
    }

    // Stores the rows as a plist array under the given name, replacing an earlier file. The cache
    // is purged because tests rewrite the same table several times and must not get the previous
    // contents back.
    void write(const std::string& name, const std::vector<eng::ValueMap>& rows)
    {
        eng::ValueVector v;
        for (const auto& r : rows)
            v.emplace_back(r);
        std::ofstream(pictures->path(name)) << *eng::PlistWriter::toXml(eng::Value(v));
        eng::FileUtils::getInstance().purgeCachedEntries();
    }

    // A question of one word for a mode; the word list follows the mode.
    Mondai* word(int mode, const eng::ValueMap& row)
    {
        // The table has to be on disk before question() runs, since the question is built from its
        // row.
        write(mode == Mode_Street || mode == Mode_StreetSpell ? "runel_tango_talk.plist" : "runel_tango.plist",
              {row});
        return question(mode);
    }
    // Sets the game-wide mode as well as the question's own, so the latest call decides PlayMode
    // for everything alive in the test. The question belongs to the autorelease pool until a board
    // takes hold of it.
    Mondai* question(int mode)
    {
        gm()->PlayMode = mode;
        Mondai* q = Mondai::create();
        q->init(mode, 1);
        return q;
    }
    // The picture is set up before the question, as the layout of the letters depends on the
    // board's size. Mode is passed separately from the question, which lets a test pair a valid
    // question with an unknown mode.
    MondaiSprite* board(int mode, Mondai* q)
    {
        MondaiSprite* b = MondaiSprite::create()->initWithImage(mode);
        b->setPosition(320.f, 700.f);
        scene->addChild(b, 50, 215);
        b->setMondai(q);
        return b;
    }
    // Gives null both when no child has the tag and when that child is not a label.
    static eng::Label* label(eng::Node* parent, int tag) { return dynamic_cast<eng::Label*>(parent->getChildByTag(tag)); }

    bool hasFont = false;
};

TEST_F(BoardTest, PunchCheckWalksAWordPastItsBlankAndQuestionMark)
{
    // The indices are 0 "가", 1 "방", 2 the blank, 3 "나" and 4 "?". The walk is therefore 0, 1, 3,
    // 5, where 5 equals the character count and means that the word is done.
    Mondai* q = word(Mode_Challenge, wordRow(1, 1, 1, "가방 나?", "カバン ナ?", "gabang na?", "bag"));
    MondaiSprite* b = board(Mode_Challenge, q);
    ASSERT_EQ(q->getMondaiMojiCnt(), 5);
    EXPECT_EQ(b->getScale(), 1.2f);
    for (int i = 0; i < 5; ++i) { // five slots of W / 6, the blank included
        eng::Node* l = b->getChildByTag(MondaiSprite::kTagMoji + i);
        ASSERT_NE(l, nullptr);
        EXPECT_FLOAT_EQ(l->getPositionX(), 100.f * float(i + 1));
        EXPECT_FLOAT_EQ(l->getScaleX(), 1.f);
    }
    eng::Node* marker = b->getChildByTag(MondaiSprite::kTagTarget);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getPosition(), eng::Vec2(100.f, H / 2.f));
    EXPECT_EQ(b->TargetMojiRunel(), "가");
    EXPECT_EQ(b->NextTargetMojiRunel(), "방");
    EXPECT_EQ(b->TargetMojiNum(), 1);

    EXPECT_FALSE(b->punchHit("バン")); // wrong: nothing changes
    EXPECT_FALSE(b->punchHit("ga"));   // the other script never matches
    EXPECT_EQ(b->TargetIndex, 0u);
    EXPECT_EQ(q->SeikaiFlag[0], 0);
    EXPECT_EQ(b->getChildByTag(MondaiSprite::kTagPunchYomi), nullptr);

    EXPECT_TRUE(b->punchHit("カ"));
    EXPECT_EQ(b->TargetIndex, 1u);
    EXPECT_EQ(q->SeikaiFlag[0], 1);
    ASSERT_NE(label(b, MondaiSprite::kTagPunchYomi), nullptr);
    EXPECT_EQ(label(b, MondaiSprite::kTagPunchYomi)->getString(), "カ");
    EXPECT_EQ(label(b, MondaiSprite::kTagPunchYomi)->getColor(), eng::Color3B(255, 0, 0));
    EXPECT_EQ(b->NextTargetMojiRunel(), " "); // the character right after, blank included
    EXPECT_EQ(b->getNowRunel(), "방");

    EXPECT_TRUE(b->punchHit("バン"));
    EXPECT_EQ(b->TargetIndex, 3u); // jumped over the blank
    EXPECT_EQ(b->getNowRunel(), "나");
    frames(30); // two quick hits: the marker still ends on the due letter
    // Index 3 stands in the fourth slot, 4 x 100.
    EXPECT_FLOAT_EQ(marker->getPositionX(), 400.f);
    EXPECT_FALSE(b->isClear());

    EXPECT_TRUE(b->punchHit("ナ"));
    EXPECT_EQ(b->TargetIndex, 5u); // "?" is skipped too: past the end
    EXPECT_EQ(marker->getOpacity(), 0);
    EXPECT_TRUE(b->isClear());
    // Past the end the queries answer 0 or an empty string instead of reading beyond the last
    // letter.
    EXPECT_EQ(b->TargetMojiNum(), 0);
    EXPECT_EQ(b->TargetMojiRunel(), "");
    EXPECT_EQ(b->getNowRunel(), "");
    EXPECT_FALSE(b->punchHit("?")); // no letter is due any more
    EXPECT_FALSE(b->punchHit(nullptr));
}

TEST_F(BoardTest, LettersWithTheSameReadingAreBothRight)
{
    // The answer is compared by its reading, not by letter number, so a punch of "カ" fits "가" and
    // then "카". Each hit still advances by just one letter.
    Mondai* q = word(Mode_Challenge, wordRow(1, 1, 1, "가카", "カカ", "gaka", "x"));
    MondaiSprite* b = board(Mode_Challenge, q);
    EXPECT_TRUE(b->punchHit("カ"));
    EXPECT_TRUE(b->punchHit("カ"));
    EXPECT_TRUE(b->isClear());
}

TEST_F(BoardTest, BounceEndsOnTheLettersNarrowedScale)
{
    // The row's readings are left empty and "カ" still counts below, because each letter's reading
    // comes from the letter table.
    Mondai* q = word(Mode_Challenge, wordRow(1, 1, 1, "가가가가가가가", "", "", "x")); // 7 letters: 0.8
    MondaiSprite* b = board(Mode_Challenge, q);
    eng::Node* first = b->getChildByTag(MondaiSprite::kTagMoji);
    EXPECT_FLOAT_EQ(first->getScaleX(), 0.8f);
    EXPECT_TRUE(b->punchHit("カ"));
    frames(24);
    EXPECT_FLOAT_EQ(first->getScaleX(), 0.9f); // mid-bounce the scale is uniform
    // One second after the hit the bounce is over. Ending on a uniform scale would leave this
    // letter wider than its neighbours, so X has to return to 0.8 while Y returns to 1.
    frames(36);
    EXPECT_FLOAT_EQ(first->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(first->getScaleY(), 1.f);
}

TEST_F(BoardTest, LetterWidthFollowsTheLettersThatAreNotBlanks)
{
    struct Case {
        const char* text;
        float scale;
    };
    // Blanks do not count towards the width but do take a slot. The second text has six letters
    // and keeps scale 1, yet its seven characters stand 600 / 8 = 75 apart.
    const Case cases[] = {{"가가가가가가", 1.f},         {"가가가 가가가", 1.f},
                          {"가가가가가가가", 0.8f},       {"가가가가가가가가가", 0.8f},
                          {"가가가가가 가가가가가", 0.6f}, {"가가가가가가가가가가가", 0.6f},
                          {"가가가가가가가가가가가가", 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Mondai* q = word(Mode_Challenge, wordRow(1, 1, 1, c.text, "", "", "x"));
        MondaiSprite* b = board(Mode_Challenge, q);
        const int n = q->getMondaiMojiCnt();
        for (int i = 0; i < n; ++i) {
            eng::Node* l = b->getChildByTag(MondaiSprite::kTagMoji + i);
            ASSERT_NE(l, nullptr);
            EXPECT_FLOAT_EQ(l->getScaleX(), c.scale);
            EXPECT_FLOAT_EQ(l->getPositionX(), W / float(n + 1) * float(i + 1));
        }
        // Takes the finished board off the scene before the next case adds its own.
        b->removeFromParent();
    }
}

TEST_F(BoardTest, SpellingHidesLettersButMarksAndRevealsThemWhenHit)
{
    Mondai* q = word(Mode_ChallengeSpell, wordRow(1, 1, 1, "가.나?", "カ.ナ?", "ga.na?", "bag"));
    MondaiSprite* b = board(Mode_ChallengeSpell, q);
    // Letters start hidden and marks start visible, so the player sees the shape of the word
    // without its spelling.
    const std::uint8_t expected[] = {0, 255, 0, 255};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(b->getChildByTag(MondaiSprite::kTagMoji + i)->getOpacity(), expected[i]) << i;
    EXPECT_EQ(b->getChildByTag(MondaiSprite::kTagImi)->getOpacity(), 255);
    EXPECT_EQ(b->getChildByTag(MondaiSprite::kTagTangoYomi)->getOpacity(), 0);

    EXPECT_FALSE(b->punchHit("カ")); // spelling compares the Korean letter
    EXPECT_TRUE(b->punchHit("가"));
    // Unlike a blank or "?", a full stop stays due, so TargetIndex moves by one only.
    EXPECT_EQ(b->TargetIndex, 1u); // "." is not skipped
    EXPECT_EQ(b->getNowRunel(), ".");
    // 0.2 s is enough for the hit letter to fade in completely.
    frames(12);
    EXPECT_EQ(b->getChildByTag(MondaiSprite::kTagMoji)->getOpacity(), 255);
    EXPECT_EQ(b->getChildByTag(MondaiSprite::kTagPunchYomi), nullptr); // no reading label
}

TEST_F(BoardTest, StreetWordOfNineCharactersUsesTheWideFrame)
{
    // The blank counts here: 3 + 1 + 4 makes 8 characters and keeps the normal frame, while 3 + 1
    // + 5 makes 9 and takes the wide one.
    Mondai* shortWord = word(Mode_Street, wordRow(1, 1, 5, "가가가 가가가가", "", "", "x"));
    EXPECT_EQ(board(Mode_Street, shortWord)->getContentSize().width, 600.f);
    Mondai* wide = word(Mode_Street, wordRow(1, 1, 5, "가가가 가가가가가", "", "", "x"));
    MondaiSprite* b = board(Mode_Street, wide);
    EXPECT_EQ(b->getContentSize().width, 800.f);
    EXPECT_FLOAT_EQ(b->getChildByTag(MondaiSprite::kTagMoji)->getPositionX(), 80.f); // 800 / 10
}

TEST_F(BoardTest, NothingIsShownForABlankWordOrAnUnknownMode)
{
    MondaiSprite* blank = board(Mode_Challenge, word(Mode_Challenge, wordRow(1, 1, 1, " ", "", "", "x")));
    // Not even a meaning label or a marker is made when the word has nothing to punch.
    EXPECT_EQ(blank->getChildrenCount(), 0u);
    MondaiSprite* other = board(0, word(Mode_Challenge, wordRow(1, 1, 1, "가방", "", "", "x")));
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(other->getContentSize(), eng::Size());
    EXPECT_EQ(other->TargetMojiRunel(), "가"); // the question is still held
}

TEST_F(BoardTest, TrainingLettersSitInFramesAcrossFourFrameWidths)
{
    for (int i = 0; i < 7; ++i) // seven questions logged: three or four letters are dealt
        gm()->MondaiKaitoLog_init(i + 1, 1, Mode_Training);
    Mondai* q = question(Mode_Training);
    const int n = q->getMondaiMojiCnt();
    ASSERT_GE(n, 3);
    MondaiSprite* b = board(Mode_Training, q);
    // The letters share four frame widths around the board's centre. Three letters give a step of
    // 100 and x = 200, 300, 400; four give a step of 80 and x = 180, 260, 340, 420.
    const float step = 400.f / float(n + 1); // F = 100
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        eng::Node* pic = b->getChildByTag(MondaiSprite::kTagMoji + i);
        eng::Node* frame = b->getChildByTag(MondaiSprite::kTagMojiWaku + i);
        ASSERT_NE(pic, nullptr);
        ASSERT_NE(frame, nullptr);
        EXPECT_FLOAT_EQ(pic->getPositionX(), W / 2.f - 200.f + step * float(i + 1));
        EXPECT_EQ(pic->getPosition(), frame->getPosition());
        // Both letter pictures have the same size, so the check holds whichever letter was dealt.
        EXPECT_EQ(pic->getContentSize(), eng::Size(90.f, 90.f)); // "Moji_hangiri10001/2.png"
        EXPECT_EQ(frame->getLocalZOrder(), MondaiSprite::kZMojiWaku);
    }
    EXPECT_EQ(b->getChildByTag(MondaiSprite::kTagImi), nullptr);

    // The dealt letter is not known in advance, so the right answer is taken from the question
    // itself. getMondaiMoji() counts from 1, whereas TargetIndex counts from 0.
    const std::string due = q->getMondaiMoji(1)->getKanaYomi();
    EXPECT_TRUE(b->punchHit(due.c_str()));
    eng::Label* reading = label(b, MondaiSprite::kTagPunchYomi);
    ASSERT_NE(reading, nullptr);
    EXPECT_EQ(reading->getString(), due);
    EXPECT_EQ(reading->getColor(), eng::Color3B(255, 0, 0));
    // The reading hangs directly under the letter picture: the picture's lower edge is at 100 - 45
    // = 55, and half the label's height goes below that.
    EXPECT_FLOAT_EQ(reading->getPositionY(), H / 2.f - 45.f - reading->getContentSize().height / 2.f);

    b->showClear(); // training: no illustration frame
    EXPECT_EQ(b->getChildByTag(MondaiSprite::kTagIllustWaku), nullptr);
    EXPECT_EQ(b->getColor(), eng::Color3B(102, 255, 153));
}

TEST_F(BoardTest, ClearShowsMeaningReadingAndIllustrationInTurn)
{
    Mondai* q = word(Mode_Challenge, withIllust(wordRow(1, 1, 1, "가방", "カバン", "gabang", "bag"), 7));
    MondaiSprite* b = board(Mode_Challenge, q);
    EXPECT_EQ(label(b, MondaiSprite::kTagImi)->getString(), "en:bag");
    EXPECT_EQ(label(b, MondaiSprite::kTagTangoYomi)->getString(), "カバン");
    EXPECT_EQ(b->getChildByTag(MondaiSprite::kTagImi)->getOpacity(), 0);
    ASSERT_TRUE(b->punchHit("カ"));
    ASSERT_TRUE(b->punchHit("バン"));
    ASSERT_TRUE(b->isClear());
    // Lets the animations started by the two hits finish, so that the times checked below belong
    // to showClear() alone.
    frames(60);

    b->showClear();
    EXPECT_EQ(b->getColor(), eng::Color3B(102, 255, 153));
    EXPECT_EQ(b->getOpacity(), 0); // the board's picture gives way to the frame
    eng::Node* frame = b->getChildByTag(MondaiSprite::kTagIllustWaku);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getAnchorPoint(), eng::Vec2(0.5f, 1.f));
    // The board's scale of 1.2 is multiplied into the frame's position, giving (360, 240). With
    // its anchor at the top centre, the frame hangs down from that point.
    EXPECT_EQ(frame->getPosition(), eng::Vec2(W / 2.f * 1.2f, H * 1.2f));
    EXPECT_EQ(frame->getColor(), eng::Color3B(102, 255, 153));
    eng::Node* pic = frame->getChildByTag(MondaiSprite::kTagIllust);
    ASSERT_NE(pic, nullptr);
    // The picture is 50 high, so a centre at 180 - 25 = 155 puts its top edge at 0.6 of the
    // frame's height.
    EXPECT_EQ(pic->getPosition(), eng::Vec2(150.f, 300.f * 0.6f - 25.f));
    EXPECT_EQ(pic->getOpacity(), 0);

    frames(12); // 0.2 s: the meaning is in
    EXPECT_EQ(b->getChildByTag(MondaiSprite::kTagImi)->getOpacity(), 255);
    frames(18); // 0.5 s: the picture is in
    EXPECT_EQ(pic->getOpacity(), 255);
    frames(24); // 0.9 s: the hit readings are leaving, the word reading not yet shown
    EXPECT_EQ(b->getChildByTag(MondaiSprite::kTagTangoYomi)->getOpacity(), 0);
    EXPECT_LT(b->getChildByTag(MondaiSprite::kTagPunchYomi)->getOpacity(), 255);
    frames(18); // 1.2 s: readings gone to the board's x, the word reading in
    // Each hit left its own reading label, tagged by the index of its letter.
    for (int t : {MondaiSprite::kTagPunchYomi, MondaiSprite::kTagPunchYomi + 1}) {
        EXPECT_EQ(b->getChildByTag(t)->getOpacity(), 0);
        EXPECT_FLOAT_EQ(b->getChildByTag(t)->getPositionX(), 320.f);
    }
    EXPECT_EQ(b->getChildByTag(MondaiSprite::kTagTangoYomi)->getOpacity(), 255);
}

TEST_F(BoardTest, AMissingIllustrationEndsWithoutFrame)
{
    // The fixture has a picture for illustration 7 but none for 8. The board must then keep its
    // own picture visible, since no frame comes to replace it.
    Mondai* q = word(Mode_Challenge, withIllust(wordRow(1, 1, 1, "가", "カ", "ga", "x"), 8));
    MondaiSprite* b = board(Mode_Challenge, q);
    ASSERT_TRUE(b->punchHit("カ"));
    b->showClear();
    EXPECT_EQ(b->getChildByTag(MondaiSprite::kTagIllustWaku), nullptr);
    EXPECT_EQ(b->getOpacity(), 255);
}

TEST_F(BoardTest, MeaningWiderThanTheBoardIsNarrowed)
{
    if (!hasFont)
        GTEST_SKIP() << "no TrueType font to measure with";
    const std::string longMeaning(80, 'm');
    Mondai* q = word(Mode_Challenge, wordRow(1, 1, 1, "가", "カ", "ga", longMeaning));
    MondaiSprite* b = board(Mode_Challenge, q);
    eng::Node* imi = b->getChildByTag(MondaiSprite::kTagImi);
    // Makes sure that the text really is wider than the limit of 540, otherwise the narrowing
    // below would not be tested.
    ASSERT_GT(imi->getContentSize().width, 0.9f * W);
    // The content size is the unscaled width, so it takes the X scale to get the width on screen.
    EXPECT_FLOAT_EQ(imi->getContentSize().width * imi->getScaleX(), 0.9f * W);
    eng::Node* first = b->getChildByTag(MondaiSprite::kTagMoji);
    // The meaning stands right on top of the letters: half a letter above the middle, then half
    // its own height.
    EXPECT_FLOAT_EQ(imi->getPositionY(),
                    H / 2.f + first->getContentSize().height / 2.f + imi->getContentSize().height / 2.f);
}

TEST_F(BoardTest, BoardKeepsItsQuestionAndCopesWithNone)
{
    MondaiSprite* empty = board(Mode_Challenge, nullptr);
    // A board without a question is not clear, so it cannot pass for a solved one.
    EXPECT_FALSE(empty->isClear());
    EXPECT_FALSE(empty->punchHit("カ"));
    EXPECT_EQ(empty->TargetMojiNum(), 0);
    EXPECT_EQ(empty->getNowRunel(), "");
    // No result is compared here; the call just has to return without a question to work on.
    empty->showClear();

    MondaiSprite* b = board(Mode_Challenge, word(Mode_Challenge, wordRow(1, 1, 1, "가방", "", "", "x")));
    // Draining the pool releases the question's first owner. The reads after it work only because
    // the board holds a reference of its own.
    eng::AutoreleasePool::current().drain(); // the maker's hold on the question is gone
    frames(2);
    EXPECT_EQ(b->getNowRunel(), "가");
    EXPECT_TRUE(b->punchHit("カ"));
    EXPECT_EQ(b->TargetMojiRunel(), "방");
}

} // namespace
