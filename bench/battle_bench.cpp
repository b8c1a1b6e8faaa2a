// The battle stepped headless without drawing, driven by the desktop
// program's scripted player: its busiest second per mode group, and a whole
// match of three challenge rounds against real time.
#include "BenchGame.hpp"
#include "PlayerBot.hpp"

#include "core/GameManager.hpp"
#include "core/PlatformShell.hpp"
#include "core/RouteStandIn.hpp"
#include "core/Routes.hpp"
#include "engine/base/AutoreleasePool.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/data/SettingsStore.hpp"
#include "engine/director/Director.hpp"
#include "engine/director/GLView.hpp"
#include "engine/platform/Clock.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/EngineRandom.hpp"
#include "engine/platform/RandomSource.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/Scene.hpp"
#include "match/TaisenGame.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kDt = 1.0 / 60.0;

// This thread's processor time: other programs on the machine do not count.
double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

using bench::FrameClock;
using bench::QuietShell;

// One match from the battle route until it hands over, frame by frame.
class Match {
public:
    Match(int mode, int course, int roundTimeType, const char* player, double delay, std::uint32_t seed)
    {
        char tmpl[] = "/tmp/dorv-battle-bench-XXXXXX";
        root_ = mkdtemp(tmpl);
        eng::SettingsStore::resetForTests(root_ + "/settings.plist");
        eng::FileUtils& fu = eng::FileUtils::getInstance();
        bench::searchGamePack(root_);
        fu.purgeCachedEntries();
        eng::Device::setCurrentLanguage(eng::LanguageType::English);
        auto clock = std::make_unique<FrameClock>();
        clock_ = clock.get();
        eng::Clock::set(std::move(clock));
        PlatformShell::set(std::make_unique<QuietShell>());
        eng::RandomSource::seedDefault(seed);
        eng::EngineRandom::seed(seed);
        GameManager::resetForTests();
        GameManager* gm = GameManager::sharedGameManager();
        gm->RoundTimeType = roundTimeType;
        gm->PlayMode = mode;
        gm->CrsNum = course;
        Routes::clear();
        Routes::set(Route::Battle, &TaisenGame::scene);
        for (Route r : {Route::Menu, Route::Result, Route::Title})
            Routes::set(r, [this, r] {
                left_ = true;
                return RouteStandIn::scene(r);
            });
        eng::Director& d = eng::Director::getInstance();
        d.reset();
        eng::GLView* view = eng::GLView::create("bench");
        view->setFrameSize(640.f, 1136.f);
        view->setDesignResolutionSize(640.f, 1136.f, eng::ResolutionPolicy::ShowAll);
        d.setOpenGLView(view);
        std::string error;
        bot_ = std::make_unique<PlayerBot>(*PlayerBot::parse(player, error), delay, seed);
        d.runWithScene(Routes::make(Route::Battle));
    }

    ~Match()
    {
        eng::Director::getInstance().reset();
        Routes::clear();
        GameManager::resetForTests();
        eng::AutoreleasePool::current().drain();
        eng::Clock::set(nullptr);
        PlatformShell::set(nullptr);
        eng::Device::resetCurrentLanguage();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    Match(const Match&) = delete;
    Match& operator=(const Match&) = delete;

    // One frame as the headless runner steps it; false once the battle has handed over.
    bool frame()
    {
        bot_->onFrame(now_);
        eng::Director::getInstance().step(float(kDt));
        eng::AutoreleasePool::current().drain();
        now_ += kDt;
        clock_->elapsed = now_;
        return !left_;
    }
    double now() const { return now_; }
    // Pictures decoded so far (the texture cache only grows during a match).
    std::size_t pictures() const { return eng::TextureCache::getInstance().getTextureCount(); }

private:
    std::string root_;
    FrameClock* clock_ = nullptr;
    std::unique_ptr<PlayerBot> bot_;
    double now_ = 0.0;
    bool left_ = false;
};

struct Group {
    const char* name;
    int mode, course;
};
const Group kGroups[] = {{"challenge", 1, 2}, {"nolimit", 6, 1}, {"training", 2, 2},
                         {"sparring", 4, 1},  {"street", 5, 3},  {"timeattack", 8, 1}};

// The busiest second of a seeded match of the group, with the player right
// four times in five: the 60 frames of the battle's update that took longest
// together, leaving out frames that decode a picture (its first use: loading
// is not the update). Each iteration plays the match once.
void BM_BattleBusiestSecond(benchmark::State& state)
{
    const Group& g = kGroups[state.range(0)];
    state.SetLabel(g.name);
    double busiest = 0.0;
    for (auto _ : state) {
        Match m(g.mode, g.course, RoundTime_30, "random:0.8", 0.3, 7);
        std::vector<double> took;
        std::vector<bool> loaded;
        for (int i = 0; i < 60 * 600; ++i) {
            const std::size_t before = m.pictures();
            const double t0 = threadSeconds();
            const bool on = m.frame();
            took.push_back(threadSeconds() - t0);
            loaded.push_back(m.pictures() != before);
            if (!on)
                break;
        }
        // From the end of the set-up (1 s) to the hand-over.
        busiest = 0.0;
        for (std::size_t start = 60; start + 60 <= took.size(); ++start) {
            if (std::find(loaded.begin() + long(start), loaded.begin() + long(start + 60), true) !=
                loaded.begin() + long(start + 60))
                continue;
            double sum = 0.0;
            for (std::size_t k = start; k < start + 60; ++k)
                sum += took[k];
            busiest = std::max(busiest, sum);
        }
        state.SetIterationTime(busiest / 60.0);
    }
    state.counters["us_per_frame"] = busiest / 60.0 * 1e6;
}
BENCHMARK(BM_BattleBusiestSecond)->DenseRange(0, 5)->Iterations(3)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A whole bot match of three challenge rounds (the hard rival withstands a
// slow player for all three 120-second rounds), stepped without drawing; the
// counter is game time over the time it took.
void BM_BotMatchThreeRounds(benchmark::State& state)
{
    double game = 0.0;
    for (auto _ : state) {
        Match m(Mode_ChallengeHard, 1, RoundTime_120, "random:0.97", 2.0, 9);
        while (m.frame() && m.now() < 2000.0) {
        }
        game = m.now();
    }
    state.counters["game_s"] = game;
    state.counters["times_real_time"] =
        benchmark::Counter(game * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BotMatchThreeRounds)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
