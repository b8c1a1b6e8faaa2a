// One director frame of a scene of 500 nodes, each running a sequence of actions.
#include "engine/action/CallFunc.hpp"
#include "engine/action/DelayTime.hpp"
#include "engine/action/FadeTo.hpp"
#include "engine/action/JumpBy.hpp"
#include "engine/action/MoveBy.hpp"
#include "engine/action/RepeatForever.hpp"
#include "engine/action/ScaleTo.hpp"
#include "engine/action/Sequence.hpp"
#include "engine/director/Director.hpp"
#include "engine/director/GLView.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/scene/Scene.hpp"

#include <benchmark/benchmark.h>

namespace {

void BM_DirectorFrame500Nodes(benchmark::State& state)
{
    using namespace eng;
    Director& d = Director::getInstance();
    d.reset();
    GLView* view = GLView::create("bench");
    view->setFrameSize(640.f, 960.f);
    view->setDesignResolutionSize(640.f, 960.f, ResolutionPolicy::ShowAll);
    d.setOpenGLView(view);
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    d.runWithScene(scene);

    const int count = static_cast<int>(state.range(0));
    long calls = 0;
    for (int i = 0; i < count; ++i) {
        Node* n = Node::create();
        n->setPosition(static_cast<float>(i % 20) * 32.f, static_cast<float>(i / 20) * 38.f);
        layer->addChild(n, i % 7, i);
        // A squash, a hop, a fade and a call, looping: every frame steps one
        // part of a sequence inside a repeat.
        n->runAction(RepeatForever::create(Sequence::create(
            ScaleTo::create(0.1f, 1.2f, 0.8f), ScaleTo::create(0.1f, 0.9f, 1.1f), ScaleTo::create(0.1f, 1.f),
            JumpBy::create(0.4f, Vec2(), 20.f, 1), MoveBy::create(0.2f, Vec2(5.f, 0.f)),
            FadeTo::create(0.2f, 120), FadeTo::create(0.2f, 255), MoveBy::create(0.2f, Vec2(-5.f, 0.f)),
            DelayTime::create(0.05f), CallFunc::create([&calls] { ++calls; }))));
    }
    d.step(0.f); // drain the pool of the set-up

    for (auto _ : state)
        d.step(1.f / 60.f);
    state.counters["nodes"] = count;
    benchmark::DoNotOptimize(calls);
    d.reset();
}

} // namespace

BENCHMARK(BM_DirectorFrame500Nodes)->Arg(500)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
