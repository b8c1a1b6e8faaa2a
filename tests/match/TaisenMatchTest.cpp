// Whole matches of every mode group, played in-process frame by frame.
#include "tests/match/TaisenFixture.hpp"

#include "fighters/GaugeSprite.hpp"
#include "fighters/RivalSprite.hpp"
#include "match/TaisenRules.hpp"

using namespace taisentest;

namespace {

struct Play {
    int mode;
    int course;
    Player player;
    int end; // the end step the play must reach; 0: any, checked against the rules
};

std::string name(const Play& p)
{
    const char* who[] = {"right", "wrong", "idle", "random"};
    return "mode" + std::to_string(p.mode) + "_course" + std::to_string(p.course) + "_" + who[int(p.player)];
}

} // namespace

class WholeMatch : public BattleTest, public ::testing::WithParamInterface<Play> {};

// What a finished match stored, checked against the rules for how it ended.
TEST_P(WholeMatch, PlaysToTheResultScreenAndStoresWhatItsEndAllows)
{
    const Play p = GetParam();
    player = p.player;
    start(p.mode, p.course, RoundTime_60);
    ASSERT_TRUE(playToEnd()) << "steps: " << ::testing::PrintToString(steps);
    GameManager* g = gm();

    const int end = endStep();
    if (p.end)
        EXPECT_EQ(end, p.end) << ::testing::PrintToString(steps);
    else
        EXPECT_TRUE(end == 180 || end == 190 || end == 200 || end == 210) << ::testing::PrintToString(steps);
    EXPECT_EQ(steps.back(), 220);
    EXPECT_EQ(routes, std::vector<Route>{Route::Result});
    EXPECT_TRUE(musicStopped());
    EXPECT_TRUE(errors.empty()) << errors.front();

    // Stars: only a win or a clear stores them, and the stored grade is the rule's.
    const bool won = end == 190 || end == 200;
    EXPECT_EQ(g->GetHyoka(p.mode, p.course), won ? g->Hyoka : 0);
    if (won)
        EXPECT_GE(g->Hyoka, 1);
    else
        EXPECT_EQ(g->Hyoka, 0);
    const TaisenRules::Group group = TaisenRules::groupOf(p.mode);
    if (TaisenRules::isQuotaMode(p.mode)) {
        EXPECT_EQ(g->Hyoka, TaisenRules::quotaGrade(g->HitCnt, g->Norma));
        EXPECT_FLOAT_EQ(g->ClrTime, 60.f);
    }
    if (group == TaisenRules::Group::TimeAttack) {
        EXPECT_EQ(g->ClearCnt, 10);
        EXPECT_FLOAT_EQ(g->LoadTimeAttackRecord(1), g->ClrTime);
        EXPECT_EQ(g->NewRecordRank, 1);
    }
    const TaisenGame* b = battle();
    if (group == TaisenRules::Group::Challenge) {
        // Whole rounds before the last one, then the part of it used.
        if (end == 210) {
            EXPECT_FLOAT_EQ(g->ClrTime, 180.f);
        } else {
            EXPECT_FLOAT_EQ(g->ClrTime, 60.f * float(b->RoundCnt - 1) + float(600 - b->RoundClock) / 10.f);
        }
        if (end == 190) {
            EXPECT_EQ(g->Hyoka, TaisenRules::challengeGrade(b->RoundCnt, g->HitCnt));
        }
        EXPECT_EQ(count(20), b->RoundCnt);
    }
    if (group == TaisenRules::Group::NoLimit) {
        EXPECT_FLOAT_EQ(g->ClrTime, float(b->RoundClock) / 10.f);
        if (end == 190) {
            EXPECT_EQ(g->Hyoka, TaisenRules::timeGrade(b->RoundClock));
        }
    }
    // Each knock-down is counted, and each count ends in a stand-up or the knock-out.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i] != 110)
            continue;
        std::size_t j = i + 1;
        while (j < steps.size() && steps[j] != 160 && steps[j] != 170 && steps[j] != 140 && steps[j] != 100)
            ++j;
        EXPECT_LT(j, steps.size()) << "a count without its end: " << ::testing::PrintToString(steps);
    }
    // Every question asked is in the log, and only cleared ones without a miss count as right.
    EXPECT_EQ(b->SyutudaiCnt, g->MondaiKaitoLog_MondaiCnt());
    EXPECT_LE(b->SeikaiCnt, g->ClearCnt);
    if (p.player == Player::Right) {
        EXPECT_EQ(b->SeikaiCnt, g->ClearCnt);
    }

    // History, play count and the day's log entry.
    EXPECT_EQ(history("hit"), g->HitCnt);
    EXPECT_EQ(history("mis"), g->MisCnt);
    EXPECT_EQ(g->PlayedCnt(p.course), 1);
    const eng::ValueMap day = trainingLogDay();
    EXPECT_EQ(text(day, "TrainingCnt"), "1");
    EXPECT_EQ(text(day, "PlayMode_1"), std::to_string(p.mode));
    EXPECT_EQ(text(day, "PlayCrs_1"), std::to_string(p.course));
    EXPECT_EQ(text(day, "Hyoka_1"), std::to_string(g->Hyoka));
    EXPECT_EQ(text(day, "Game_1"), "2");
    EXPECT_EQ(text(day, "PlayMenu_1"), "1");
    EXPECT_EQ(text(day, "TrainingDate_1"), "2026_11_27_20_30_00");
    EXPECT_EQ(text(day, "SyutudaiCnt_1"), std::to_string(g->MondaiKaitoLog_MondaiCnt()));
    EXPECT_GT(std::stof(text(day, "TimeSec_1")), 0.f);
}

INSTANTIATE_TEST_SUITE_P(
    EveryModeGroup, WholeMatch,
    ::testing::Values(Play{1, 1, Player::Right, 190}, Play{3, 2, Player::Right, 190}, Play{21, 3, Player::Right, 190},
                      Play{6, 4, Player::Right, 190}, Play{7, 5, Player::Right, 190}, Play{2, 1, Player::Right, 200},
                      Play{4, 1, Player::Right, 200}, Play{14, 7, Player::Right, 200}, Play{5, 1, Player::Right, 200},
                      Play{15, 6, Player::Right, 200}, Play{8, 1, Player::Right, 200}, Play{18, 12, Player::Right, 200},
                      Play{1, 2, Player::Idle, 210}, Play{2, 3, Player::Idle, 210}, Play{4, 2, Player::Idle, 210},
                      Play{5, 2, Player::Idle, 210}, Play{1, 3, Player::Wrong, 180}, Play{6, 1, Player::Wrong, 180},
                      Play{21, 1, Player::Wrong, 180}, Play{14, 1, Player::Wrong, 210}, Play{2, 1, Player::Wrong, 210},
                      Play{15, 2, Player::Wrong, 210}, Play{1, 7, Player::Random, 0}, Play{7, 8, Player::Random, 0},
                      Play{2, 5, Player::Random, 0}, Play{14, 3, Player::Random, 0}, Play{5, 4, Player::Random, 0},
                      Play{18, 9, Player::Random, 200}),
    [](const ::testing::TestParamInfo<Play>& info) { return name(info.param); });
