/*
 * Plays are simulated by setting the game manager's public fields (mode, course, stars, hits,
 * misses, time) and calling its save methods; the tests then read the result back through the
 * manager or straight from the settings store under the literal key. Those keys and the log's
 * layout are what players' saved progress depends on, so a changed name here means lost records.
 * Stars, top times, ten-play history and counters live in the settings store, while the training
 * log goes to one plist file per month. Log writes are queued and reach the disk only when the
 * queue is written out.
 */
#include "core/GameManager.hpp"
#include "engine/base/Log.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/data/SettingsStore.hpp"
#include "tests/support/CoreFixture.hpp"
#include "tests/support/FakeClock.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using testsupport::CoreTest;

eng::SettingsStore& store()
{
    return eng::SettingsStore::getInstance();
}

class ProgressTest : public CoreTest {};

TEST_F(ProgressTest, FirstReadOfAStarStringCreatesIt)
{
    // Course n is character n of the string, and character 0 belongs to no course, so 21 zeros
    // hold 20 courses. Merely asking for the stars stores the string.
    EXPECT_EQ(gm()->GetHyoka(1, 3), 0);
    EXPECT_EQ(store().getStringForKey("missionClear1_A"), std::string(21, '0'));
}

TEST_F(ProgressTest, StarKeysFollowModeAndRoundTime)
{
    // Round time 0 is the longest, 120 seconds, and 1, 2 and 3 stand for 90, 60 and 30. Modes 6
    // and 18 are given a shorter time on purpose: their key must stay without an ending.
    struct Case {
        int mode;
        int roundTime;
        const char* key;
    } cases[] = {
        {1, 0, "missionClear1_A"},          {1, 1, "missionClear1_A_90"},      {2, 3, "trainingClear1_A_30"},
        {21, 2, "missionHardClear1_A_60"},  {14, 0, "sparringSpellClear1_A_120"},
        {15, 1, "streetSpellClear1_A_90"},  {6, 2, "missionNoLimitClear1_A"},  {18, 3, "timeAttackSpellClear1_A"},
    };
    for (const Case& c : cases) {
        gm()->RoundTimeType = c.roundTime;
        gm()->PlayMode = c.mode;
        gm()->CrsNum = 2;
        gm()->Hyoka = 1;
        gm()->Save_Hyoka();
        // Course 2 is the character at index 2. Looking at the literal key proves where the star
        // went, which reading it back through GetHyoka would not.
        EXPECT_EQ(store().getStringForKey(c.key).substr(2, 1), "1") << c.key;
    }
}

TEST_F(ProgressTest, StarsGrowTheStringAndNeverGoDown)
{
    // A string of the short kind, 21 characters, which has no place for course 30 yet.
    store().setStringForKey("trainingClear1_A", std::string(21, '0'));
    gm()->PlayMode = Mode_Training;
    gm()->CrsNum = 30;
    gm()->Hyoka = 2;
    gm()->Save_Hyoka();
    std::string s = store().getStringForKey("trainingClear1_A");
    // Grown to the mode's full length in one step: 45 training courses plus the unused character
    // 0.
    ASSERT_EQ(s.size(), 46u);
    EXPECT_EQ(s[30], '2');
    EXPECT_EQ(gm()->GetHyoka(Mode_Training, 30), 2);

    // The best result stays: after two stars, a play with one and a play with none leave the
    // string as it was.
    gm()->Hyoka = 1;
    gm()->Save_Hyoka();
    gm()->Hyoka = 0;
    gm()->Save_Hyoka();
    EXPECT_EQ(store().getStringForKey("trainingClear1_A"), s);

    // A play with no stars on a fresh mode writes nothing at all.
    gm()->PlayMode = Mode_Street;
    // Hyoka is still 0 from above. Unlike GetHyoka, saving no stars does not create the key.
    gm()->Save_Hyoka();
    EXPECT_FALSE(store().hasKey("streetClear1_A"));
}

TEST_F(ProgressTest, ACourseBeyondTheStringIsPaddedNotWrittenPastItsEnd)
{
    gm()->PlayMode = Mode_Training;
    // More than the 45 courses of the mode, so the usual full length is not enough either; the
    // string must reach index 50, with zeros filling the gap.
    gm()->CrsNum = 50;
    gm()->Hyoka = 3;
    gm()->Save_Hyoka();
    const std::string s = store().getStringForKey("trainingClear1_A");
    ASSERT_EQ(s.size(), 51u);
    EXPECT_EQ(s[50], '3');
    EXPECT_EQ(s.substr(0, 50), std::string(50, '0'));
}

