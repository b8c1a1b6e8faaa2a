// Desktop entry point: parses the options, configures the engine and runs the
// application in a window or headless.
#include "DemoApp.hpp"
#include "DesktopOptions.hpp"
#include "DesktopRunner.hpp"
#include "FightersStage.hpp"
#include "RouteTable.hpp"

#include "core/GameApp.hpp"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    std::string error;
    const auto options = DesktopOptions::parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "dorv_runel: %s\n%s", error.c_str(), DesktopOptions::usage());
        return 2;
    }
    if (options->help) {
        std::fputs(DesktopOptions::usage(), stdout);
        return 0;
    }
    DesktopRunner runner(*options);
    runner.configureEngine();
    if (options->stage == "demo") {
        DemoApp demo;
        return runner.run(demo);
    }
    // The game starts through its own start-up; its first scene is the
    // fighters stage until the title screen exists.
    fillRouteTable();
    GameApp::setTitleSceneFactory(&FightersStage::scene);
    GameApp app;
    return runner.run(app);
}
