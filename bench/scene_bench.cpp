// Opening a screen as a player sees it: from asking for the route to the end
// of the first frame drawn headless (the cross-fade's first frame), at two
// phone frame sizes, cold (every cache of pictures, fonts, sheets and parsed
// files emptied first, as at the first visit in a process) and warm (the
// same change again). Also the start-up to the first title frame and the
// battle step that knocks the rival out, with the writable folder on disk.
// Every figure has the 16.7 ms frame budget beside it (budget_ms).
#include "BenchGame.hpp"
#include "PlayerBot.hpp"
#include "RouteTable.hpp"

#include "core/GameApp.hpp"
#include "core/GameManager.hpp"
#include "core/PlatformShell.hpp"
#include "core/Routes.hpp"
#include "engine/base/AutoreleasePool.hpp"
#include "engine/base/EventTrace.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/data/SettingsStore.hpp"
#include "engine/director/Director.hpp"
#include "engine/director/GLView.hpp"
#include "engine/platform/Clock.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/EngineRandom.hpp"
#include "engine/platform/RandomSource.hpp"
#include "engine/render/AnimationCache.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteFrameCache.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/text/FontCache.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr double kBudgetMs = 1000.0 / 60.0;

// This thread's processor time (user and system): other programs on the
// shared machine do not count, reading files does.
double threadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

double wallMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

using bench::FrameClock;
using bench::QuietShell;

struct FrameSize {
    int w, h;
};
const FrameSize kSizes[] = {{640, 1136}, {1080, 2400}};

// The game in one process, as the headless desktop program runs it.
class Game {
public:
    explicit Game(FrameSize size, const std::string& writableRoot = {})
    {
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
            SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            IMG_Init(IMG_INIT_PNG);
        }
        std::string tmpl = (writableRoot.empty() ? std::string("/tmp") : writableRoot) + "/dorv-scene-bench-XXXXXX";
        root_ = mkdtemp(tmpl.data());
        renderer_ = eng::Renderer::createHeadless(size.w, size.h);
        size_ = size;
        auto clock = std::make_unique<FrameClock>();
        clock_ = clock.get();
        eng::Clock::set(std::move(clock));
        PlatformShell::set(std::make_unique<QuietShell>());
        eng::Device::setCurrentLanguage(eng::LanguageType::English);
        fillRouteTable();
        emptyCaches();
    }

    ~Game()
    {
        eng::EventTrace::setSink(nullptr);
        eng::Director::getInstance().reset();
        Routes::clear();
        GameManager::resetForTests();
        emptyCaches();
        eng::Clock::set(nullptr);
        PlatformShell::set(nullptr);
        eng::Device::resetCurrentLanguage();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // As at the start of a process: no picture, sheet, font or parsed file
    // kept, a fresh game state and settings file.
    void emptyCaches()
    {
        eng::Director::getInstance().reset();
        GameManager::resetForTests();
        eng::AutoreleasePool::current().drain();
        eng::AnimationCache::destroyInstance();
        eng::SpriteFrameCache::getInstance().removeSpriteFrames();
        eng::TextureCache::getInstance().removeAllTextures();
        eng::TextureCache::getInstance().forgetReportedMissing();
        eng::FontCache::getInstance().purge();
        eng::AutoreleasePool::current().drain();
        eng::FileUtils& fu = eng::FileUtils::getInstance();
        fu.reset();
        bench::searchGamePack(root_);
        std::error_code ec;
        std::filesystem::remove(root_ + "/settings.plist", ec);
        eng::SettingsStore::resetForTests(root_ + "/settings.plist");
        eng::RandomSource::seedDefault(7);
        eng::EngineRandom::seed(7);
    }

    // The launch as the desktop program does it, up to the title scene's
    // start (not yet drawn).
    [[gnu::noinline]] void launch(const std::function<eng::Scene*()>& first = {})
    {
        eng::Director& d = eng::Director::getInstance();
        eng::GLView* view = eng::GLView::create("bench");
        view->setFrameSize(float(size_.w), float(size_.h));
        d.setOpenGLView(view);
        GameApp::setTitleSceneFactory(first);
        app_.initGLContextAttrs();
        app_.applicationDidFinishLaunching();
        GameApp::setTitleSceneFactory({});
    }

    // Opens `route` directly (as --start does) and lets it settle for `seconds`.
    void open(Route route, int mode, int course, double seconds)
    {
        launch([route, mode, course] {
            GameManager* gm = GameManager::sharedGameManager();
            if (mode)
                gm->PlayMode = mode;
            if (course)
                gm->CrsNum = course;
            return Routes::make(route);
        });
        draw();
        for (int i = 0; i < int(seconds * 60.0); ++i)
            frame();
    }

    void step()
    {
        eng::Director::getInstance().step(float(kDt));
        eng::AutoreleasePool::current().drain();
        now_ += kDt;
        clock_->elapsed = now_;
    }

    void draw()
    {
        eng::Director& d = eng::Director::getInstance();
        if (eng::GLView* view = d.getOpenGLView())
            renderer_->setDesignResolution(view->getDesignResolutionSize());
        renderer_->beginFrame();
        d.drawScene(*renderer_);
        renderer_->present();
    }

    void frame()
    {
        step();
        draw();
    }

    // Asks for the route with the game's fade, then the frame that applies it, drawn.
    [[gnu::noinline]] void go(Route route, int mode, int course)
    {
        GameManager* gm = GameManager::sharedGameManager();
        if (mode)
            gm->PlayMode = mode;
        if (course)
            gm->CrsNum = course;
        Routes::go(route);
        frame();
    }

    double now() const { return now_; }

private:
    std::string root_;
    std::unique_ptr<eng::Renderer> renderer_;
    FrameSize size_{};
    FrameClock* clock_ = nullptr;
    GameApp app_;
    double now_ = 0.0;
};

