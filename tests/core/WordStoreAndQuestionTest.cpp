/*
 * Checks the word store and the questions built from it on small tables with known contents. A
 * store loads the word lists chosen by mode and course; a question then picks a word or single
 * letters, splits the text into letters and deals four choices. Word tables are read when a store
 * or question is initialized, so a test may rewrite one just before that. The letter tables must
 * be in place before the question fixture restarts the game state. Random choices are checked by
 * repetition, over many seeds or many draws.
 */
#include "core/GameManager.hpp"
#include "core/Mondai.hpp"
#include "core/Moji.hpp"
#include "core/Tango.hpp"
#include "core/TangoDataControl.hpp"
#include "engine/base/Log.hpp"
#include "tests/support/CoreFixture.hpp"
#include "tests/support/ScriptedRandomSource.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

using testsupport::CoreTest;
using testsupport::hangiriRow;
using testsupport::letterRow;
using testsupport::wordRow;

// Gives each word as reading/group in store order, so one comparison covers sorting, grouping and
// which words were dropped.
std::vector<std::string> readings(const TangoDataControl* s)
{
    std::vector<std::string> out;
    for (int i = 0; i < s->GetTangoCount(); ++i)
        out.push_back(s->GetTangoData(i)->getYomi() + "/" + std::to_string(s->GetTangoData(i)->getGroupNum()));
    return out;
}

class WordStoreTest : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        // The rows are chosen for their clashes: two words share a reading but sit in groups 2 and
        // 10, one has no spelling, and the last one repeats number 3.
        writeTable("runel_tango.plist", {wordRow(1, 2, 1, "나무", "ナム", "namu", "tree"),
                                         wordRow(2, 10, 1, "나무", "ナム", "namu", "tree10"),
                                         wordRow(3, 1, 1, "가방", "カバン", "gabang", "bag"),
                                         wordRow(4, 1, 1, "", "", "", "empty"),
                                         wordRow(3, 1, 1, "가게", "カゲ", "gage", "shop")}); // same No: later wins
        // The second verb has the same reading and group as the noun 가게, so both would get the
        // same sort key in the dictionary.
        writeTable("runel_tango_verb.plist", {wordRow(1, 1, 4, "가다", "カダ", "gada", "go"),
                                              wordRow(2, 1, 4, "가게", "カゲ", "gage", "collides")});
        writeTable("runel_tango_kosoado.plist", {wordRow(1, 11, 4, "이것", "イゴッ", "igeot", "this")});
        writeTable("runel_tango_talk.plist", {wordRow(1, 1, 5, "안녕?", "アンニョン?", "annyeong?", "hi")});
    }

    TangoDataControl* make(int mode, int course)
    {
        TangoDataControl* s = TangoDataControl::create();
        s->init(mode, course);
        return s;
    }
};

TEST_F(WordStoreTest, ListStoreKeepsFileOrderAndTheLaterOfTwoNumbers)
{
    // Five rows give four words in the order 1, 2, 4, 3. GetTangoData takes a place counted from
    // 0, while GetRunel and GetImi take the word's number.
    TangoDataControl* s = make(Mode_Challenge, 1);
    ASSERT_EQ(s->GetTangoCount(), 4);
    EXPECT_EQ(s->GetTangoData(0)->getTangoNum(), 1);
    EXPECT_EQ(s->GetTangoData(3)->getRunel(), "가게"); // moved to the place of the later element
    EXPECT_EQ(s->GetRunel(4), "");                     // empty spellings stay in a list store
    EXPECT_EQ(s->GetImi(1), "en:tree");
    EXPECT_EQ(s->GetTangoData(0)->getEng(), "en:tree");
    EXPECT_EQ(s->GetTangoData(4), nullptr);
    EXPECT_EQ(s->GetTangoData(-1), nullptr);
    EXPECT_EQ(s->GetTangoCount_ByGroup(1), 2);
    // The first argument is a place within the group, counted from 0. Group 1 holds numbers 4 and
    // 3, so place 1 is number 3 and place 2 is past the end; past the end and an unknown group
    // both give 0.
    EXPECT_EQ(s->GetTangoNum_ByGroup(1, 1), 3);
    EXPECT_EQ(s->GetTangoNum_ByGroup(0, 7), 0);
    EXPECT_EQ(s->GetTangoNum_ByGroup(2, 1), 0);
}

