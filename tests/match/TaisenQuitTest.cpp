// Quitting the battle at chosen moments, and battles that cannot be played.
#include "tests/match/TaisenFixture.hpp"

#include "engine/data/PlistWriter.hpp"
#include "match/Setumei.hpp"

#include <fstream>
#include <sstream>

using namespace taisentest;


class Quitting : public BattleTest {
protected:
    // What quitting must leave: one change of scene to the course menu, no
    // music, no play count, and a quit button that does nothing a second time.
    void expectLeftOnceForTheMenu(int course)
    {
        EXPECT_EQ(routes, std::vector<Route>{Route::Menu});
        EXPECT_TRUE(musicStopped());
        EXPECT_FALSE(gm()->BgmPlayingFlg);
        EXPECT_EQ(gm()->PlayedCnt(course), 0);
        EXPECT_EQ(count(220), 0);
    }
    void quitAndSettle()
    {
        pressQuit();
        run(0.1f);
        pressQuit(); // a second tap during the squash or the fade
        run(6.f);
    }
    void expectNothingStored(int mode, int course)
    {
        EXPECT_EQ(gm()->GetHyoka(mode, course), 0);
        EXPECT_FALSE(hasHistory());
        EXPECT_FALSE(std::filesystem::exists(trainingLogPath()));
        EXPECT_FLOAT_EQ(gm()->LoadTimeAttackRecord(1), 0.f);
        // What step 10 stored stays: the last play.
        EXPECT_EQ(gm()->LastPlay_Crs(), course);
    }
};

TEST_F(Quitting, MidQuestionStoresNothingOfTheMatch)
{
    player = Player::Right;
    start(1, 4);
    ASSERT_TRUE(runUntil([this] { return gm()->HitCnt >= 3 && battle()->Step == 40; }, 120.f));
    player = Player::Idle;
    quitAndSettle();
    expectLeftOnceForTheMenu(4);
    expectNothingStored(1, 4);
    EXPECT_TRUE(battle()->Leaving);
}

TEST_F(Quitting, DuringTheCountStopsTheCount)
{
    player = Player::Wrong;
    start(1, 5);
    ASSERT_TRUE(reach(110, 200.f)) << ::testing::PrintToString(steps);
    player = Player::Idle;
    quitAndSettle();
    EXPECT_EQ(steps.back(), 110); // no 120, 130, 140 or 180 after the quit
    expectLeftOnceForTheMenu(5);
    expectNothingStored(1, 5);
}

TEST_F(Quitting, InTheWaitAfterAWinKeepsWhatTheWinStoredButNotThePlayCount)
{
    player = Player::Right;
    start(6, 2);
    ASSERT_TRUE(reach(190, 400.f)) << ::testing::PrintToString(steps);
    player = Player::Idle;
    const int stars = gm()->Hyoka;
    quitAndSettle();
    expectLeftOnceForTheMenu(2);
    EXPECT_EQ(gm()->GetHyoka(6, 2), stars);
    EXPECT_TRUE(hasHistory());
    EXPECT_EQ(text(trainingLogDay(), "TrainingCnt"), "1");
}

TEST_F(Quitting, AfterATimeOutTheNextRoundDoesNotRestartTheMusic)
{
    start(1, 6);
    ASSERT_TRUE(reach(100, 200.f));
    quitAndSettle(); // step 20 would have started the music of round 2
    EXPECT_EQ(count(20), 1);
    expectLeftOnceForTheMenu(6);
    // A time out in round 1 stores nothing.
    expectNothingStored(1, 6);
}

TEST_F(Quitting, AfterTheTimeAttackFinishKeepsTheRecord)
{
    player = Player::Right;
    start(18, 3);
    ASSERT_TRUE(reach(100, 400.f));
    player = Player::Idle;
    // The finish runs 2.0 s after the last clear; quit in the wait after it.
    ASSERT_TRUE(runUntil([this] { return gm()->NewRecordRank != 0; }, 3.f));
    quitAndSettle();
    expectLeftOnceForTheMenu(3);
    EXPECT_GT(gm()->LoadTimeAttackRecord(1), 0.f);
    EXPECT_FALSE(hasHistory());
    EXPECT_EQ(count(200), 0);
}

// --- battles that cannot be played ---------------------------------------------------