struct Change {
    const char* name;
    Route from;
    int fromMode, fromCourse;
    Route to;
    int mode, course;
};

// Goal or explanation screen to the battle of every mode group; the title to
// the dictionary and to every course menu.
const Change kChanges[] = {
    {"goal>battle challenge", Route::Goal, 1, 2, Route::Battle, 1, 2},
    {"goal>battle nolimit", Route::Goal, 6, 1, Route::Battle, 6, 1},
    {"goal>battle timeattack", Route::Goal, 8, 1, Route::Battle, 8, 1},
    {"goal>battle hard", Route::Goal, 21, 1, Route::Battle, 21, 1},
    {"explain>battle training", Route::Explain, 2, 2, Route::Battle, 2, 2},
    {"explain>battle sparring", Route::Explain, 4, 1, Route::Battle, 4, 1},
    {"explain>battle street", Route::Explain, 5, 3, Route::Battle, 5, 3},
    {"title>dictionary", Route::Title, 0, 0, Route::Dictionary, 101, 0},
    {"title>menu challenge", Route::Title, 0, 0, Route::Menu, 1, 0},
    {"title>menu training", Route::Title, 0, 0, Route::Menu, 2, 0},
    {"title>menu sparring", Route::Title, 0, 0, Route::Menu, 4, 0},
    {"title>menu street", Route::Title, 0, 0, Route::Menu, 5, 0},
};
constexpr int kChangeCount = int(sizeof kChanges / sizeof kChanges[0]);

// The median of the iterations, beside the frame budget.
void report(benchmark::State& state, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const double median = ms.empty() ? 0.0 : ms[ms.size() / 2];
    state.counters["ms"] = median;
    state.counters["budget_ms"] = kBudgetMs;
    state.counters["of_budget"] = median / kBudgetMs;
}

