// Monkeys: seeded random taps and back-key presses, with no crash, no
// sanitizer report and stored files that always read back. One boxes in
// battles of every mode group (20,000 events); the other starts from every
// route, with a full ten-play history, play counts at the limit and a full
// time-attack top three stored, and taps anywhere.
//
// DORV_MONKEY_ROUNDS=N plays every run with N seeds instead of one (the long
// run of the README).
#include "core/GameManager.hpp"
#include "tests/match/BotRun.hpp"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>

using namespace bottest;

namespace {

int rounds()
{
    const char* v = std::getenv("DORV_MONKEY_ROUNDS");
    return v ? std::max(1, std::atoi(v)) : 1;
}

class Monkey : public BotRun {
protected:
    // Plays every run of a test with its own seed, `rounds()` times.
    template <class Run>
    void forEachRound(std::uint32_t seed, Run&& one)
    {
        for (int r = 0; r < rounds() && !HasFatalFailure(); ++r) {
            SCOPED_TRACE("seed " + std::to_string(seed + 7919u * std::uint32_t(r)));
            clearWritable();
            one(seed + 7919u * std::uint32_t(r));
        }
    }
    void expectCleanRunAndReadableFiles(int code)
    {
        ASSERT_EQ(code, 0) << err();
        EXPECT_TRUE(cleanExit()) << err();
        EXPECT_FALSE(settings().empty()) << "settings.plist";
        for (const auto& entry : std::filesystem::directory_iterator(file("writable"))) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() == ".plist") {
                const auto v = plist(name);
                ASSERT_TRUE(v) << name;
                EXPECT_EQ(v->getType(), eng::Value::Type::Map) << name;
            }
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
        }
    }
};

double uniformIn(std::mt19937& r, double lo, double hi)
{
    return lo + (hi - lo) * double(r() >> 8) / 16777216.0;
}

// --- in the battle ---------------------------------------------------------------

struct Cage {
    const char* group;
    int mode, course;
    std::uint32_t seed;
};

constexpr int kEventsPerRun = 3334; // six runs: 20,004 in all
constexpr double kSeconds = 90.0;
constexpr double kQuitFrom = 80.0; // the quit button only from here, so the battle is kept

// Taps mostly where the gloves, the opponent and the corner second are, some
// anywhere, a few on the quit button near the end; one event in twenty is
// the back key.
std::string monkeyArgs(std::uint32_t seed)
{
    std::mt19937 r(seed);
    auto uniform = [&r](double lo, double hi) { return uniformIn(r, lo, hi); };
    std::string args;
    char buf[64];
    for (int i = 0; i < kEventsPerRun; ++i) {
        const double t = uniform(0.0, kSeconds);
        const unsigned kind = r() % 100;
        if (kind < 5) {
            std::snprintf(buf, sizeof buf, " --back-at %.3f", t);
        } else {
            double x = uniform(0.0, 640.0), y = uniform(0.0, 1136.0);
            if (kind < 60) { // the gloves' rows
                y = uniform(150.0, 520.0);
            } else if (kind < 80) { // the opponent and the corner second
                x = uniform(140.0, 640.0);
                y = uniform(330.0, 800.0);
            } else if (kind < 81 && t >= kQuitFrom) { // the quit button
                x = uniform(35.0, 160.0);
                y = uniform(950.0, 1015.0);
            }
            if (t < kQuitFrom && x < 170.0 && y > 940.0 && y < 1025.0) // not yet
                y -= 150.0;
            std::snprintf(buf, sizeof buf, " --tap %.3f:%.1f,%.1f", t, x, y);
        }
        args += buf;
    }
    return args;
}

class BotMonkey : public Monkey, public ::testing::WithParamInterface<Cage> {};

TEST_P(BotMonkey, RandomTapsAndBackKeysNeverBreakTheGameOrItsFiles)
{
    const Cage c = GetParam();
    forEachRound(c.seed, [&](std::uint32_t seed) {
        const int code = run("--headless --start battle:" + std::to_string(c.mode) + ":" +
                             std::to_string(c.course) + " --seed " + std::to_string(seed) + " --date " + kDate +
                             " --set RoundTimeStatus=3 --event-log events.txt --frames " +
                             std::to_string(long(kSeconds * 60.0) + 60) + monkeyArgs(seed));
        expectCleanRunAndReadableFiles(code);
        // The monkey did box: swings of answered and free punches.
        EXPECT_GT(sounds("punch-swing1.mp3").size(), 50u);
    });
}

INSTANTIATE_TEST_SUITE_P(EveryGroup, BotMonkey,
                         ::testing::Values(Cage{"challenge", 1, 3, 101}, Cage{"nolimit", 7, 2, 102},
                                           Cage{"training", 2, 4, 103}, Cage{"sparring", 4, 2, 104},
                                           Cage{"street", 15, 3, 105}, Cage{"timeattack", 8, 2, 106}),
                         [](const ::testing::TestParamInfo<Cage>& info) { return std::string(info.param.group); });