TEST_F(ProgressTest, TimeAttackTopThreeWithTies)
{
    gm()->CrsNum = 4;
    store().setFloatForKey("timeAttackRecord4_1", 41.5f);
    // The return value is the rank reached. 50 is slower than the stored 41.5 and takes second
    // place.
    EXPECT_EQ(gm()->SetNewRecord_TimeAttack(50.f), 2);
    // An equal time goes behind the one already there, so it is second too, and 50 moves down to
    // third.
    EXPECT_EQ(gm()->SetNewRecord_TimeAttack(41.5f), 2);
    EXPECT_FLOAT_EQ(gm()->LoadTimeAttackRecord(1), 41.5f);
    EXPECT_FLOAT_EQ(gm()->LoadTimeAttackRecord(2), 41.5f);
    EXPECT_FLOAT_EQ(gm()->LoadTimeAttackRecord(3), 50.f);
    // Slower than all three: rank 0, and the list stays unchanged.
    EXPECT_EQ(gm()->SetNewRecord_TimeAttack(60.f), 0);
    // A new best pushes the others down one place, and the 50 falls off the end.
    EXPECT_EQ(gm()->SetNewRecord_TimeAttack(30.f), 1);
    EXPECT_FLOAT_EQ(gm()->LoadTimeAttackRecord(1), 30.f);
    EXPECT_FLOAT_EQ(gm()->LoadTimeAttackRecord(2), 41.5f);
    EXPECT_FLOAT_EQ(gm()->LoadTimeAttackRecord(3), 41.5f);
}

TEST_F(ProgressTest, TenPlayHistoryAndResultStatistics)
{
    gm()->PlayMode = 1;
    gm()->CrsNum = 2;
    EXPECT_FLOAT_EQ(gm()->Kekka_Speed(1), 0.f); // never written: no hits, not a division by 999.9
    gm()->HitCnt = 3;
    gm()->MisCnt = 1;
    gm()->ClrTime = 30.f;
    gm()->Save_PunchRecord();
    EXPECT_FALSE(gm()->Kekka_Zenkai_Ari());
    // Three hits out of four punches are 75 percent; three hits in 30 seconds are 6 a minute, the
    // unit of the speed.
    EXPECT_FLOAT_EQ(gm()->Kekka_Accuracy(1), 75.f);
    EXPECT_FLOAT_EQ(gm()->Kekka_Speed(1), 6.f);
    // Ten more plays after the first fill all ten places and push one out. Place 1 is the newest
    // play, so the hits there are 11 and in place 10 they are 2.
    for (int play = 2; play <= 11; ++play) {
        gm()->HitCnt = play;
        gm()->MisCnt = 0;
        gm()->ClrTime = 60.f;
        gm()->Save_PunchRecord();
    }
    EXPECT_TRUE(gm()->Kekka_Zenkai_Ari());
    EXPECT_EQ(store().getIntegerForKey("missionClear1_hit_lv_2_1"), 11);
    EXPECT_EQ(store().getIntegerForKey("missionClear1_hit_lv_2_10"), 2); // the first play dropped out
    // The play before the latest sits in place 2: 10 hits in 60 seconds.
    EXPECT_FLOAT_EQ(gm()->Kekka_ZenkaiSpeed(), 10.f);
    // Places run from 1 to 10; a number outside gives 0 instead of a value from a neighbouring
    // key.
    EXPECT_FLOAT_EQ(gm()->Kekka_Accuracy(0), 0.f);
    EXPECT_FLOAT_EQ(gm()->Kekka_Accuracy(11), 0.f);

    // No punches at all would mean dividing zero by zero; the answer is 0.
    gm()->HitCnt = 0;
    gm()->MisCnt = 0;
    EXPECT_FLOAT_EQ(gm()->Kekka_CurrentAccuracy(), 0.f);
    EXPECT_FLOAT_EQ(gm()->Kekka_CurrentSpeed(), 0.f);
}

