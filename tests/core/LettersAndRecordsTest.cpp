/*
 * Checks the text helpers, the choice of voice files, the letter tables and the logs of a play.
 * The first tests call free functions or a single record directly. Those on LettersTest write two
 * small tables, let gm() load them and then look letters up by text or by number, play their
 * voices or fill the answer logs. Sound is judged by what the audio recorder holds.
 */
#include "core/GameManager.hpp"
#include "core/KaitoPunchInfo.hpp"
#include "core/Moji.hpp"
#include "core/Tango.hpp"
#include "core/TextUtil.hpp"
#include "core/VoiceFile.hpp"
#include "tests/support/CoreFixture.hpp"

#include <gtest/gtest.h>

namespace {

using testsupport::CoreTest;
using testsupport::hangiriRow;
using testsupport::letterRow;

// Positions count characters, not bytes: in "a 가?" the question mark is number 4 although the
// letter before it takes three bytes. Position 0, a position past the end and a null text all give
// an empty string.
TEST(TextUtil, GetMojiCountsCharactersFromOne)
{
    const char* word = "한국";
    EXPECT_EQ(GetMoji(word, 1), "한");
    EXPECT_EQ(GetMoji(word, 2), "국");
    EXPECT_EQ(GetMoji(word, 3), "");
    EXPECT_EQ(GetMoji(word, 0), "");
    EXPECT_EQ(GetMoji("a 가?", 2), " ");
    EXPECT_EQ(GetMoji("a 가?", 4), "?");
    EXPECT_EQ(GetMoji(nullptr, 1), "");
}

// The text has 3 + 2 bytes. The lead byte at offset 3 announces three, but only two are left, so
// Utf8StepAt() returns 2 and a walk ends exactly at the end. Utf8CharLength() sees the lead byte
// alone and cannot make that correction.
TEST(TextUtil, ATextCutInsideACharacterNeverReadsPastItsEnd)
{
    const std::string cut = std::string("가") + "\xEB\x82"; // 나 without its last byte
    EXPECT_EQ(GetMoji(cut.c_str(), 2), "\xEB\x82");
    EXPECT_EQ(GetMoji(cut.c_str(), 3), "");
    EXPECT_EQ(Utf8StepAt(cut, 3), 2u);
    EXPECT_EQ(Utf8CharLength(0x41), 1);
    EXPECT_EQ(Utf8CharLength(0xC3), 2);
    EXPECT_EQ(Utf8CharLength(0xEA), 3);
    EXPECT_EQ(Utf8CharLength(0xF0), 4);
}

// The mode selects a family, and the group selects the name within it. Modes 4 and 14 share a
// family, and so do 5 and 15, where the group does not matter: even 99 gives talk_1.mp3. An empty
// name means there is no voice, either for the group (1/16, 4/22) or for the whole mode (2, 101).
TEST(VoiceFile, FileByFamilyAndGroup)
{
    struct Case {
        int mode, group, n;
        const char* file;
    } cases[] = {
        {1, 3, 7, "tango_7.mp3"},          {21, 6, 2, "person_2.mp3"},       {8, 12, 1, "tourism_1.mp3"},
        {1, 15, 4, "house_4.mp3"},         {1, 16, 4, ""},                   {4, 2, 5, "kihon_5.mp3"},
        {14, 20, 3, "keiyo_3.mp3"},        {4, 11, 1, "kosoado_1.mp3"},      {4, 14, 9, "number3_9.mp3"},
        {4, 17, 2, "calendar2_2.mp3"},     {4, 18, 6, "time1_6.mp3"},        {4, 21, 8, "conjunction_8.mp3"},
        {4, 22, 1, ""},                    {5, 3, 12, "talk_12.mp3"},        {15, 99, 1, "talk_1.mp3"},
        {2, 1, 1, ""},                     {101, 1, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WordVoiceFile(VoiceFamilyOfMode(c.mode), c.group, c.n), c.file) << c.mode << "/" << c.group;
}

// Zero against zero counts as right. init() may be called again on the same record and replaces
// both numbers.
TEST(Records, PunchIsWrongOnlyWhenTheNumbersDiffer)
{
    KaitoPunchInfo* p = KaitoPunchInfo::create();
    p->init(0, 0);
    EXPECT_FALSE(p->IsMachigai());
    p->init(5, 6);
    EXPECT_TRUE(p->IsMachigai());
    eng::AutoreleasePool::current().drain();
}

// The rows hold the awkward cases the tests need: two letters with the text 가 under numbers 1 and
// 3, the blank letter 2351, and two split letters that share number 5.
class LettersTest : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        writeTable("runel_moji.plist", {letterRow(1, "가", "カ", "ga", 1, 1, 0), letterRow(2, "각", "カㇰ", "gak", 1, 1, 1),
                                        letterRow(3, "가", "カ2", "ga2", 1, 1, 0), // same text, later wins
                                        letterRow(2351, " ", "", "", 0, 0, 0)});
        writeTable("runel_hangiri.plist", {hangiriRow(1, 1, "가", "ga", 1, 1), hangiriRow(2, 5, "나", "na", 2, 1),
                                           hangiriRow(3, 5, "나2", "na2", 2, 1)});
    }
};

