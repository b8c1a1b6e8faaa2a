#include "tests/support/ProgramRun.hpp"

#include <algorithm>

namespace {

class NoDisplay : public ProgramRun {};

// Where no window can be shown the play command says so in one line, points
// to --headless and stops, instead of running unseen.
TEST_F(NoDisplay, TheProgramSaysSoInOneLineAndPointsToHeadless)
{
    for (const char* env : {"", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "}) {
        SCOPED_TRACE(env);
        const std::string cmd = std::string("cd '") + dir_ + "' && " + env +
                                (*env ? "" : "SDL_VIDEODRIVER=dummy ") + "SDL_AUDIODRIVER=dummy '" +
                                DORV_APP_PROGRAM + "' --writable '" + dir_ + "/w' --frames 3 > out.txt 2> err.txt";
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_NE(WEXITSTATUS(status), 0);
        const std::string e = err();
        EXPECT_NE(e.find("no window can be shown"), std::string::npos) << e;
        EXPECT_NE(e.find("--headless"), std::string::npos) << e;
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
    }
}

} // namespace
