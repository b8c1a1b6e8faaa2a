// Headless frames like the game's, drawn through the software renderer (what
// screenshots and machines without a GPU use), at two phone frame sizes:
// - battle: a full-screen background, upright panels, gauges and buttons, the
//   boxers (one mirrored), turned gloves and robot parts, sheet frames and labels;
// - crossfade: two such scenes half way through a cross-fade;
// - title: the game's own title screen, with and without the first-start news
//   card over it (the card on a dimmer: one flat picture stretched over the frame).
// Each run also measures the lower bound on the same machine: one plain blend
// pass over the area the frame covers (the design area in output pixels), by
// SDL (bound_ms, ratio) and by the engine's own pixel runs (engine_blend_ms,
// engine_ratio, the stricter of the two), and reports the frame's ratio to each.
#include "BenchGame.hpp"
#include "core/GameManager.hpp"
#include "core/PlatformShell.hpp"
#include "engine/base/AutoreleasePool.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/data/SettingsStore.hpp"
#include "engine/director/Director.hpp"
#include "engine/director/GLView.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/EngineRandom.hpp"
#include "engine/platform/RandomSource.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/director/TransitionCrossFade.hpp"
#include "engine/render/PixelSpans.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/text/Label.hpp"
#include "menus/OpeningLayer.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

#ifdef DORV_SYSTEM_FONT
constexpr const char* kFont = DORV_SYSTEM_FONT;
#else
constexpr const char* kFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
#endif

// The thread's processor time: on a shared machine the figures are then not
// those of the time the process waited for a core.
double threadMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// A w x h picture: a colour ramp, see-through outside a rounded shape unless opaque.
eng::Texture2D* makePicture(int w, int h, bool opaque, std::uint8_t tone, const std::string& name)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            const float dx = (float(x) + 0.5f) / float(w) - 0.5f, dy = (float(y) + 0.5f) / float(h) - 0.5f;
            const bool inside = dx * dx + dy * dy < 0.25f;
            p[0] = Uint8(x * 255 / std::max(1, w - 1));
            p[1] = Uint8(y * 255 / std::max(1, h - 1));
            p[2] = tone;
            p[3] = opaque || inside ? 255 : 0;
        }
    return eng::Texture2D::createWithSurface(s, name);
}

struct Frame {
    int width, height;       // output pixels
    float designW, designH;  // the design resolution the game picks for that shape
};

// The battle screen's kind of content, laid out in a design area of w x h.
eng::Scene* battleScene(float w, float h, std::uint8_t tone)
{
    eng::Scene* scene = eng::Scene::create();
    auto add = [&](eng::Texture2D* t, float x, float y, float rotation = 0.f, float sx = 1.f, float sy = 1.f,
                   const eng::Rect* rect = nullptr) {
        eng::Sprite* s = rect ? eng::Sprite::createWithTexture(t, *rect) : eng::Sprite::createWithTexture(t);
        s->setPosition(x, y);
        s->setRotation(rotation);
        s->setScaleX(sx);
        s->setScaleY(sy);
        scene->addChild(s);
        return s;
    };
    add(makePicture(int(w), int(h), true, tone, "bench/bg.png"), w / 2.f, h / 2.f);
    // Upright: the question board, four answer panels, gauges, buttons, a sheet of small marks.
    add(makePicture(560, 220, false, 40, "bench/board.png"), w / 2.f, h - 200.f);
    eng::Texture2D* panel = makePicture(260, 110, false, 90, "bench/panel.png");
    for (int i = 0; i < 4; ++i)
        add(panel, 170.f + 300.f * float(i % 2), 300.f + 130.f * float(i / 2));
    eng::Texture2D* gauge = makePicture(280, 30, true, 160, "bench/gauge.png");
    add(gauge, 170.f, h - 40.f);
    add(gauge, w - 170.f, h - 40.f);
    eng::Texture2D* button = makePicture(120, 60, false, 200, "bench/button.png");
    add(button, 80.f, 60.f);
    add(button, w - 80.f, 60.f);
    eng::Texture2D* sheet = makePicture(256, 64, false, 220, "bench/sheet.png");
    for (int i = 0; i < 4; ++i) {
        const eng::Rect frame(float(64 * i), 0.f, 64.f, 64.f);
        add(sheet, 60.f + 70.f * float(i), h - 110.f, 0.f, 1.f, 1.f, &frame);
    }
    // Turned and mirrored: the boxers, the gloves and the robot parts.
    eng::Texture2D* boxer = makePicture(300, 420, false, 120, "bench/boxer.png");
    add(boxer, w / 2.f - 120.f, h / 2.f + 40.f);
    add(boxer, w / 2.f + 120.f, h / 2.f + 40.f, 0.f, -1.f, 1.f); // the rival faces the player
    eng::Texture2D* glove = makePicture(160, 160, false, 60, "bench/glove.png");
    add(glove, w / 2.f - 60.f, h / 2.f - 100.f, 18.f);
    add(glove, w / 2.f + 60.f, h / 2.f - 100.f, -24.f, -1.f, 1.f);
    eng::Texture2D* part = makePicture(100, 90, false, 30, "bench/part.png");
    for (int i = 0; i < 3; ++i)
        add(part, w / 2.f - 100.f + 100.f * float(i), h / 2.f + 260.f, 35.f * float(i + 1));
    // Labels: the question and the four answers.
    const char* texts[] = {"다음 글자는?", "가", "나", "다", "라"};
    for (int i = 0; i < 5; ++i) {
        eng::Label* l = eng::Label::createWithTTF(texts[i], kFont, i == 0 ? 40.f : 56.f);
        l->setPosition(i == 0 ? w / 2.f : 170.f + 300.f * float((i - 1) % 2),
                       i == 0 ? h - 200.f : 300.f + 130.f * float((i - 1) / 2));
        l->setColor(eng::Color3B(20, 20, 20));
        scene->addChild(l);
    }
    return scene;
}

