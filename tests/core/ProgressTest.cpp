/*
 * Checks what the game manager saves about the player's progress and what it reads back. The
 * saving methods take mode, course and result from the manager's public fields, so a test sets
 * those first, calls the method and then looks up the exact key in the settings store. Those keys
 * are the format of existing save data, which is why they are spelled out here. The training log
 * is different: it gets its values as arguments and goes to one plist file a month, which the
 * tests read back.
 */
#include "core/GameManager.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/data/SettingsStore.hpp"
#include "tests/support/CoreFixture.hpp"
#include "tests/support/FakeClock.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using testsupport::CoreTest;

eng::SettingsStore& store()
{
    return eng::SettingsStore::getInstance();
}

class ProgressTest : public CoreTest {};

TEST_F(ProgressTest, FirstReadOfAStarStringCreatesIt)
{
    // Even a plain read writes: the missing string is stored as 21 zeros, places 0 to 20, one
    // digit for each course.
    EXPECT_EQ(gm()->GetHyoka(1, 3), 0);
    EXPECT_EQ(store().getStringForKey("missionClear1_A"), std::string(21, '0'));
}

TEST_F(ProgressTest, StarKeysFollowModeAndRoundTime)
{
    // The mode picks the name and the round time the ending: 1 gives _90, 2 gives _60 and 3 gives
    // _30. Round time 0 adds nothing in mode 1 but _120 in mode 14. Modes 6 and 18 have no ending
    // at all, whatever the round time.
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
        // The course number is the place of its digit, counted from 0, so course 2 is the third
        // character.
        EXPECT_EQ(store().getStringForKey(c.key).substr(2, 1), "1") << c.key;
    }
}

// Course 30 does not fit into 21 digits, so the string grows to 46 and the digit goes to place 30.
// Saving 1 and then 0 over the 2 leaves the string unchanged, because only a better result is
// written.
TEST_F(ProgressTest, StarsGrowTheStringAndNeverGoDown)
{
    store().setStringForKey("trainingClear1_A", std::string(21, '0'));
    gm()->PlayMode = Mode_Training;
    gm()->CrsNum = 30;
    gm()->Hyoka = 2;
    gm()->Save_Hyoka();
    std::string s = store().getStringForKey("trainingClear1_A");
    ASSERT_EQ(s.size(), 46u);
    EXPECT_EQ(s[30], '2');
    EXPECT_EQ(gm()->GetHyoka(Mode_Training, 30), 2);

    gm()->Hyoka = 1;
    gm()->Save_Hyoka();
    gm()->Hyoka = 0;
    gm()->Save_Hyoka();
    EXPECT_EQ(store().getStringForKey("trainingClear1_A"), s);

    // A play with no stars on a fresh mode writes nothing at all.
    gm()->PlayMode = Mode_Street;
    // Hyoka is still 0 from the step above. Unlike a read, this save must not create the key.
    gm()->Save_Hyoka();
    EXPECT_FALSE(store().hasKey("streetClear1_A"));
}

TEST_F(ProgressTest, ACourseBeyondTheStringIsPaddedNotWrittenPastItsEnd)
{
    gm()->PlayMode = Mode_Training;
    gm()->CrsNum = 50;
    gm()->Hyoka = 3;
    gm()->Save_Hyoka();
    const std::string s = store().getStringForKey("trainingClear1_A");
    // Course 50 is beyond even the 46 digits, so the string gets exactly course + 1 characters,
    // with zeros in places 0 to 49.
    ASSERT_EQ(s.size(), 51u);
    EXPECT_EQ(s[50], '3');
    EXPECT_EQ(s.substr(0, 50), std::string(50, '0'));
}