// range(0): the change, range(1): the frame size, range(2): 1 = warm.
// Cold: every cache emptied, the from-screen opened and shown for a second,
// then the route. Warm: the same, then back to the from-screen and the route again.
void BM_OpenScreen(benchmark::State& state)
{
    const Change& c = kChanges[state.range(0)];
    const FrameSize size = kSizes[state.range(1)];
    const bool warm = state.range(2) != 0;
    state.SetLabel(std::string(c.name) + " " + std::to_string(size.w) + "x" + std::to_string(size.h) +
                   (warm ? " warm" : " cold"));
    Game game(size);
    std::vector<double> took;
    for (auto _ : state) {
        state.PauseTiming();
        game.emptyCaches();
        game.open(c.from, c.fromMode, c.fromCourse, 1.0);
        if (warm) {
            game.go(c.to, c.mode, c.course);
            for (int i = 0; i < 60; ++i)
                game.frame();
            game.go(c.from, c.fromMode, c.fromCourse);
            for (int i = 0; i < 60; ++i)
                game.frame();
        }
        state.ResumeTiming();
        const double t0 = threadMs();
        game.go(c.to, c.mode, c.course);
        took.push_back(threadMs() - t0);
        state.SetIterationTime(took.back() / 1e3);
    }
    report(state, took);
}
BENCHMARK(BM_OpenScreen)
    ->ArgsProduct({benchmark::CreateDenseRange(0, kChangeCount - 1, 1), {0, 1}, {0, 1}})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Start-up to the end of the first title frame: the launch (game state with
// its letter tables, the title scene) and its first drawn frame, every cache
// empty as in a new process.
void BM_StartUpToTitle(benchmark::State& state)
{
    const FrameSize size = kSizes[state.range(0)];
    state.SetLabel(std::to_string(size.w) + "x" + std::to_string(size.h));
    Game game(size);
    std::vector<double> took;
    for (auto _ : state) {
        state.PauseTiming();
        game.emptyCaches();
        state.ResumeTiming();
        const double t0 = threadMs();
        game.launch();
        game.draw();
        took.push_back(threadMs() - t0);
        state.SetIterationTime(took.back() / 1e3);
    }
    report(state, took);
}
BENCHMARK(BM_StartUpToTitle)->DenseRange(0, 1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The battle step that knocks the rival out (the frame that stores the most
// settings), in wall time, with the writable folder on disk beside this
// program (not /tmp, which may be memory). A right-punching player in a
// challenge round.
void BM_KnockOutStep(benchmark::State& state)
{
    Game game(kSizes[0], std::filesystem::current_path().string());
    std::vector<double> took;
    int sets = 0, writes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.emptyCaches();
        GameManager::sharedGameManager()->RoundTimeType = RoundTime_30;
        int frameSets = 0, frameWrites = 0;
        eng::EventTrace::setSink([&](std::string_view kind, std::string_view) {
            if (kind == "set")
                ++frameSets;
            else if (kind == "write")
                ++frameWrites;
        });
        bool left = false;
        for (Route r : {Route::Result, Route::Menu, Route::Title})
            Routes::set(r, [&left] {
                left = true;
                return eng::Scene::create();
            });
        game.open(Route::Battle, 1, 2, 0.0);
        std::string error;
        PlayerBot bot(*PlayerBot::parse("right", error), 0.3, 7);
        double worst = 0.0;
        int worstSets = -1;
        for (int i = 0; i < 60 * 120 && !left; ++i) {
            frameSets = frameWrites = 0;
            bot.onFrame(game.now());
            const double t0 = wallMs();
            game.step();
            const double t = wallMs() - t0;
            if (frameSets > worstSets) {
                worstSets = frameSets;
                worst = t;
                sets = frameSets;
                writes = frameWrites;
            }
        }
        eng::EventTrace::setSink(nullptr);
        fillRouteTable();
        took.push_back(worst);
        state.SetIterationTime(worst / 1e3);
        state.ResumeTiming();
    }
    report(state, took);
    state.counters["settings_set"] = sets;
    state.counters["files_written"] = writes;
}
BENCHMARK(BM_KnockOutStep)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