// The lookup by text keeps the last row, while each number keeps its own object. Number 3 and the
// text 가 therefore give the same pointer, and number 1 still gives the replaced letter.
TEST_F(LettersTest, LaterDuplicatesReplaceByTextWhileNumbersStayReachable)
{
    EXPECT_STREQ(gm()->GetMojiObj("가")->getRomaYomi(), "ga2");
    EXPECT_STREQ(gm()->GetMojiObj_ByNum(1)->getRomaYomi(), "ga");
    EXPECT_EQ(gm()->GetMojiObj_ByNum(3), gm()->GetMojiObj("가"));
    EXPECT_EQ(gm()->GetMojiObj("없"), nullptr);
    EXPECT_EQ(gm()->GetMojiObj_ByNum(999), nullptr);
    EXPECT_EQ(gm()->GetMojiObj(" ")->getMojiNum(), 2351);
    EXPECT_EQ(gm()->GetMojiObj_ByNum(2)->Sno2(), 1);
}

// Here the first matching row wins, the opposite of the lookup by text. The returned letter has
// its part numbers at 0, so code that needs them must take the entry from HangiriMojiDic, which
// has Sno 2 for the same letter.
TEST_F(LettersTest, SplitLetterByNumberIsReadAgainAndHasNoParts)
{
    Moji* m = gm()->GetHangiriMojiObj_ByNum(5);
    ASSERT_NE(m, nullptr);
    EXPECT_STREQ(m->getRunel(), "나"); // the first of two entries
    EXPECT_EQ(m->MojiSpriteNum(), 2);
    EXPECT_EQ(m->Sno() + m->Bno() + m->Sno2(), 0);
    EXPECT_EQ(gm()->GetHangiriMojiObj_ByNum(77), nullptr);
    EXPECT_EQ(gm()->HangiriMojiDic.find("나")->Sno(), 2);
}

TEST_F(LettersTest, BlankLetterAndRandomSplitLetter)
{
    Moji* blank = gm()->GetMojiObjKuhaku();
    EXPECT_EQ(blank->getMojiNum(), 2351);
    EXPECT_STREQ(blank->getRunel(), " ");
    EXPECT_STREQ(blank->getKanaYomi(), "");
    // Repeated because the draw is random and one call could miss a bad index.
    for (int i = 0; i < 20; ++i)
        EXPECT_NE(gm()->GetMojiObjRandom_Hangiri(), nullptr);
}

// The restart makes gm() load the emptied tables in place of those from SetUp().
TEST_F(LettersTest, EmptyTablesGiveNullInsteadOfCrashing)
{
    writeTable("runel_hangiri.plist", {});
    writeTable("runel_moji.plist", {});
    restart();
    EXPECT_EQ(gm()->GetMojiObjRandom_Hangiri(), nullptr);
    EXPECT_EQ(gm()->GetMojiObj("가"), nullptr);
}