// The result is the place reached, or 0 for none. A tie ranks behind the equal older time: with
// 41.5 and 50 stored, a second 41.5 takes place 2 and pushes 50 to place 3. Then 60 misses the
// list, and 30 takes place 1 and pushes 50 out.
TEST_F(ProgressTest, TimeAttackTopThreeWithTies)
{
    gm()->CrsNum = 4;
    store().setFloatForKey("timeAttackRecord4_1", 41.5f);
    EXPECT_EQ(gm()->SetNewRecord_TimeAttack(50.f), 2);
    EXPECT_EQ(gm()->SetNewRecord_TimeAttack(41.5f), 2);
    EXPECT_FLOAT_EQ(gm()->LoadTimeAttackRecord(1), 41.5f);
    EXPECT_FLOAT_EQ(gm()->LoadTimeAttackRecord(2), 41.5f);
    EXPECT_FLOAT_EQ(gm()->LoadTimeAttackRecord(3), 50.f);
    EXPECT_EQ(gm()->SetNewRecord_TimeAttack(60.f), 0);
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
    // 3 hits and 1 miss give 3 / 4 = 75 percent; 3 hits in 30 s give 6 a minute.
    EXPECT_FLOAT_EQ(gm()->Kekka_Accuracy(1), 75.f);
    EXPECT_FLOAT_EQ(gm()->Kekka_Speed(1), 6.f);
    // Ten more plays make eleven for ten slots. Slot 1 holds the newest, so it has 11 hits, and
    // slot 10 holds play 2.
    for (int play = 2; play <= 11; ++play) {
        gm()->HitCnt = play;
        gm()->MisCnt = 0;
        gm()->ClrTime = 60.f;
        gm()->Save_PunchRecord();
    }
    EXPECT_TRUE(gm()->Kekka_Zenkai_Ari());
    EXPECT_EQ(store().getIntegerForKey("missionClear1_hit_lv_2_1"), 11);
    EXPECT_EQ(store().getIntegerForKey("missionClear1_hit_lv_2_10"), 2); // the first play dropped out
    // This is the speed of the play before the newest: slot 2, with 10 hits in 60 s. It needs two
    // saved plays, so it was not available after the first.
    EXPECT_FLOAT_EQ(gm()->Kekka_ZenkaiSpeed(), 10.f);
    EXPECT_FLOAT_EQ(gm()->Kekka_Accuracy(0), 0.f);
    EXPECT_FLOAT_EQ(gm()->Kekka_Accuracy(11), 0.f);

    // With no hits and no misses the accuracy would be 0 / 0, so it has to be answered as 0.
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
    EXPECT_EQ(store().getIntegerForKey("Box_PlayCnt_1_3"), 1);
    EXPECT_EQ(store().getIntegerForKey("Box_LastPlayMode"), 1);
    EXPECT_EQ(store().getIntegerForKey("Box_LastPlayCrs_1"), 3);
    EXPECT_EQ(gm()->PlayedCnt(3), 1);
    EXPECT_EQ(gm()->LastPlay_Crs(), 3);
    gm()->Save_PagePos(2);
    EXPECT_EQ(gm()->Load_PagePos(), 2);
    gm()->PlayMode = Mode_Street;
    // The page is remembered separately for each mode: the 2 saved under Challenge does not show
    // up under Street, which starts at 0.
    EXPECT_EQ(gm()->Load_PagePos(), 0);
    EXPECT_TRUE(gm()->Is_News_Start());
    gm()->SetEnable_Menu_Started();
    EXPECT_FALSE(gm()->Is_News_Start());
    gm()->SaveLockInfo_HardMode(1, 5, true);
    // Saved under mode 1 and read under mode 3: the two share their lock. The label flag is kept
    // apart and stays false.
    EXPECT_TRUE(gm()->LoadLockInfo_HardMode(3, 5));
    EXPECT_FALSE(gm()->LoadLabelViewInfo_HardMode(1, 5));
}

// --- training log -----------------------------------------------------------

class TrainingLogTest : public CoreTest {
protected:
    eng::ValueMap readLog(const std::string& file)
    {
        return eng::FileUtils::getInstance().getValueMapFromFile(root + "/w/" + file);
    }
};

// The month counts from 0, so 02 in the stamp is March. Fields are padded to two digits, which
// keeps the stamps in time order when sorted as text.
TEST_F(TrainingLogTest, TimeStampCountsMonthsFromZero)
{
    auto* clock = testsupport::FakeClock::install();
    clock->setLocalTime({2025, 2, 4, 9, 5, 7});
    EXPECT_EQ(gm()->TimeStampStr(), "2025_02_04_09_05_07");
}

TEST_F(TrainingLogTest, PlaysOfADayAccumulateAndEarlierPlaysStay)
{
    gm()->SaveTrainingLog_1Play("2025_02_04_09_05_07", 2, 1, 1, 3, 2, 10, 8, 83.5f);
    gm()->SaveTrainingLog_1Play("2025_02_04_10_00_00", 2, 4, 1, 5, 1, 7, 6, 20.25f);
    gm()->SaveTrainingLog_1Play("2025_02_04_10_00_00", 2, 2, 1, 1, 3, 5, 5, 10.f);
    // From here on this name hides the fixture's folder path. The map must also outlive day, which
    // is a reference into it.
    const eng::ValueMap root = readLog("TrainingLog2025_02.plist");
    ASSERT_EQ(root.count("Log02_04"), 1u);
    const eng::ValueMap& day = root.at("Log02_04").asValueMap();
    EXPECT_EQ(day.at("TrainingCnt").asString(), "3");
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

// The plays are two seconds apart, but the stamp alone decides where they go, so the month change
// opens a second file.
TEST_F(TrainingLogTest, MonthBoundaryGoesToTwoFiles)
{
    gm()->SaveTrainingLog_1Play("2025_00_31_23_59_59", 2, 1, 1, 1, 0, 1, 0, 1.f);
    gm()->SaveTrainingLog_1Play("2025_01_01_00_00_01", 2, 1, 1, 1, 0, 1, 0, 1.f);
    EXPECT_EQ(readLog("TrainingLog2025_00.plist").count("Log00_31"), 1u);
    EXPECT_EQ(readLog("TrainingLog2025_01.plist").count("Log01_01"), 1u);
}

TEST_F(TrainingLogTest, AnUnreadableLogIsKeptAsideNotOverwritten)
{
    const std::string path = root + "/w/TrainingLog2025_02.plist";
    // The temporary stream closes at the end of this statement, so the broken text is on disk
    // before the save looks at the file.
    std::ofstream(path) << "<plist><dict><key>broken";
    gm()->SaveTrainingLog_1Play("2025_02_04_09_05_07", 2, 1, 1, 3, 2, 10, 8, 1.f);
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged-1"));
    // The count starts again at 1, since nothing is taken over from the damaged file.
    EXPECT_EQ(readLog("TrainingLog2025_02.plist").at("Log02_04").asValueMap().at("TrainingCnt").asString(), "1");
}

} // namespace