// --- from every route ------------------------------------------------------------

struct Start {
    const char* name;
    const char* route; // --start
    int mode, course;  // whose history is seeded (0: none)
    const char* extra;
};

constexpr int kRouteEvents = 700;
constexpr double kRouteSeconds = 40.0;

// Ten plays of the course, its play count one short of the limit (a match
// crosses it), a full top three and every course's stars.
std::string fullHistory(int mode, int course)
{
    std::string args;
    const std::string prefix = GameManager::modeStr(mode);
    const std::string c = std::to_string(course);
    for (int s = 1; s <= 10; ++s) {
        const std::string tail = "_lv_" + c + "_" + std::to_string(s);
        args += " --set " + prefix + "_hit" + tail + "=" + std::to_string(INT_MAX - s);
        args += " --set " + prefix + "_mis" + tail + "=" + std::to_string(s % 3 == 0 ? INT_MAX : s);
        args += " --set " + prefix + "_clr" + tail + "=" + std::to_string(10 * s) + ".5";
    }
    args += " --set Box_PlayCnt_" + std::to_string(mode) + "_" + c + "=" + std::to_string(INT_MAX - 1);
    for (int rank = 1; rank <= 3; ++rank)
        args += " --set timeAttackRecord" + c + "_" + std::to_string(rank) + "=" + std::to_string(20 * rank) + ".25";
    if (!prefix.empty())
        args += " --set " + prefix + "_A_30=" + std::string(45, '3');
    return args;
}

// Taps anywhere on the design area, one event in twelve the back key.
std::string anywhereArgs(std::uint32_t seed)
{
    std::mt19937 r(seed);
    std::string args;
    char buf[64];
    for (int i = 0; i < kRouteEvents; ++i) {
        const double t = uniformIn(r, 0.0, kRouteSeconds);
        if (r() % 12 == 0)
            std::snprintf(buf, sizeof buf, " --back-at %.3f", t);
        else
            std::snprintf(buf, sizeof buf, " --tap %.3f:%.1f,%.1f", t, uniformIn(r, 0.0, 640.0),
                          uniformIn(r, 0.0, 1136.0));
        args += buf;
    }
    return args;
}

class RouteMonkey : public Monkey, public ::testing::WithParamInterface<Start> {};

TEST_P(RouteMonkey, RandomTapsFromAnyScreenWithFullHistoriesNeverBreakTheGameOrItsFiles)
{
    const Start s = GetParam();
    forEachRound(std::uint32_t(std::hash<std::string>{}(s.name) & 0xffff), [&](std::uint32_t seed) {
        const int code = run(std::string("--headless --start ") + s.route + " " + s.extra + " --seed " +
                             std::to_string(seed) + " --date " + kDate + " --set RoundTimeStatus=3" +
                             (s.mode ? fullHistory(s.mode, s.course) : std::string()) +
                             " --event-log events.txt --frames " + std::to_string(long(kRouteSeconds * 60.0) + 60) +
                             anywhereArgs(seed));
        expectCleanRunAndReadableFiles(code);
        // A played course's count stays at the limit, never wraps.
        if (s.mode) {
            const eng::ValueMap st = settings();
            const std::string key = "Box_PlayCnt_" + std::to_string(s.mode) + "_" + std::to_string(s.course);
            if (has(st, key)) {
                EXPECT_GE(at(st, key).asInt(), INT_MAX - 1) << key;
            }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(
    EveryRoute, RouteMonkey,
    ::testing::Values(Start{"title", "title", 1, 3, ""}, Start{"menu_challenge", "menu:1", 1, 3, ""},
                      Start{"menu_training", "menu:2", 2, 4, ""}, Start{"menu_sparring", "menu:4", 4, 2, ""},
                      Start{"menu_street", "menu:5", 5, 3, ""}, Start{"menu_timeattack", "menu:8", 8, 2, ""},
                      Start{"goal", "goal:1:3", 1, 3, ""}, Start{"explain", "explain:2:4", 2, 4, ""},
                      Start{"battle", "battle:4:2", 4, 2, ""},
                      Start{"result", "result:1:3", 1, 3, "--result-play 3:20:5:60:0:1-1,2-5,2-2"},
                      Start{"result_timeattack", "result:8:2", 8, 2, "--result-play 2:30:2:45.5:1"},
                      Start{"list", "list:4:2", 4, 2, ""}, Start{"dictionary", "dictionary", 0, 0, ""},
                      Start{"apps", "apps", 0, 0, ""}, Start{"slides", "slides", 0, 0, ""},
                      Start{"stickers", "stickers", 0, 0, ""}, Start{"privacy", "privacy", 0, 0, ""}),
    [](const ::testing::TestParamInfo<Start>& info) { return std::string(info.param.name); });

} // namespace