// Wrong answers are counted on the entry made by MondaiKaitoLog_init(), so without one the call
// has nothing to change. Punch entries are read by an index from 0, and an index outside the log
// gives nullptr.
TEST_F(LettersTest, AnswerLogsGrowDuringAPlayAndEmptyAtTheNext)
{
    gm()->MondaiKaitoLog_Machigai(); // empty log: nothing happens
    gm()->MondaiKaitoLog_init(10, 3, 1);
    gm()->MondaiKaitoLog_Machigai();
    gm()->MondaiKaitoLog_Machigai();
    gm()->MondaiKaitoLog_Seikai();
    EXPECT_EQ(gm()->MondaiKaitoLog_MondaiCnt(), 1);
    EXPECT_EQ(gm()->MondaiKaitoLogs.at(0)->getMachigaiCnt(), 2);
    EXPECT_EQ(gm()->MondaiKaitoLogs.at(0)->getCrs(), 3);
    EXPECT_EQ(gm()->MondaiKaitoLogs.at(0)->getPlayMode(), 1);

    gm()->KaitoPunchLog_Add(1, 1);
    gm()->KaitoPunchLog_Add(1, 2);
    EXPECT_EQ(gm()->KaitoPunchLog_Cnt(), 2);
    EXPECT_TRUE(gm()->KaitoPunchLog(1)->IsMachigai());
    EXPECT_EQ(gm()->KaitoPunchLog(-1), nullptr);
    EXPECT_EQ(gm()->KaitoPunchLog(2), nullptr);

    gm()->HitCnt = 4;
    gm()->Norma = 12;
    // playInit() clears both logs and the hit count but leaves Norma, which may thus be set before
    // it.
    gm()->playInit();
    EXPECT_EQ(gm()->MondaiKaitoLog_MondaiCnt(), 0);
    EXPECT_EQ(gm()->KaitoPunchLog_Cnt(), 0);
    EXPECT_EQ(gm()->HitCnt, 0);
    EXPECT_EQ(gm()->Norma, 12);
}

// The file name is built from the letter's number. A missing file is passed over silently, and
// with sound off the count stays at 1.
TEST_F(LettersTest, VoicesPlayOnlyWhenTheFileExistsAndSoundIsOn)
{
    touchResource("yomi_1.mp3");
    gm()->GetMojiObj_ByNum(2)->play_Voice(); // no file
    EXPECT_TRUE(audio->plays().empty());
    gm()->GetMojiObj_ByNum(1)->play_Voice();
    ASSERT_EQ(audio->plays().size(), 1u);
    EXPECT_EQ(audio->plays()[0].file, "yomi_1.mp3");
    EXPECT_FALSE(audio->plays()[0].loop);
    EXPECT_FLOAT_EQ(audio->plays()[0].volume, 1.f);
    gm()->SoundStatus = false;
    gm()->GetMojiObj_ByNum(1)->play_Voice();
    EXPECT_EQ(audio->plays().size(), 1u);
}

// In the dictionary the word's own mode 15 leads to talk_4.mp3. In a play the word's mode and
// group are ignored: mode 1 with course 3 gives tango_4.mp3. Mode 2 has no voice family, so the
// third call adds nothing.
TEST_F(LettersTest, WordVoiceUsesThePlayOrInTheDictionaryTheWordsOwnModeAndGroup)
{
    touchResource("talk_4.mp3");
    touchResource("tango_4.mp3");
    Tango* t = Tango::create();
    t->init(4);
    t->SetModeNum(15);
    t->setGroupNum(2);
    gm()->PlayMode = Mode_Dic;
    t->play_Voice();
    gm()->PlayMode = 1;
    gm()->CrsNum = 3;
    t->play_Voice();
    gm()->PlayMode = 2;
    t->play_Voice();
    EXPECT_EQ(audio->playedFiles(), (std::vector<std::string>{"talk_4.mp3", "tango_4.mp3"}));
}

} // namespace
