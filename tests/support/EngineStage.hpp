#pragma once

#include "engine/director/Director.hpp"
#include "engine/director/EngineReset.hpp"
#include "engine/director/GLView.hpp"
#include "engine/scene/Scene.hpp"

#include <gtest/gtest.h>

// A fresh engine (resetEngine()) with a 640 x 960 design area and an empty
// running scene, stepped at a fixed 1/60 s.
class EngineStage : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override
    {
        eng::resetEngine();
        eng::Director& d = eng::Director::getInstance();
        eng::GLView* view = eng::GLView::create("test");
        view->setFrameSize(640.f, 960.f);
        view->setDesignResolutionSize(640.f, 960.f, eng::ResolutionPolicy::ShowAll);
        d.setOpenGLView(view);
        scene = eng::Scene::create();
        d.runWithScene(scene);
    }

    void TearDown() override { eng::resetEngine(); }

    static void frames(int n, float dt = kDt)
    {
        for (int i = 0; i < n; ++i)
            eng::Director::getInstance().step(dt);
    }

    eng::Scene* scene = nullptr;
};