struct Stage {
    std::unique_ptr<eng::Renderer> renderer;
    eng::RefPtr<eng::Scene> scene;
    eng::RefPtr<eng::TransitionCrossFade> fade;
};

Stage makeStage(const Frame& f, bool crossFade)
{
    Stage st;
    st.renderer = eng::Renderer::createHeadless(f.width, f.height);
    st.renderer->setDesignResolution(eng::Size(f.designW, f.designH));
    st.scene = battleScene(f.designW, f.designH, 100);
    if (crossFade) {
        st.fade = eng::TransitionCrossFade::create(0.5f, battleScene(f.designW, f.designH, 30));
        st.fade->start(st.scene.get());
        st.fade->advance(0.25); // half way
    }
    eng::AutoreleasePool::current().drain();
    return st;
}

void drawOnce(Stage& st)
{
    st.renderer->beginFrame(eng::Color4F(0.1f, 0.1f, 0.2f, 1.f));
    eng::Scene* top = st.fade ? static_cast<eng::Scene*>(st.fade.get()) : st.scene.get();
    top->visit(*st.renderer, eng::AffineTransform::identity());
    st.renderer->present();
}

// One plain blend pass of a half see-through picture over the design area of
// the frame, in the headless output's format (milliseconds, the best of a few):
// SDL's, or the engine's own.
double blendPassMs(const Frame& f, bool ownBlend)
{
    const float s = std::min(float(f.width) / f.designW, float(f.height) / f.designH);
    const int w = int(std::lround(f.designW * s)), h = int(std::lround(f.designH * s));
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, f.width, f.height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<Uint8*>(picture->pixels) + y * picture->pitch + x * 4;
            p[0] = Uint8(x);
            p[1] = Uint8(y);
            p[2] = 99;
            p[3] = Uint8(64 + (x + y) % 128);
        }
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    double best = 1e9;
    for (int i = 0; i < 15; ++i) {
        SDL_Rect dst{(f.width - w) / 2, (f.height - h) / 2, w, h};
        const double t0 = threadMs();
        if (ownBlend) {
            // The engine's own blend of a run of pixels, row by row.
            for (int y = 0; y < h; ++y)
                eng::pixels::finish(reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(target->pixels) +
                                                                     (dst.y + y) * target->pitch) + dst.x,
                                    reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(picture->pixels) +
                                                                           y * picture->pitch),
                                    w, eng::pixels::Tint{}, true);
        } else {
            SDL_BlitSurface(picture, nullptr, target, &dst);
        }
        best = std::min(best, threadMs() - t0);
    }
    SDL_FreeSurface(picture);
    SDL_FreeSurface(target);
    return best;
}

const Frame kFrames[] = {{640, 1136, 640.f, 1136.f}, {1080, 2400, 640.f, 1385.f}};

