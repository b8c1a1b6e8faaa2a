// One headless frame at the phone frame size: 200 tinted, turned, scaled
// sprites and 20 TrueType labels, drawn through the software renderer.
#include "engine/base/AutoreleasePool.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/Node.hpp"
#include "engine/text/Label.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

#ifdef DORV_SYSTEM_FONT
constexpr const char* kFont = DORV_SYSTEM_FONT;
#else
constexpr const char* kFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
#endif

eng::Texture2D* makePicture()
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            const bool inside = (x - 32) * (x - 32) + (y - 32) * (y - 32) < 30 * 30;
            p[0] = Uint8(x * 4);
            p[1] = Uint8(y * 4);
            p[2] = 200;
            p[3] = inside ? 255 : 0; // a round picture with see-through corners
        }
    return eng::Texture2D::createWithSurface(s, "bench/ball.png");
}

struct Stage {
    std::unique_ptr<eng::Renderer> renderer;
    eng::RefPtr<eng::Node> root;
    int labels = 0;
};

Stage makeStage(int sprites, int labels)
{
    Stage st;
    st.renderer = eng::Renderer::createHeadless(640, 1136);
    st.renderer->setDesignResolution(eng::Size(640, 1136));
    st.root = eng::Node::create();
    eng::Texture2D* picture = makePicture();
    std::srand(7);
    for (int i = 0; i < sprites; ++i) {
        eng::Sprite* s = eng::Sprite::createWithTexture(picture);
        s->setPosition(float(std::rand() % 640), float(std::rand() % 1136));
        s->setRotation(float(std::rand() % 360));
        s->setScale(0.5f + float(std::rand() % 100) / 100.f);
        s->setColor(eng::Color3B(Uint8(std::rand() % 256), Uint8(std::rand() % 256), 255));
        s->setOpacity(Uint8(128 + std::rand() % 128));
        st.root->addChild(s, i % 7);
    }
    for (int i = 0; i < labels; ++i) {
        eng::Label* l = eng::Label::createWithTTF("라벨 Label " + std::to_string(i), kFont, 32.f);
        l->setPosition(320.f, 40.f + 54.f * float(i));
        l->setColor(eng::Color3B(255, 255, 0));
        if (l->hasFont())
            ++st.labels;
        st.root->addChild(l, 10);
    }
    eng::AutoreleasePool::current().drain();
    return st;
}

void drawOnce(Stage& st)
{
    st.renderer->beginFrame(eng::Color4F(0.1f, 0.1f, 0.2f, 1.f));
    st.root->visit(*st.renderer, eng::AffineTransform::identity());
    st.renderer->present();
}

void BM_HeadlessFrame(benchmark::State& state)
{
    Stage st = makeStage(int(state.range(0)), int(state.range(1)));
    drawOnce(st); // uploads pictures and renders the label texts once
    for (auto _ : state) {
        drawOnce(st);
        benchmark::DoNotOptimize(st.renderer->readPixel(320, 568));
    }
    state.counters["draws"] = double(st.renderer->getDrawCount());
    state.counters["labels"] = double(st.labels);
}

} // namespace

BENCHMARK(BM_HeadlessFrame)->Args({200, 20})->Args({200, 0})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
