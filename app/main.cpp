// Desktop entry point: parses the options, configures the engine and runs the
// application in a window or headless.
#include "DemoApp.hpp"
#include "DesktopOptions.hpp"
#include "DesktopRunner.hpp"
#include "FightersStage.hpp"
#include "PlayerBot.hpp"
#include "ResultPlay.hpp"
#include "RouteTable.hpp"
#include "StartRoute.hpp"

#include "core/DesktopShell.hpp"
#include "core/GameApp.hpp"
#include "core/GameManager.hpp"
#include "core/Routes.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/platform/EngineRandom.hpp"

#include <cstdio>
#include <optional>
#include <string>

namespace {

// Training courses as the course table lists them; the search path is the
// one the game sets at launch.
int trainingCourseCount()
{
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setSearchPaths({"Published-iOS"});
    files.setSearchResolutionsOrder({"resources-iphonehd"});
    return int(files.getValueVectorFromFile("menuTraining.plist").size());
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    const auto options = DesktopOptions::parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "dorv_runel: %s (see --help)\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(DesktopOptions::usage().c_str(), stdout);
        return 0;
    }
    // Only a person at a window gets a browser; headless runs start no program.
    DesktopShell::setOpensPrograms(!options->headless);
    DesktopRunner runner(*options);
    runner.configureEngine();
    std::optional<PlayerBot> bot;
    if (!options->bot.empty()) {
        // Seeded from the engine's generator, which --seed has seeded.
        bot.emplace(*PlayerBot::parse(options->bot, error), options->botDelay, eng::EngineRandom::next());
        runner.setFrameHook([&bot](double now) { bot->onFrame(now); });
    }
    if (options->stage == "demo") {
        DemoApp demo;
        return runner.run(demo);
    }
    std::optional<StartRoute> start = StartRoute{};
    if (!options->start.empty()) {
        start = StartRoute::parse(options->start, trainingCourseCount(), error);
        if (!start) {
            std::fprintf(stderr, "dorv_runel: %s\n", error.c_str());
            return 2;
        }
    }
    std::optional<ResultPlay> play;
    if (!options->resultPlay.empty()) {
        play = ResultPlay::parse(options->resultPlay, error);
        if (play && start->route != Route::Result)
            error = "--result-play needs --start result:MODE:COURSE";
        if (!play || start->route != Route::Result) {
            std::fprintf(stderr, "dorv_runel: %s\n", error.c_str());
            return 2;
        }
    }
    fillRouteTable();
    if (options->stage == "fighters") {
        GameApp::setTitleSceneFactory(&FightersStage::scene);
    } else {
        // The state the screen's opener would have set, then the screen.
        GameApp::setTitleSceneFactory([s = *start, play] {
            GameManager* gm = GameManager::sharedGameManager();
            if (s.mode)
                gm->PlayMode = s.mode;
            if (s.course)
                gm->CrsNum = s.course;
            if (play)
                play->apply();
            return Routes::make(s.route);
        });
    }
    GameApp app;
    return runner.run(app);
}
