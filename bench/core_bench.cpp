// The learning content on the committed data: the dictionary store built from
// every word list, and word questions with their deals as a match makes them.
#include "core/GameManager.hpp"
#include "core/Mondai.hpp"
#include "core/TangoDataControl.hpp"
#include "engine/base/AutoreleasePool.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/data/SettingsStore.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/EngineRandom.hpp"
#include "engine/platform/RandomSource.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The game state on the committed resources, with settings in a scratch folder.
class ContentStage {
public:
    explicit ContentStage(eng::LanguageType language)
    {
        char tmpl[] = "/tmp/dorv-core-bench-XXXXXX";
        root_ = mkdtemp(tmpl);
        eng::SettingsStore::resetForTests(root_ + "/settings.plist");
        eng::FileUtils& fu = eng::FileUtils::getInstance();
        fu.setResourceRoots({DORV_SOURCE_RESOURCES});
        fu.setSearchPaths({"Published-iOS"});
        fu.setSearchResolutionsOrder({"resources-iphonehd"});
        fu.setWritablePath(root_ + "/");
        fu.purgeCachedEntries();
        eng::Device::setCurrentLanguage(language);
        eng::RandomSource::seedDefault(11);
        eng::EngineRandom::seed(11);
        GameManager::resetForTests();
        GameManager::sharedGameManager();
    }

    ~ContentStage()
    {
        GameManager::resetForTests();
        eng::AutoreleasePool::current().drain();
        eng::Device::resetCurrentLanguage();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    ContentStage(const ContentStage&) = delete;
    ContentStage& operator=(const ContentStage&) = delete;

private:
    std::string root_;
};

void BM_DictionaryStore(benchmark::State& state)
{
    ContentStage stage(static_cast<eng::LanguageType>(state.range(0)));
    int words = 0;
    for (auto _ : state) {
        TangoDataControl* dic = TangoDataControl::create();
        dic->init(Mode_Dic, 0);
        words = dic->GetTangoCount();
        eng::AutoreleasePool::current().drain();
    }
    state.counters["words"] = words;
}

// The first dictionary of a run: no word list has been read yet. Each round
// reads a fresh copy of the lists, so nothing parsed before is reused.
void BM_DictionaryStoreFirstVisit(benchmark::State& state)
{
    ContentStage stage(eng::LanguageType::English);
    const std::filesystem::path source = std::filesystem::path(DORV_SOURCE_RESOURCES) / "Published-iOS";
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path copy =
            std::filesystem::temp_directory_path() / ("dorv-core-bench-lists-" + std::to_string(getpid()) + "-" +
                                                      std::to_string(round++));
        std::filesystem::create_directories(copy);
        std::filesystem::copy(source, copy / "Published-iOS", std::filesystem::copy_options::recursive);
        eng::FileUtils::getInstance().setResourceRoots({copy.string()});
        eng::FileUtils::getInstance().purgeCachedEntries();
        state.ResumeTiming();

        TangoDataControl* dic = TangoDataControl::create();
        dic->init(Mode_Dic, 0);
        benchmark::DoNotOptimize(dic->GetTangoCount());
        eng::AutoreleasePool::current().drain();

        state.PauseTiming();
        std::error_code ec;
        std::filesystem::remove_all(copy, ec);
        state.ResumeTiming();
    }
    eng::FileUtils::getInstance().setResourceRoots({DORV_SOURCE_RESOURCES});
}

// Every (mode, course) a menu offers by reading: challenge, sparring, street.
std::vector<std::pair<int, int>> wordCourses()
{
    std::vector<std::pair<int, int>> v;
    for (int c = 1; c <= 15; ++c)
        v.emplace_back(Mode_Challenge, c);
    for (int c = 1; c <= 21; ++c)
        v.emplace_back(Mode_Sparring, c);
    for (int c = 1; c <= 6; ++c)
        v.emplace_back(Mode_Street, c);
    return v;
}

// One question with the gloves' first deal, as the battle puts it up.
Mondai* questionWithFirstDeal(int mode, int course)
{
    Mondai* q = Mondai::create();
    q->init(mode, course);
    q->SetKaitoPtn_ByMojiRetu(q->getMondaiMojiChar(1), q->getMondaiMojiChar(2));
    return q;
}

void BM_WordQuestionFirstDeal(benchmark::State& state)
{
    ContentStage stage(eng::LanguageType::English);
    const auto courses = wordCourses();
    std::size_t next = 0;
    int built = 0;
    for (auto _ : state) {
        const auto [mode, course] = courses[next];
        next = (next + 1) % courses.size();
        benchmark::DoNotOptimize(questionWithFirstDeal(mode, course));
        // The battle drains once a frame; one question per frame is its pace.
        eng::AutoreleasePool::current().drain();
        ++built;
    }
    state.counters["courses"] = static_cast<double>(courses.size());
    benchmark::DoNotOptimize(built);
}

// 1,000 questions, each played through: every right punch re-deals for the
// letter now due and the one after it.
void BM_ThousandWordQuestionsWithRedeals(benchmark::State& state)
{
    ContentStage stage(eng::LanguageType::English);
    const auto courses = wordCourses();
    long deals = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            const auto [mode, course] = courses[static_cast<std::size_t>(i) % courses.size()];
            Mondai* q = questionWithFirstDeal(mode, course);
            ++deals;
            const int n = q->getMondaiMojiCount();
            for (int k = 1; k <= n; ++k) {
                q->setPunchSeikai(k);
                q->SetKaitoPtn_ByMojiRetu(q->getMondaiMojiChar(k + 1), q->getMondaiMojiChar(k + 2));
                ++deals;
            }
            eng::AutoreleasePool::current().drain();
        }
    }
    state.counters["deals"] = benchmark::Counter(static_cast<double>(deals), benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(BM_DictionaryStore)
    ->ArgName("lang")
    ->Arg(static_cast<int>(eng::LanguageType::English))
    ->Arg(static_cast<int>(eng::LanguageType::Japanese))
    ->Arg(static_cast<int>(eng::LanguageType::Spanish))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DictionaryStoreFirstVisit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WordQuestionFirstDeal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThousandWordQuestionsWithRedeals)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
