// A seeded, dated match of each mode group played by the scripted player
// gives the same event log every time: its hash is fixed here. A change of
// the battle that is meant shows here as a new hash, to be stored below.
#include "tests/match/BotRun.hpp"

#include <cstdio>

using namespace bottest;

namespace {

struct Game {
    const char* group;
    int mode, course;
    const char* player;
    std::uint64_t hash;
};

// FNV-1a over the log up to the hand-over to the result screen (what the
// result screen does after it is not the battle's).
std::uint64_t hashUntilResult(const std::vector<std::string>& lines)
{
    std::uint64_t h = 1469598103934665603ull;
    for (const std::string& l : lines) {
        for (unsigned char ch : l + "\n") {
            h ^= ch;
            h *= 1099511628211ull;
        }
        if (l.find(" route result") != std::string::npos)
            break;
    }
    return h;
}

std::string hex(std::uint64_t h)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "0x%016llxull", static_cast<unsigned long long>(h));
    return buf;
}

class BotDeterminism : public BotRun, public ::testing::WithParamInterface<Game> {};

TEST_P(BotDeterminism, ASeededDatedMatchHasItsFixedEventLog)
{
    const Game g = GetParam();
    ASSERT_EQ(runBot(g.mode, g.course, g.player, 18000, 17), 0) << err();
    const std::vector<std::string> log = lines("events.txt");
    ASSERT_FALSE(events("events.txt", "route").empty()) << "the match did not end";
    EXPECT_EQ(hex(hashUntilResult(log)), hex(g.hash))
        << g.group << ": the event log changed; if the battle changed on purpose, store the new hash";
}

INSTANTIATE_TEST_SUITE_P(
    EveryGroup, BotDeterminism,
    ::testing::Values(Game{"challenge", 1, 2, "random:0.6", 0x9e5d64bc7f3a81abull},
                      Game{"nolimit", 6, 1, "random:0.7", 0xb6e55a5fa9113cf1ull},
                      Game{"training", 2, 2, "random:0.6", 0x0b98c8fff0c97652ull},
                      Game{"sparring", 14, 1, "random:0.6", 0x6414559f5458b1b2ull},
                      Game{"street", 5, 3, "random:0.6", 0xf1bb0f333e6486c0ull},
                      Game{"timeattack", 18, 1, "random:0.7", 0xbc93999fcd480af7ull}),
    [](const ::testing::TestParamInfo<Game>& info) { return std::string(info.param.group); });

// The same run twice is the same file byte for byte, result screen included.
class BotRepeat : public BotRun {};

TEST_F(BotRepeat, TheSameOptionsGiveTheSameEventLogAndSettings)
{
    ASSERT_EQ(runBot(3, 1, "random:0.5", 12000, 23), 0) << err();
    const std::string first = read("events.txt");
    const std::string firstSettings = read("writable/settings.plist");
    std::filesystem::remove_all(file("writable"));
    ASSERT_EQ(runBot(3, 1, "random:0.5", 12000, 23), 0) << err();
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(read("events.txt") == first) << "the event logs differ";
    EXPECT_TRUE(read("writable/settings.plist") == firstSettings) << "the settings differ";
    // Another seed plays another match.
    std::filesystem::remove_all(file("writable"));
    ASSERT_EQ(runBot(3, 1, "random:0.5", 12000, 24), 0) << err();
    EXPECT_FALSE(read("events.txt") == first);
}

} // namespace