// In modes 4 and 14 the course picks the file, while modes 1 and 3 use the same noun file. Mode 2
// has no word list and gives null.
TEST_F(WordStoreTest, ListFileByModeAndCourse)
{
    struct Case {
        int mode, course;
        const char* file;
    } cases[] = {
        {1, 5, "runel_tango.plist"},       {3, 16, "runel_tango.plist"},        {6, 6, "runel_tango_hito.plist"},
        {21, 15, "runel_tango_house.plist"}, {4, 5, "runel_tango_verb.plist"},   {14, 22, "runel_tango_verb.plist"},
        {4, 20, "runel_tango_adjective.plist"}, {4, 12, "runel_tango_kazu1.plist"}, {4, 19, "runel_tango_time2.plist"},
        {4, 21, "runel_tango_conjunction.plist"}, {15, 3, "runel_tango_talk.plist"}, {2, 1, nullptr},
    };
    for (const Case& c : cases) {
        const char* f = TangoDataControl::ListFileFor(c.mode, c.course);
        // Null becomes an empty string on both sides, so the comparison also works for the case
        // without a file.
        EXPECT_EQ(f ? std::string(f) : "", c.file ? std::string(c.file) : "") << c.mode << "/" << c.course;
    }
    // A store without a list stays empty, and a random pick from it gives null instead of failing.
    EXPECT_EQ(make(Mode_Training, 1)->GetRandomData(), nullptr);
}

TEST_F(WordStoreTest, LatinScriptShowsRomaInAListStore)
{
    gm()->setYomiMoji_Roma();
    EXPECT_EQ(make(Mode_Challenge, 1)->GetTangoData(0)->getYomi(), "namu");
    gm()->setYomiMoji_Kana();
    EXPECT_EQ(make(Mode_Challenge, 1)->GetTangoData(0)->getYomi(), "ナム");
}

TEST_F(WordStoreTest, DictionarySortsBytewiseWithUnpaddedGroupsAndDropsCollisions)
{
    TangoDataControl* s = make(Mode_Dic, 0);
    // "gage1" of the verbs replaces the noun's; "namu10" sorts before "namu2".
    EXPECT_EQ(readings(s), (std::vector<std::string>{"annyeong?/1", "gabang/1", "gada/1", "gage/1", "igeot/11",
                                                     "namu/10", "namu/2"}));
    EXPECT_EQ(s->GetImi(2, 1, 4), "en:collides");
    // In the dictionary it is the sort key and not the number that decides which word survives.
    // Number 3 is therefore still 가방, while in a list store the later row with the same number
    // replaced it.
    EXPECT_EQ(s->GetRunel(3, 1, 1), "가방"); // the noun 가게 lost its sort key to the verb
    // Number, group and word class must all match: number 1 exists in group 2 but not in group 10.
    EXPECT_EQ(s->GetRunel(1, 10, 1), "");
    EXPECT_EQ(s->GetRunel(2, 10, 1), "나무");
}

TEST_F(WordStoreTest, DictionaryInJapaneseReadsKanaAndSpanishLeavesListsOut)
{
    gm()->SetCountry_JP();
    gm()->setYomiMoji_Roma(); // the dictionary ignores the script setting
    TangoDataControl* ja = make(Mode_Dic, 0);
    // One kana takes three bytes in UTF-8, so this compares just the first character.
    EXPECT_EQ(ja->GetTangoData(0)->getYomi().substr(0, 3), "ア");
    EXPECT_EQ(ja->GetYomi(1, 11, 4), "イゴッ");

    gm()->SetCountry_ES();
    TangoDataControl* es = make(Mode_Dic, 0);
    EXPECT_EQ(es->GetRunel(1, 11, 4), ""); // no demonstratives in Spanish
    EXPECT_EQ(es->GetImi(1, 2, 1), "es:tree");
}