class BadInput : public BattleTest {
protected:
    void expectBackToTheMenu(const std::string& why)
    {
        run(8.f); // the first question is drawn 4.5 s after the start
        EXPECT_EQ(routes, std::vector<Route>{Route::Menu});
        ASSERT_FALSE(errors.empty());
        bool found = false;
        for (const std::string& e : errors)
            found = found || e.find(why) != std::string::npos;
        EXPECT_TRUE(found) << ::testing::PrintToString(errors);
        EXPECT_TRUE(musicStopped());
        EXPECT_FALSE(hasHistory());
        EXPECT_EQ(gm()->PlayedCnt(gm()->CrsNum), 0);
    }
    static std::string wordList(const std::vector<eng::ValueMap>& rows)
    {
        eng::ValueVector v;
        for (const auto& r : rows)
            v.emplace_back(r);
        return *eng::PlistWriter::toXml(eng::Value(v));
    }
};

TEST_F(BadInput, ACourseOutOfRangeGoesBackToTheMenu)
{
    for (const auto& [mode, course] : {std::pair{1, 16}, std::pair{5, 7}, std::pair{4, 0}, std::pair{2, 46}}) {
        SCOPED_TRACE(mode);
        routes.clear();
        errors.clear();
        start(mode, course);
        expectBackToTheMenu("course " + std::to_string(course) + " is out of range");
    }
}

TEST_F(BadInput, AModeWithoutABattleGoesBackToTheTitle)
{
    start(101, 1);
    run(2.f);
    EXPECT_EQ(routes, std::vector<Route>{Route::Title});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("play mode 101"), std::string::npos);
}

TEST_F(BadInput, AnEmptyCourseGoesBackToTheMenu)
{
    // The noun list with no word of course 1.
    overrideResource("runel_tango.plist",
                     wordList({testsupport::wordRow(1, 2, 1, "가족", "カジョㇰ", "gajok", "family")}));
    start(1, 1);
    expectBackToTheMenu("no question can be drawn for play mode 1, course 1");
}

TEST_F(BadInput, AWordListLackingTheWordGoesBackToTheMenu)
{
    eng::ValueMap row = testsupport::wordRow(1, 1, 1, "가족", "カジョㇰ", "gajok", "family");
    row.erase("Runel");
    overrideResource("runel_tango.plist", wordList({row}));
    start(1, 1);
    expectBackToTheMenu("no question can be drawn for play mode 1, course 1 (word 1 has no letters)");
}

TEST_F(BadInput, ATrainingCourseLackingItsLettersGoesBackToTheMenu)
{
    overrideResource("menuTraining.plist", wordList({{{"No", eng::Value(1)}}}));
    start(2, 1);
    expectBackToTheMenu("no question can be drawn for play mode 2, course 1");
}

TEST_F(BadInput, TheExplanationNamesFileElementAndKeyOfABrokenCourse)
{
    // The second element is the course shown, without its letter and reading.
    overrideResource("menuTraining.plist",
                     wordList({{{"No", eng::Value(2)}, {"Sno", eng::Value(1)}, {"Bno", eng::Value(0)}},
                               {{"No", eng::Value(1)}, {"Sno", eng::Value(1)}, {"Bno", eng::Value(0)}}}));
    gm()->PlayMode = 2;
    gm()->CrsNum = 1;
    eng::Director::getInstance().runWithScene(Setumei::scene());
    run(0.1f);
    const std::vector<std::string> want = {"Setumei: menuTraining.plist: element 2 lacks key \"Runel\"",
                                           "Setumei: menuTraining.plist: element 2 lacks key \"Roma\""};
    EXPECT_EQ(errors, want);
}

TEST_F(BadInput, ALetterTableLackingTheLettersGoesBackToTheMenu)
{
    // The letter table read by the game state at its creation, every letter without its text.
    std::ifstream in(std::string(DORV_SOURCE_RESOURCES) + "/Published-iOS/resources-iphonehd/runel_moji.plist");
    std::stringstream all;
    all << in.rdbuf();
    std::string table = all.str();
    const std::string key = "<key>Runel</key>";
    for (std::size_t at = table.find(key); at != std::string::npos; at = table.find(key))
        table.erase(at, table.find("</string>", at) + 9 - at);
    overrideResource("runel_moji.plist", table);
    GameManager::resetForTests();
    start(1, 2);
    expectBackToTheMenu("no question can be drawn for play mode 1, course 2 (word");
}