TEST_F(ProgressTest, PlayCountsLastPlayPagesAndNews)
{
    gm()->PlayMode = Mode_Challenge;
    gm()->Played(3);
    gm()->SetLastPlay_Crs(3);
    // The count's key holds mode and course, the last course's key just the mode, and the last
    // mode has a single key for the whole game.
    EXPECT_EQ(store().getIntegerForKey("Box_PlayCnt_1_3"), 1);
    EXPECT_EQ(store().getIntegerForKey("Box_LastPlayMode"), 1);
    EXPECT_EQ(store().getIntegerForKey("Box_LastPlayCrs_1"), 3);
    EXPECT_EQ(gm()->PlayedCnt(3), 1);
    EXPECT_EQ(gm()->LastPlay_Crs(), 3);
    gm()->Save_PagePos(2);
    EXPECT_EQ(gm()->Load_PagePos(), 2);
    // The page is remembered per mode: the 2 saved for the challenge does not show here, and a
    // mode with nothing saved starts at page 0.
    gm()->PlayMode = Mode_Street;
    EXPECT_EQ(gm()->Load_PagePos(), 0);
    EXPECT_TRUE(gm()->Is_News_Start());
    gm()->SetEnable_Menu_Started();
    EXPECT_FALSE(gm()->Is_News_Start());
    gm()->SaveLockInfo_HardMode(1, 5, true);
    // Saved for mode 1 and read for mode 3: both share one lock per course. The label's flag is a
    // separate entry and stays unset.
    EXPECT_TRUE(gm()->LoadLockInfo_HardMode(3, 5));
    EXPECT_FALSE(gm()->LoadLabelViewInfo_HardMode(1, 5));
}

TEST_F(ProgressTest, CountersAtTheIntLimitStayThere)
{
    gm()->PlayMode = Mode_Challenge;
    gm()->CrsNum = 3;
    // One more play would overflow an int, which is undefined behaviour in C++, so the count has
    // to stop here.
    store().setIntegerForKey("Box_PlayCnt_1_3", INT_MAX);
    gm()->Played(3);
    EXPECT_EQ(gm()->PlayedCnt(3), INT_MAX);
    store().setDoubleForKey("Box_PlayCnt_1_3", 3e9); // past the limit: read as the limit
    EXPECT_EQ(gm()->PlayedCnt(3), INT_MAX);
    // Playing again also replaces the oversized 3e9 in the store with the limit itself.
    gm()->Played(3);
    EXPECT_EQ(store().getIntegerForKey("Box_PlayCnt_1_3"), INT_MAX);

    // Hits plus misses no longer fit an int. The sum has to be made in a wider type for the share
    // to come out as one half.
    store().setIntegerForKey("missionClear1_hit_lv_3_1", INT_MAX);
    store().setIntegerForKey("missionClear1_mis_lv_3_1", INT_MAX);
    EXPECT_FLOAT_EQ(gm()->Kekka_Accuracy(1), 50.f);
    gm()->HitCnt = INT_MAX;
    gm()->MisCnt = INT_MAX;
    EXPECT_FLOAT_EQ(gm()->Kekka_CurrentAccuracy(), 50.f);
}

// --- training log -----------------------------------------------------------

class TrainingLogTest : public CoreTest {
protected:
    // Returns a month's log as it is on disk. A test that read the file without writing the queue
    // first could miss the plays it has just saved.
    eng::ValueMap readLog(const std::string& file)
    {
        // What the frame queued, as the end of the frame writes it.
        eng::FileUtils::getInstance().writeAllQueued();
        return eng::FileUtils::getInstance().getValueMapFromFile(root + "/w/" + file);
    }
};

TEST_F(TrainingLogTest, TimeStampCountsMonthsFromZero)
{
    auto* clock = testsupport::FakeClock::install();
    // Month 2 is March, and it goes into the stamp as 02. File names and day keys of the log count
    // the same way.
    clock->setLocalTime({2025, 2, 4, 9, 5, 7});
    EXPECT_EQ(gm()->TimeStampStr(), "2025_02_04_09_05_07");
}