// --- questions -----------------------------------------------------------------

class QuestionTest : public WordStoreTest {
protected:
    void SetUp() override
    {
        WordStoreTest::SetUp();
        std::vector<eng::ValueMap> moji = {letterRow(1, "나", "ナ", "na", 2, 1, 0),   letterRow(2, "무", "ム", "mu", 5, 7, 0),
                                           letterRow(3, "안", "アン", "an", 8, 1, 4), letterRow(4, "녕", "ニョン", "nyeong", 2, 4, 8),
                                           letterRow(5, "?", "?", "?", 0, 0, 0),    letterRow(6, "가", "カ", "ga", 1, 1, 0),
                                           letterRow(7, "방", "バン", "bang", 6, 1, 8), letterRow(8, "게", "ゲ", "ge", 1, 13, 0),
                                           letterRow(9, "다", "ダ", "da", 3, 1, 0)};
        writeTable("runel_moji.plist", moji);
        // Split letters: consonants 1..2 with basic vowels 1..2, compound vowel 11, and a tense one.
        writeTable("runel_hangiri.plist", {hangiriRow(1, 6, "가", "ga", 1, 1), hangiriRow(2, 20, "갸", "gya", 1, 2),
                                           hangiriRow(3, 21, "개", "gae", 1, 11), hangiriRow(4, 1, "나", "na", 2, 1),
                                           hangiriRow(5, 22, "냐", "nya", 2, 2), hangiriRow(6, 23, "까", "kka", 15, 1),
                                           hangiriRow(7, 24, "깨", "kkae", 15, 11), hangiriRow(8, 25, "1", "il", 0, 0)});
        // Course 1 teaches a consonant only, course 2 a consonant together with a vowel, and
        // course 3 has 0 for both, so it teaches nothing.
        writeTable("menuTraining.plist",
                   {eng::ValueMap{{"No", eng::Value(1)}, {"Sno", eng::Value(1)}, {"Bno", eng::Value(0)}},
                    eng::ValueMap{{"No", eng::Value(2)}, {"Sno", eng::Value(15)}, {"Bno", eng::Value(11)}},
                    eng::ValueMap{{"No", eng::Value(3)}, {"Sno", eng::Value(0)}, {"Bno", eng::Value(0)}}});
        // The letter dictionary belongs to the game manager, so the state is restarted after the
        // letter tables are written.
        restart();
    }

    Mondai* question(int mode, int course)
    {
        Mondai* m = Mondai::create();
        m->init(mode, course);
        return m;
    }
};

