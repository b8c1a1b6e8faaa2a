// The battle of each mode group in the desktop program: the stage at round
// start, mid-question, at a knock-down (or fly-off, explosion, hit) and at
// the end banner, with every picture it asks for found.
#include <SDL.h>
#include <SDL_image.h>

#include "tests/support/ProgramRun.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Distinct colours of a PNG (0 when it cannot be read), counted on a grid.
int colours(const std::string& path)
{
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw)
        return 0;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    std::set<std::uint32_t> seen;
    for (int y = 0; y < s->h; y += 4)
        for (int x = 0; x < s->w; x += 4) {
            const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            seen.insert(std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
        }
    SDL_FreeSurface(s);
    return int(seen.size());
}

struct Group {
    const char* name;
    int mode, course;
    const char* moment; // a sound at the knock-down, fly-off, explosion or hit
    float after;        // seconds after that sound when the screenshot is taken
};

} // namespace

class BattleProgram : public ProgramRun, public ::testing::WithParamInterface<Group> {
protected:
    // Seconds of the first event line naming `what`, or -1.
    float timeOf(const std::string& log, const std::string& what) const
    {
        for (const std::string& l : lines(log))
            if (l.find(what) != std::string::npos)
                return std::stof(l);
        return -1.f;
    }
};

TEST_P(BattleProgram, StageShotsAreDrawnAndEveryPictureIsFound)
{
    const Group g = GetParam();
    const std::string base = "--headless --seed 7 --date 2026-12-27T20:00:00 --bot right --start battle:" +
                             std::to_string(g.mode) + ":" + std::to_string(g.course) + " --set RoundTimeStatus=2";
    // First the play itself, to find its moments; the same options give the same run.
    ASSERT_EQ(run(base + " --event-log ev.txt --frames 24000"), 0) << err();
    const float moment = timeOf("ev.txt", g.moment);
    const float end = std::max(timeOf("ev.txt", "levelup.mp3"), timeOf("ev.txt", "gameover.mp3"));
    ASSERT_GT(moment, 0.f) << read("ev.txt");
    ASSERT_GT(end, 0.f) << read("ev.txt");
    EXPECT_GT(timeOf("ev.txt", "route result"), end);

    std::ostringstream shots;
    shots << " --screenshot-at 2.5:start.png --screenshot-at 9:mid.png --screenshot-at " << moment + g.after
          << ":moment.png --screenshot-at " << end + 0.6f << ":end.png";
    const int frames = int((end + 1.f) * 60.f);
    ASSERT_EQ(run(base + shots.str() + " --log-resources res.txt --frames " + std::to_string(frames)), 0) << err();
    for (const char* shot : {"start.png", "mid.png", "moment.png", "end.png"})
        EXPECT_GT(colours(file(shot)), 40) << shot;
    std::vector<std::string> missing;
    for (const std::string& l : lines("res.txt"))
        if (l.find("missing") != std::string::npos)
            missing.push_back(l);
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
    EXPECT_EQ(err().find("TaisenGame"), std::string::npos) << err();
}

INSTANTIATE_TEST_SUITE_P(EveryModeGroup, BattleProgram,
                         ::testing::Values(Group{"challenge", 1, 1, "zek__one.mp3", -1.5f},
                                           Group{"nolimit", 7, 2, "zek__one.mp3", -1.5f},
                                           Group{"training", 2, 3, "bakuha.mp3", 0.2f},
                                           Group{"sparring", 4, 2, "punch-high", 0.1f},
                                           Group{"street", 15, 3, "punch-high", 0.1f},
                                           Group{"timeattack", 8, 4, "explosion09", 0.1f}),
                         [](const ::testing::TestParamInfo<Group>& info) { return std::string(info.param.name); });
