/*
 * Checks the --stage option, first through the parser alone and then by running the whole program
 * on the fighters stage. The long run is judged from outside, by its exit code, its error text and
 * the size of its screenshots.
 */
#include "DesktopOptions.hpp"

#include "tests/support/ProgramRun.hpp"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

TEST(FightersStageOption, StageIsNamed)
{
    std::string error;
    const char* good[] = {"dorv_runel", "--stage", "fighters"};
    auto o = DesktopOptions::parse(3, good, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->stage, "fighters");

    const char* bad[] = {"dorv_runel", "--stage", "menus"};
    EXPECT_FALSE(DesktopOptions::parse(3, bad, error));
    EXPECT_NE(error.find("--stage menus"), std::string::npos) << error;
    // The count passed is 2, so the option is last and has no value.
    const char* none[] = {"dorv_runel", "--stage"};
    EXPECT_FALSE(DesktopOptions::parse(2, none, error));
}

// Runs the program's fighters stage headless in a fresh folder.
class FightersStageRun : public ProgramRun {};

TEST_F(FightersStageRun, EveryActRunsAndEachMissingNameIsLoggedOnce)
{
    // A whole round of the acts (about three minutes) and the start of the next.
    ASSERT_EQ(run("--headless --stage fighters --frames 11000 --screenshot-at 5:rival.png "
                  "--screenshot-at 95:board.png"),
              0)
        << read("err.txt");
    const std::string err = read("err.txt");
    // Keyed by the whole line, so the same message printed twice gives a count of 2. With nothing
    // missing the map stays empty and the check passes.
    std::map<std::string, int> missing;
    std::istringstream lines(err);
    std::string line;
    while (std::getline(lines, line))
        if (line.find("not found") != std::string::npos)
            ++missing[line];
    for (const auto& [text, count] : missing)
        EXPECT_EQ(count, 1) << text;

    for (const char* shot : {"rival.png", "board.png"}) {
        SDL_Surface* s = IMG_Load(file(shot).c_str());
        ASSERT_NE(s, nullptr) << shot;
        EXPECT_EQ(s->w, 640);
        // No --frame-size was given, so this is the default 640 x 1136 frame.
        EXPECT_EQ(s->h, 1136);
        SDL_FreeSurface(s);
    }
}

} // namespace