TEST_F(TrainingLogTest, PlaysOfADayAccumulateAndEarlierPlaysStay)
{
    // Three plays with different figures, so that a value stored under the wrong play or key is
    // noticed. In the second, 4 is the play mode, 7 the questions under SyutudaiCnt and 6 the
    // SeikaiCnt.
    gm()->SaveTrainingLog_1Play("2025_02_04_09_05_07", 2, 1, 1, 3, 2, 10, 8, 83.5f);
    gm()->SaveTrainingLog_1Play("2025_02_04_10_00_00", 2, 4, 1, 5, 1, 7, 6, 20.25f);
    gm()->SaveTrainingLog_1Play("2025_02_04_10_00_00", 2, 2, 1, 1, 3, 5, 5, 10.f);
    // This local hides the fixture's folder path of the same name for the rest of the test.
    const eng::ValueMap root = readLog("TrainingLog2025_02.plist");
    ASSERT_EQ(root.count("Log02_04"), 1u);
    const eng::ValueMap& day = root.at("Log02_04").asValueMap();
    EXPECT_EQ(day.at("TrainingCnt").asString(), "3");
    // The day's total, 83.5 + 20.25 + 10. Numbers are kept as text in the log, times with six
    // decimals, so the comparison is by string.
    EXPECT_EQ(day.at("TrainingTimeSec").asString(), "113.750000");
    EXPECT_EQ(day.at("TimeSec_1").asString(), "83.500000");
    EXPECT_EQ(day.at("TrainingDate_1").asString(), "2025_02_04_09_05_07");
    EXPECT_EQ(day.at("PlayMode_2").asString(), "4");
    EXPECT_EQ(day.at("SyutudaiCnt_2").asString(), "7");
    EXPECT_EQ(day.at("SeikaiCnt_2").asString(), "6");
    EXPECT_EQ(day.at("Hyoka_3").asString(), "3");
    EXPECT_EQ(day.at("Game_3").asString(), "2");
    EXPECT_EQ(day.at("PlayMenu_3").asString(), "1");
    EXPECT_EQ(day.at("PlayCrs_3").asString(), "1");
}

TEST_F(TrainingLogTest, MonthBoundaryGoesToTwoFiles)
{
    // File and day come from the stamp passed in and not from the clock: two seconds apart, yet
    // one play goes to month 00 and the other to month 01.
    gm()->SaveTrainingLog_1Play("2025_00_31_23_59_59", 2, 1, 1, 1, 0, 1, 0, 1.f);
    gm()->SaveTrainingLog_1Play("2025_01_01_00_00_01", 2, 1, 1, 1, 0, 1, 0, 1.f);
    EXPECT_EQ(readLog("TrainingLog2025_00.plist").count("Log00_31"), 1u);
    EXPECT_EQ(readLog("TrainingLog2025_01.plist").count("Log01_01"), 1u);
}

TEST_F(TrainingLogTest, ThePlayCountOfADayStopsAtTheIntLimit)
{
    const std::string path = root + "/w/TrainingLog2025_02.plist";
    eng::ValueMap day{{"TrainingCnt", eng::Value("2147483647")}};
    // Written at once, not queued, so the full counter is on disk before the play below looks for
    // it.
    ASSERT_TRUE(eng::FileUtils::getInstance().writeToFile(eng::ValueMap{{"Log02_04", eng::Value(day)}}, path));
    gm()->SaveTrainingLog_1Play("2025_02_04_09_05_07", 2, 1, 1, 3, 2, 10, 8, 1.f);
    const eng::ValueMap log = readLog("TrainingLog2025_02.plist");
    const eng::ValueMap& got = log.at("Log02_04").asValueMap();
    EXPECT_EQ(got.at("TrainingCnt").asString(), "2147483647");
    // The play is still recorded, under the highest number there is. Counting on would have
    // wrapped to a negative one.
    EXPECT_EQ(got.at("TrainingDate_2147483647").asString(), "2025_02_04_09_05_07");
}