TEST_F(QuestionTest, WordQuestionSplitsLettersBlanksAndMarks)
{
    writeTable("runel_tango_talk.plist", {wordRow(7, 2, 5, "안녕 ?", "アンニョン ?", "annyeong ?", "hi")});
    // The text has four places: two letters, a blank and a mark. Blank and mark need no punch and
    // start as answered, hence the flags 0, 0, 1, 1. Places are counted from 1, so 0 and 5 are
    // outside and give an empty string.
    Mondai* m = question(Mode_Street, 2);
    EXPECT_EQ(m->getMondaiNum(), 7);
    EXPECT_EQ(m->getMondaiMojiCnt(), 4);
    EXPECT_EQ(m->getMondaiKuhakuCnt(), 1);
    EXPECT_EQ(m->KigoCnt, 1);
    EXPECT_EQ(m->getMondaiMojiChar(3), " ");
    EXPECT_EQ(m->getMondaiMoji(3)->getMojiNum(), 2351); // the table has no blank: a new one is made
    EXPECT_EQ(m->SeikaiFlag, (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(m->getMondaiMojiChar(0), "");
    EXPECT_EQ(m->getMondaiMojiChar(5), "");
    EXPECT_EQ(m->getImi(), "en:hi");
    // Punches count places from 1 as well, so this one hits nothing. Place 1 leaves the second
    // letter open, and place 2 completes the word.
    m->setPunchSeikai(0);
    m->setPunchSeikai(1);
    EXPECT_FALSE(m->isAllSeikai());
    m->setPunchSeikai(2);
    EXPECT_TRUE(m->isAllSeikai());
    EXPECT_EQ(m->getKaitoCnt(), 4);
}

TEST_F(QuestionTest, ACourseWithoutWordsStopsWithALoggedError)
{
    std::vector<std::string> errors;
    // The sink holds a reference to the local list, so the old sink is put back before the checks:
    // a failing ASSERT returns at once and would leave a sink pointing at a dead variable.
    auto old = eng::Log::setSink([&](eng::LogLevel l, std::string_view, std::string_view msg) {
        if (l == eng::LogLevel::Error)
            errors.emplace_back(msg);
    });
    Mondai* m = question(Mode_Challenge, 9);
    eng::Log::setSink(old);
    EXPECT_EQ(m->getMondaiMojiCnt(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("course 9"), std::string::npos);
}

// The number of letters depends on the questions already logged: one for the first four, two or
// three for the next three, then three or four. The number of choices stays at four throughout.
TEST_F(QuestionTest, LetterCountGrowsWithTheQuestionsAsked)
{
    for (int q = 0; q < 12; ++q) {
        Mondai* m = question(Mode_Training, 1);
        const int n = m->getMondaiMojiCnt();
        if (q <= 3)
            EXPECT_EQ(n, 1) << q;
        else if (q <= 6)
            EXPECT_TRUE(n == 2 || n == 3) << q;
        else
            EXPECT_TRUE(n == 3 || n == 4) << q;
        EXPECT_EQ(m->getMondaiMojiCount(), n);
        EXPECT_EQ(m->KaitoMoji.size(), 4u);
        for (int i = 1; i <= n; ++i) {
            EXPECT_EQ(m->getKaitoMoji(i), m->getMondaiMoji(i)); // question letters come first
            // Only the first UTF-8 byte is compared. It rules out 나 and the digit; the exact set
            // of letters is checked below.
            EXPECT_EQ(m->getMondaiMoji(i)->getRunel()[0], "가"[0]);
        }
        // Consonant course: the consonant with a basic vowel; wrong choices too until the eleventh question.
        for (int i = 1; i <= 4; ++i) {
            const std::string t = m->getKaitoMoji(i)->getRunel();
            if (q <= 10) {
                // Two letters have to fill four choices, so repeats are expected. 개 has the right
                // consonant but a compound vowel and must not appear.
                EXPECT_TRUE(t == "가" || t == "갸") << q << " " << t;
            }
        }
        // Logging the question is what moves the count on. Without it each round would be treated
        // as the first question.
        gm()->MondaiKaitoLog_init(m->getMondaiNum(), 1, Mode_Training);
    }
}

// Both parts must match here: consonant 15 and vowel 11 leave 깨 as the only letter. 까 has the
// consonant but a basic vowel, and 개 has the vowel but another consonant.
TEST_F(QuestionTest, TwoPartCourseAsksTenseConsonantsWithCompoundVowels)
{
    Mondai* m = question(Mode_Training, 2);
    EXPECT_EQ(m->getMondaiMojiChar(1), "깨");
    EXPECT_EQ(m->getMondaiNum(), 24);
    EXPECT_EQ(m->getMondaiMoji(1)->MojiSpriteNum(), 7);
    EXPECT_EQ(m->getRomaYomi(), "kkae");
}

// No letter counts as a match, not even the digit, whose parts are also 0. The search has to end
// with an empty question instead of drawing forever.
TEST_F(QuestionTest, ACourseThatTeachesNothingDoesNotHang)
{
    Mondai* m = question(Mode_Training, 3);
    EXPECT_EQ(m->getMondaiMojiCount(), 0);
}

TEST_F(QuestionTest, RedealAlwaysOffersTheDueAndNextLetters)
{
    // As letter numbers the word reads 6, 7, 1. The first redeal must offer 6 and 7, and the
    // second, one letter further on, must offer 7 and 1. The remaining choices are look-alikes.
    writeTable("runel_tango.plist", {wordRow(1, 1, 1, "가방나", "カバンナ", "gabangna", "x")});
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        // Both random generators are seeded, so the seed printed with a failure brings back the
        // same deal.
        eng::RandomSource::seedDefault(seed);
        eng::EngineRandom::seed(seed);
        Mondai* m = question(Mode_Challenge, 1);
        m->SetKaitoPtn_ByMojiRetu("가", "방");
        ASSERT_EQ(m->KaitoMoji.size(), 4u);
        std::set<int> nums;
        for (int i = 1; i <= 4; ++i)
            nums.insert(m->getKaitoMoji(i)->getMojiNum());
        EXPECT_TRUE(nums.count(6)) << seed;
        EXPECT_TRUE(nums.count(7)) << seed;
        // A set drops repeats, so four entries mean that the four choices are all different.
        EXPECT_EQ(nums.size(), 4u) << seed; // look-alikes are new numbers

        m->SetKaitoPtn_ByMojiRetu("방", "나");
        std::set<int> after;
        for (int i = 1; i <= 4; ++i)
            after.insert(m->getKaitoMoji(i)->getMojiNum());
        EXPECT_TRUE(after.count(7)) << seed;
        EXPECT_TRUE(after.count(1)) << seed;
    }
}

// Asks for the same pair twice. Both letters are already on offer the second time, so the choices
// should stay where the player saw them, apart from one at most.
TEST_F(QuestionTest, RedealWithBothLettersDealtChangesAtMostOneChoice)
{
    writeTable("runel_tango.plist", {wordRow(1, 1, 1, "가방", "カバン", "gabang", "x")});
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        eng::RandomSource::seedDefault(seed);
        Mondai* m = question(Mode_Challenge, 1);
        m->SetKaitoPtn_ByMojiRetu("가", "방");
        std::vector<int> before;
        for (int i = 1; i <= 4; ++i)
            before.push_back(m->getKaitoMoji(i)->getMojiNum());
        m->SetKaitoPtn_ByMojiRetu("가", "방");
        int changed = 0;
        // Compared place by place, so a letter that only moved to another button counts as a
        // change too.
        for (int i = 1; i <= 4; ++i)
            changed += m->getKaitoMoji(i)->getMojiNum() != before[static_cast<std::size_t>(i - 1)];
        EXPECT_LE(changed, 1) << seed;
    }
}

TEST_F(QuestionTest, LookAlikeSharesAPartAndIsNeverADigitEarly)
{
    Moji* ga = gm()->HangiriMojiDic.find("가");
    Mondai* m = question(Mode_Training, 1);
    for (int i = 0; i < 50; ++i) {
        Moji* r = m->getChigauMoji(ga);
        ASSERT_NE(r, nullptr);
        EXPECT_NE(r->getMojiNum(), ga->getMojiNum());
        EXPECT_STRNE(r->getRunel(), "1");
        // For 가, with parts 1 and 1, that allows 갸 and 개 by the consonant and 나 and 까 by the
        // vowel. 냐 and 깨 share neither part.
        EXPECT_TRUE(r->Sno() == ga->Sno() || r->Bno() == ga->Bno());
    }
}

TEST_F(QuestionTest, WordVoiceIsNamedByThePlayAndFoundOnlyWhenPresent)
{
    writeTable("runel_tango.plist", {wordRow(5, 1, 1, "가방", "カバン", "gabang", "x")});
    gm()->PlayMode = Mode_Challenge;
    gm()->CrsNum = 1;
    Mondai* m = question(Mode_Challenge, 1);
    EXPECT_EQ(m->isVoiceAri(), "");
    touchResource("tango_5.mp3");
    // The same question finds the file once it exists, so the result is looked up at each call and
    // not remembered. The name is built from the word's number, here 5.
    EXPECT_EQ(m->isVoiceAri(), "tango_5.mp3");
    m->play_Voice();
    EXPECT_EQ(audio->playedFiles(), std::vector<std::string>{"tango_5.mp3"});
}

} // namespace
