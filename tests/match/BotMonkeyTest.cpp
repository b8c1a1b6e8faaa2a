// A monkey in the battle: 20,000 random taps and back-key presses over
// battles of every mode group (seeded), with no crash, no sanitizer report,
// and stored files that always read back.
#include "tests/match/BotRun.hpp"

#include <cstdio>
#include <filesystem>
#include <random>

using namespace bottest;

namespace {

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
    auto uniform = [&r](double lo, double hi) { return lo + (hi - lo) * double(r() >> 8) / 16777216.0; };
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

class BotMonkey : public BotRun, public ::testing::WithParamInterface<Cage> {};

TEST_P(BotMonkey, RandomTapsAndBackKeysNeverBreakTheGameOrItsFiles)
{
    const Cage c = GetParam();
    const int code = run("--headless --start battle:" + std::to_string(c.mode) + ":" + std::to_string(c.course) +
                         " --seed " + std::to_string(c.seed) + " --date " + kDate +
                         " --set RoundTimeStatus=3 --event-log events.txt --frames " +
                         std::to_string(long(kSeconds * 60.0) + 60) + monkeyArgs(c.seed));
    ASSERT_EQ(code, 0) << err();
    EXPECT_TRUE(cleanExit()) << err();
    // The monkey did box: swings of answered and free punches.
    EXPECT_GT(sounds("punch-swing1.mp3").size(), 50u);
    // Every file the game stored reads back as a property list.
    const eng::ValueMap s = settings();
    EXPECT_FALSE(s.empty()) << "settings.plist";
    for (const auto& entry : std::filesystem::directory_iterator(file("writable"))) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".plist") {
            const auto v = plist(name);
            ASSERT_TRUE(v) << name;
            EXPECT_EQ(v->getType(), eng::Value::Type::Map) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGroup, BotMonkey,
                         ::testing::Values(Cage{"challenge", 1, 3, 101}, Cage{"nolimit", 7, 2, 102},
                                           Cage{"training", 2, 4, 103}, Cage{"sparring", 4, 2, 104},
                                           Cage{"street", 15, 3, 105}, Cage{"timeattack", 8, 2, 106}),
                         [](const ::testing::TestParamInfo<Cage>& info) { return std::string(info.param.group); });

} // namespace