// A relative writable folder is not a resource name: three plays are three records.
TEST_F(TrainingLogTest, ARelativeWritableFolderKeepsEveryPlay)
{
    const std::string cwd = std::filesystem::current_path().string();
    // From here "w" means the same folder that readLog reaches by its full path.
    ASSERT_EQ(::chdir(root.c_str()), 0);
    eng::FileUtils::getInstance().setWritablePath("w");
    for (int play = 0; play < 3; ++play)
        gm()->SaveTrainingLog_1Play("2025_02_04_09_05_07", 2, 1, 1, 3, 2, 10, 8, 1.f);
    // Has to run before the folder is changed back, since the queued file may still carry the
    // relative path.
    const eng::ValueMap got = readLog("TrainingLog2025_02.plist");
    // Restored ahead of the checks on the log, so that a failing one does not leave later tests in
    // the wrong folder.
    ASSERT_EQ(::chdir(cwd.c_str()), 0);
    ASSERT_EQ(got.count("Log02_04"), 1u);
    EXPECT_EQ(got.at("Log02_04").asValueMap().at("TrainingCnt").asString(), "3");
}

TEST_F(TrainingLogTest, ALogThatCannotBeReadIsNeitherMovedNorOverwritten)
{
    // A folder in the log's place: unreadable whoever runs the test.
    const std::string path = root + "/w/TrainingLog2025_02.plist";
    // The inner folder serves as a mark: as long as it is found under the log's path, nothing has
    // been put in its place.
    std::filesystem::create_directories(path + "/inside");
    gm()->SaveTrainingLog_1Play("2025_02_04_09_05_07", 2, 1, 1, 3, 2, 10, 8, 1.f);
    EXPECT_TRUE(std::filesystem::exists(path + "/inside"));
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged-1"));
}

TEST_F(TrainingLogTest, ADamagedLogThatCannotBeMovedAsideIsReportedSo)
{
    // A writable folder so deep that the log's path fits the system's limit
    // and the copy's longer name does not: the rename fails, whoever runs the test.
    std::string deep = root + "/deep";
    const std::string name = "TrainingLog2025_02.plist";
    // Adds parts of 200 characters, slash included, because a single name may not be much longer
    // on common file systems, and stops while the last part still has room.
    while (deep.size() + 1 + name.size() + 200 < PATH_MAX - 5)
        deep += "/" + std::string(199, 'd');
    // Fills up so that the whole path has exactly PATH_MAX - 5 characters. With a limit of 4096
    // that is 4091, and the ten characters of ".damaged-1" bring the copy's name to 4101.
    deep += "/" + std::string(PATH_MAX - 5 - deep.size() - 1 - name.size() - 1, 'e');
    const std::string path = deep + "/" + name;
    ASSERT_LT(path.size(), std::size_t(PATH_MAX));
    ASSERT_GE((path + ".damaged-1").size(), std::size_t(PATH_MAX));
    std::filesystem::create_directories(deep);
    eng::FileUtils::getInstance().setWritablePath(deep);
    // Breaks off inside a key, so it cannot be parsed. The temporary stream closes at the end of
    // the statement, which puts the text on disk before the log is opened.
    std::ofstream(path) << "<plist><dict><key>broken";
    std::vector<std::string> lines;
    // The sink writes into a local vector by reference, so the previous one must be back before
    // this test returns.
    auto previous = eng::Log::setSink([&lines](eng::LogLevel, std::string_view, std::string_view m) {
        lines.emplace_back(m);
    });
    gm()->SaveTrainingLog_1Play("2025_02_04_09_05_07", 2, 1, 1, 3, 2, 10, 8, 1.f);
    eng::Log::setSink(previous);
    std::string all;
    for (const auto& l : lines)
        all += l + "\n";
    // The message must tell what really happened: no claim of a move, and the file's bytes are
    // checked to be the same as before.
    EXPECT_EQ(all.find("moved to"), std::string::npos) << all;
    EXPECT_NE(all.find("is left as it is"), std::string::npos) << all;
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "<plist><dict><key>broken");
}

TEST_F(TrainingLogTest, AnUnreadableLogIsKeptAsideNotOverwritten)
{
    const std::string path = root + "/w/TrainingLog2025_02.plist";
    std::ofstream(path) << "<plist><dict><key>broken";
    gm()->SaveTrainingLog_1Play("2025_02_04_09_05_07", 2, 1, 1, 3, 2, 10, 8, 1.f);
    // Here the rename works: the broken text is kept under the new name, and the day starts again
    // in a fresh log with a count of 1.
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged-1"));
    EXPECT_EQ(readLog("TrainingLog2025_02.plist").at("Log02_04").asValueMap().at("TrainingCnt").asString(), "1");
}

} // namespace