void BM_Frame(benchmark::State& state)
{
    const Frame& f = kFrames[state.range(0)];
    const bool crossFade = state.range(1) != 0;
    state.SetLabel(std::string(crossFade ? "crossfade " : "battle ") + std::to_string(f.width) + "x" +
                   std::to_string(f.height));
    Stage st = makeStage(f, crossFade);
    drawOnce(st); // uploads the pictures and renders the label texts once
    const double bound = blendPassMs(f, false);
    const double ownBound = blendPassMs(f, true);
    std::vector<double> frames;
    for (auto _ : state) {
        const double t0 = threadMs();
        drawOnce(st);
        frames.push_back(threadMs() - t0);
        benchmark::DoNotOptimize(st.renderer->readPixel(f.width / 2, f.height / 2));
    }
    // The median frame: a shared machine's bursts move it less than the mean.
    std::sort(frames.begin(), frames.end());
    const double frame = frames.empty() ? 0.0 : frames[frames.size() / 2];
    state.counters["frame_ms"] = frame;
    state.counters["bound_ms"] = bound;
    state.counters["ratio"] = frame / bound;
    state.counters["engine_blend_ms"] = ownBound;
    state.counters["engine_ratio"] = frame / ownBound;
    state.counters["draws"] = double(st.renderer->getDrawCount());
}

using bench::QuietShell;

// The title screen as the game opens it, on the generated resource pack,
// stepped until its entrance (and the news card's, on a first start) is over.
class TitleStage {
public:
    TitleStage(const Frame& f, bool news)
    {
        char tmpl[] = "/tmp/dorv-render-bench-XXXXXX";
        root_ = mkdtemp(tmpl);
        eng::SettingsStore::resetForTests(root_ + "/settings.plist");
        eng::FileUtils& fu = eng::FileUtils::getInstance();
        bench::searchGamePack(root_);
        fu.purgeCachedEntries();
        eng::Device::setCurrentLanguage(eng::LanguageType::English);
        PlatformShell::set(std::make_unique<QuietShell>());
        eng::RandomSource::seedDefault(7);
        eng::EngineRandom::seed(7);
        GameManager::resetForTests();
        if (!news)
            GameManager::sharedGameManager()->SetEnable_Menu_Started();
        eng::Director& d = eng::Director::getInstance();
        d.reset();
        eng::GLView* view = eng::GLView::create("bench");
        view->setFrameSize(float(f.width), float(f.height));
        view->setDesignResolutionSize(f.designW, f.designH, eng::ResolutionPolicy::ShowAll);
        d.setOpenGLView(view);
        d.runWithScene(OpeningLayer::scene());
        renderer = eng::Renderer::createHeadless(f.width, f.height);
        renderer->setDesignResolution(eng::Size(f.designW, f.designH));
        for (int i = 0; i < 120; ++i) { // 2 s: the card comes at 1 s and lands 0.2 s later
            d.step(1.f / 60.f);
            eng::AutoreleasePool::current().drain();
        }
    }
    ~TitleStage()
    {
        renderer.reset();
        eng::Director::getInstance().reset();
        GameManager::resetForTests();
        eng::AutoreleasePool::current().drain();
        PlatformShell::set(nullptr);
        eng::Device::resetCurrentLanguage();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TitleStage(const TitleStage&) = delete;
    TitleStage& operator=(const TitleStage&) = delete;

    void draw()
    {
        renderer->beginFrame();
        eng::Director::getInstance().drawScene(*renderer);
        renderer->present();
    }

    std::unique_ptr<eng::Renderer> renderer;

private:
    std::string root_;
};

void BM_Title(benchmark::State& state)
{
    const Frame& f = kFrames[state.range(0)];
    const bool news = state.range(1) != 0;
    state.SetLabel(std::string(news ? "title with news " : "title ") + std::to_string(f.width) + "x" +
                   std::to_string(f.height));
    TitleStage st(f, news);
    st.draw();
    const double ownBound = blendPassMs(f, true);
    std::vector<double> frames;
    for (auto _ : state) {
        const double t0 = threadMs();
        st.draw();
        frames.push_back(threadMs() - t0);
        benchmark::DoNotOptimize(st.renderer->readPixel(f.width / 2, f.height / 2));
    }
    std::sort(frames.begin(), frames.end());
    const double frame = frames.empty() ? 0.0 : frames[frames.size() / 2];
    state.counters["frame_ms"] = frame;
    state.counters["engine_blend_ms"] = ownBound;
    state.counters["engine_ratio"] = frame / ownBound;
    state.counters["draws"] = double(st.renderer->getDrawCount());
}

} // namespace

BENCHMARK(BM_Title)
    ->ArgNames({"frame", "news"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame)
    ->ArgNames({"frame", "fade"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
