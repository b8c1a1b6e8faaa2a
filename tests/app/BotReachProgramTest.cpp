// The scripted player punches only what a player could: its first punch of a
// match lands on a glove at rest inside the window, with the question board
// readable, and its delay counts from the moment both became true. Read from
// tree dumps of the program, just before the punch and just after it.
#include "tests/match/BotRun.hpp"
#include "tests/support/TreeDump.hpp"

#include <cmath>
#include <cstdio>

using namespace bottest;
using testsupport::DumpNode;
using testsupport::DumpReader;

namespace {

constexpr int kFps = 60;
constexpr float kWidth = 640.f, kHeight = 1136.f;

struct Course {
    const char* group;
    int mode, course;
};

class BotReach : public BotRun, public ::testing::WithParamInterface<Course> {
protected:
    // A dump time that the program reaches at exactly frame k.
    static std::string frameTime(long k)
    {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.6f", double(k) / kFps - 1e-4);
        return buf;
    }
    static const DumpNode* glove(const DumpNode& root, int i)
    {
        return root.find([i](const DumpNode& n) { return n.tag == 302 + i && n.cls == "PunchSprite"; });
    }
    static bool sameBox(const DumpNode& a, const DumpNode& b)
    {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    }
};

TEST_P(BotReach, TheFirstPunchHitsAGloveAtRestInTheWindowUnderAReadableBoard)
{
    const Course c = GetParam();
    ASSERT_EQ(runBot(c.mode, c.course, "right", 900), 0) << err();
    // The swing sounds in the frame of the punch.
    double punchAt = -1.0;
    for (const std::string& l : events("events.txt", "play"))
        if (l.find(" punch-swing") != std::string::npos) {
            punchAt = when(l);
            break;
        }
    ASSERT_GE(punchAt, 0.0) << "no punch in 15 s";
    const long k = std::lround(punchAt * kFps);

    // The same run again (same seed and date), with the tree before the
    // punch, a delay before it, one frame earlier and three frames after it.
    const long delay = kFps / 2; // the default 0.5 s
    ASSERT_EQ(runBot(c.mode, c.course, "right", k + 10, 5,
                     "--dump-tree-at " + frameTime(k) + ":at.json --dump-tree-at " + frameTime(k + 3) +
                         ":after.json --dump-tree-at " + frameTime(k - delay) + ":ready.json --dump-tree-at " +
                         frameTime(k - delay - 1) + ":before.json"),
              0)
        << err();
    const auto at = DumpReader::fromFile(file("at.json"));
    const auto after = DumpReader::fromFile(file("after.json"));
    const auto ready = DumpReader::fromFile(file("ready.json"));
    const auto before = DumpReader::fromFile(file("before.json"));
    ASSERT_TRUE(at && after && ready && before);

    // The punched glove is the one that has left its place three frames on:
    // the others move only with the stage, which shakes at a right punch.
    float dx[4], dy[4];
    for (int i = 0; i < 4; ++i) {
        const DumpNode* g = glove(*at, i);
        const DumpNode* later = glove(*after, i);
        ASSERT_TRUE(g && later) << "glove " << i;
        dx[i] = later->x - g->x;
        dy[i] = later->y - g->y;
    }
    int punched = -1;
    for (int i = 0; i < 4; ++i) {
        int alike = 0;
        for (int j = 0; j < 4; ++j)
            alike += j != i && std::fabs(dx[j] - dx[i]) < 0.5f && std::fabs(dy[j] - dy[i]) < 0.5f;
        if (alike == 0) {
            EXPECT_EQ(punched, -1) << "two gloves flew";
            punched = i;
        }
    }
    ASSERT_NE(punched, -1) << "no glove flew";
    const DumpNode& g = *glove(*at, punched);
    EXPECT_GE(g.x, 0.f);
    EXPECT_GE(g.y, 0.f);
    EXPECT_LE(g.x + g.w, kWidth);
    EXPECT_LE(g.y + g.h, kHeight);
    const DumpNode* board = at->find([](const DumpNode& n) { return n.tag == 215 && n.cls == "MondaiSprite"; });
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->opacity, 255);

    // Ready (glove in place, board opaque) for exactly the delay: one frame
    // earlier the glove was still moving or the board still fading in.
    const DumpNode* then = glove(*ready, punched);
    const DumpNode* boardThen =
        ready->find([](const DumpNode& n) { return n.tag == 215 && n.cls == "MondaiSprite"; });
    ASSERT_TRUE(then && boardThen);
    EXPECT_TRUE(sameBox(*then, g));
    EXPECT_EQ(boardThen->opacity, 255);
    const DumpNode* earlier = glove(*before, punched);
    const DumpNode* boardEarlier =
        before->find([](const DumpNode& n) { return n.tag == 215 && n.cls == "MondaiSprite"; });
    ASSERT_TRUE(earlier && boardEarlier);
    EXPECT_TRUE(!sameBox(*earlier, g) || boardEarlier->opacity < 255);
}

INSTANTIATE_TEST_SUITE_P(EveryGroup, BotReach,
                         ::testing::Values(Course{"challenge", 1, 1}, Course{"spelling", 3, 2},
                                           Course{"nolimit", 6, 1}, Course{"training", 2, 1},
                                           Course{"sparring", 4, 1}, Course{"street", 15, 1},
                                           Course{"timeattack", 18, 1}),
                         [](const ::testing::TestParamInfo<Course>& info) { return std::string(info.param.group); });

} // namespace
