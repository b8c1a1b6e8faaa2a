// Every mode played to its end by the program's scripted player, headless from
// the battle route to the result route, and what the play stored: stars,
// history, records, play counts and the month's training log.
#include "tests/match/BotRun.hpp"

#include "core/GameManager.hpp"
#include "match/TaisenRules.hpp"

#include <cmath>

using namespace bottest;

namespace {

enum class End { Win, Clear, Lose, GameOver, Never, Any };
using TaisenRules::Group;
using TaisenRules::groupOf;

struct Play {
    int mode;
    int course;
    const char* player;
    End end; // Any: the random player's end follows its luck
    const char* delay = "0.5";
};

// The hit quota of the quota modes.
int quota(Group g) { return g == Group::Training ? 30 : g == Group::Sparring ? 35 : 40; }

// Stars by time: no-limit wins and time-attack clears.
int timeStars(double t) { return t < 90.0 ? 3 : t < 120.0 ? 2 : 1; }

constexpr double kRound = 30.0; // RoundTimeStatus 3

class BotMatch : public BotRun, public ::testing::WithParamInterface<Play> {
protected:
    // How the match ended, as heard: the win voice, the clear fanfare, or
    // the game-over sound after a knock-out voice (lose) or without one.
    End heardEnd() const
    {
        if (!sounds("zek__win.mp3").empty())
            return End::Win;
        if (!sounds("levelup.mp3").empty())
            return End::Clear;
        if (!sounds("gameover.mp3").empty())
            return sounds("zek__KO.mp3").empty() ? End::GameOver : End::Lose;
        return End::Never;
    }
};

TEST_P(BotMatch, PlaysToItsEndAndStoresWhatTheEndAllows)
{
    const Play p = GetParam();
    const Group group = groupOf(p.mode);
    const std::string prefix = GameManager::modeStr(p.mode);
    const std::string c = std::to_string(p.course);
    const bool ends = p.end != End::Never;
    ASSERT_EQ(runBot(p.mode, p.course, p.player, ends ? 18000 : 3600, 5, std::string("--bot-delay ") + p.delay), 0)
        << err();
    EXPECT_TRUE(cleanExit()) << err();

    const eng::ValueMap s = settings();
    ASSERT_FALSE(s.empty()) << "the settings file reads back";
    EXPECT_EQ(at(s, "Box_LastPlayMode").asInt(), p.mode);
    EXPECT_EQ(at(s, "Box_LastPlayCrs_" + std::to_string(p.mode)).asInt(), p.course);
    const std::vector<std::string> routes = events("events.txt", "route");
    const std::string playCount = "Box_PlayCnt_" + std::to_string(p.mode) + "_" + c;
    const std::string slot1 = "_lv_" + c + "_1";

    if (!ends) {
        // Still fighting: nothing of the match is stored yet.
        EXPECT_TRUE(routes.empty()) << routes.front();
        EXPECT_FALSE(has(s, playCount));
        EXPECT_FALSE(has(s, prefix + "_hit" + slot1));
        EXPECT_FALSE(has(s, "timeAttackRecord" + c + "_1"));
        EXPECT_FALSE(plist(kLogFile));
        EXPECT_TRUE(events("events.txt", "write").empty());
        return;
    }

    // One hand-over, to the result screen, with the music stopped.
    ASSERT_EQ(routes.size(), 1u) << ::testing::PrintToString(routes);
    EXPECT_EQ(routes[0].substr(routes[0].find(' ')), " route result");
    EXPECT_TRUE(musicStopped());
    const End end = heardEnd();
    if (p.end != End::Any) {
        EXPECT_EQ(int(end), int(p.end));
    }
    EXPECT_NE(end, End::Never);

    // History: slot 1 is this play; the rest were shifted in empty.
    const int hits = at(s, prefix + "_hit" + slot1).asInt();
    const int misses = at(s, prefix + "_mis" + slot1).asInt();
    const double clr = at(s, prefix + "_clr" + slot1).asDouble();
    ASSERT_TRUE(has(s, prefix + "_clr" + slot1));
    for (int slot = 2; slot <= 10; ++slot) {
        const std::string k = "_lv_" + c + "_" + std::to_string(slot);
        EXPECT_EQ(at(s, prefix + "_hit" + k).asInt(), 0) << slot;
        EXPECT_EQ(at(s, prefix + "_mis" + k).asInt(), 0) << slot;
        EXPECT_NEAR(at(s, prefix + "_clr" + k).asDouble(), 999.9, 1e-3) << slot;
    }
    const std::string who = std::string(p.player).substr(0, std::string(p.player).find(':'));
    if (who == "right") {
        EXPECT_GT(hits, 0);
        EXPECT_EQ(misses, 0);
    } else if (who == "wrong") {
        EXPECT_EQ(hits, 0);
        EXPECT_GT(misses, 0);
    } else if (who == "idle") {
        EXPECT_EQ(hits + misses, 0);
    } else {
        EXPECT_GT(hits, 0);
        EXPECT_GT(misses, 0);
    }
    // A wrong punch counts twice in sparring and time attack.
    if (group == Group::Sparring || group == Group::TimeAttack) {
        EXPECT_EQ(misses % 2, 0);
    }

    // The grade the end earns, and the clear time it stores.
    int stars = 0;
    const int rounds = int(sounds("zek_round1.mp3").size() + sounds("zek_round2.mp3").size() +
                           sounds("zek__final.mp3").size());
    switch (group) {
    case Group::Challenge:
        EXPECT_TRUE(end == End::Win || end == End::Lose || end == End::GameOver);
        EXPECT_GE(rounds, 1);
        EXPECT_LE(rounds, 3);
        if (end == End::GameOver) {
            EXPECT_EQ(rounds, 3);
            EXPECT_NEAR(clr, 3 * kRound, 1e-3); // three whole rounds
        } else {
            EXPECT_GT(clr, kRound * (rounds - 1) - 1e-3);
            EXPECT_LE(clr, kRound * rounds + 1e-3);
        }
        if (end == End::Win)
            stars = rounds == 1 ? 3 : rounds == 2 ? 2 : hits >= 200 ? 3 : hits >= 100 ? 2 : 1;
        break;
    case Group::NoLimit:
        EXPECT_TRUE(end == End::Win || end == End::Lose);
        EXPECT_EQ(rounds, 0);
        EXPECT_LT(clr, 999.9);
        if (end == End::Win)
            stars = timeStars(clr);
        break;
    case Group::Training: case Group::Sparring: case Group::Street:
        // The round runs out: the quota decides.
        EXPECT_EQ(end == End::Clear, hits >= quota(group));
        EXPECT_TRUE(end == End::Clear || end == End::GameOver);
        EXPECT_NEAR(clr, kRound, 1e-3);
        if (end == End::Clear)
            stars = hits >= quota(group) + 20 ? 3 : hits >= quota(group) + 10 ? 2 : 1;
        break;
    case Group::TimeAttack:
        EXPECT_EQ(end, End::Clear);
        stars = timeStars(clr);
        // Each wrong punch costs 5 s of the graded time.
        EXPECT_GE(clr, 2.5 * misses - 1e-3);
        // A first record takes rank 1 of the course's three.
        EXPECT_NEAR(at(s, "timeAttackRecord" + c + "_1").asDouble(), clr, 1e-3);
        EXPECT_EQ(at(s, "timeAttackRecord" + c + "_2").asDouble(), 0.0);
        EXPECT_EQ(at(s, "timeAttackRecord" + c + "_3").asDouble(), 0.0);
        break;
    case Group::None:
        ADD_FAILURE() << "not a battle mode";
        break;
    }

    // Stars: only a play that earned some writes the mode's string, one
    // character per course, padded to the mode's length.
    const bool timed = p.mode != 6 && p.mode != 7 && p.mode != 8 && p.mode != 18;
    const std::string starKey = prefix + "_A" + (timed ? "_30" : "");
    if (stars == 0) {
        EXPECT_FALSE(has(s, starKey));
    } else {
        const std::size_t length = p.mode == 2 ? 46 : p.mode == 4 ? 22 : 21;
        std::string want(length, '0');
        want[std::size_t(p.course)] = char('0' + stars);
        EXPECT_EQ(at(s, starKey).asString(), want);
    }
    EXPECT_EQ(at(s, playCount).asInt(), 1);

    // The month's training log, read back: one play today with this play's figures.
    const std::vector<std::string> writes = events("events.txt", "write");
    ASSERT_EQ(writes.size(), 1u) << ::testing::PrintToString(writes);
    const auto log = plist(kLogFile);
    ASSERT_TRUE(log);
    const eng::ValueMap day = at(log->asValueMap(), kLogDay).asValueMap();
    EXPECT_EQ(at(day, "TrainingCnt").asString(), "1");
    EXPECT_EQ(at(day, "TrainingDate_1").asString(), kStamp);
    EXPECT_EQ(at(day, "Game_1").asString(), "2");
    EXPECT_EQ(at(day, "PlayMenu_1").asString(), "1");
    EXPECT_EQ(at(day, "PlayMode_1").asString(), std::to_string(p.mode));
    EXPECT_EQ(at(day, "PlayCrs_1").asString(), c);
    EXPECT_EQ(at(day, "Hyoka_1").asString(), std::to_string(stars));
    const int asked = std::stoi(at(day, "SyutudaiCnt_1").asString());
    const int clean = std::stoi(at(day, "SeikaiCnt_1").asString());
    EXPECT_GE(asked, 1);
    if (who == "right") {
        EXPECT_GE(clean, asked - rounds - 1); // a round's last question may be cut off by the clock
    } else if (who != "random") {
        EXPECT_EQ(clean, 0);
    }
    EXPECT_LE(clean, asked);
    // The play time runs from the start to the end step that writes the log.
    const std::string timeSec = at(day, "TimeSec_1").asString();
    EXPECT_EQ(timeSec.size() - timeSec.find('.'), 7u) << timeSec; // six decimals
    EXPECT_NEAR(std::stod(timeSec), when(writes[0]), 0.05);
    EXPECT_EQ(at(day, "TrainingTimeSec").asString(), timeSec);
    EXPECT_LT(when(writes[0]), when(routes[0]));
}

std::string name(const ::testing::TestParamInfo<Play>& info)
{
    std::string who = info.param.player;
    if (who.rfind("random", 0) == 0)
        who = "random";
    return "mode" + std::to_string(info.param.mode) + "_course" + std::to_string(info.param.course) + "_" + who;
}

// Every mode with the right player; each group with the other three too.
INSTANTIATE_TEST_SUITE_P(
    EveryMode, BotMatch,
    ::testing::Values(
        // challenge
        Play{1, 1, "right", End::Win}, Play{3, 2, "right", End::Win}, Play{21, 3, "right", End::Win, "0.4"},
        Play{1, 4, "wrong", End::Lose}, Play{21, 1, "wrong", End::Lose}, Play{3, 5, "idle", End::GameOver},
        Play{1, 2, "random:0.6", End::Any},
        // no-limit
        Play{6, 1, "right", End::Win}, Play{7, 4, "right", End::Win}, Play{7, 2, "wrong", End::Lose},
        Play{6, 3, "idle", End::Never}, Play{6, 5, "random:0.6", End::Any},
        // training
        Play{2, 1, "right", End::Clear}, Play{2, 7, "wrong", End::GameOver}, Play{2, 3, "idle", End::GameOver},
        Play{2, 12, "random:0.5", End::Any},
        // sparring
        Play{4, 1, "right", End::Clear}, Play{14, 3, "right", End::Clear}, Play{14, 2, "wrong", End::GameOver},
        Play{4, 5, "idle", End::GameOver}, Play{14, 4, "random:0.5", End::Any},
        // street
        Play{5, 2, "right", End::Clear}, Play{15, 1, "right", End::Clear}, Play{5, 4, "wrong", End::GameOver},
        Play{15, 3, "idle", End::GameOver}, Play{15, 5, "random:0.5", End::Any},
        // time attack: only right punches destroy robots
        Play{8, 1, "right", End::Clear}, Play{18, 3, "right", End::Clear}, Play{18, 2, "wrong", End::Never},
        Play{8, 4, "idle", End::Never}, Play{8, 13, "random:0.5", End::Any}),
    name);

} // namespace
