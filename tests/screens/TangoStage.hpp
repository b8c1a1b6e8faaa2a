#pragma once

#include "core/GameManager.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/director/Director.hpp"
#include "engine/director/GLView.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/scene/Scene.hpp"
#include "tests/support/CoreFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tangotest {

// A fresh game state on a 640 x 1136 stage stepped at 1/60 s, reading the
// committed data and the generated pack behind a fixture root of its own
// (resDir(), searched first: word lists written there replace the game's).
class TangoStage : public testsupport::CoreTest {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override
    {
        testsupport::CoreTest::SetUp();
        eng::FileUtils& fu = eng::FileUtils::getInstance();
        fu.setResourceRoots({root + "/res", DORV_SOURCE_RESOURCES, DORV_GENERATED_RESOURCES});
        fu.purgeCachedEntries();
        eng::Director& d = eng::Director::getInstance();
        eng::GLView* view = eng::GLView::create("test");
        view->setFrameSize(640.f, 1136.f);
        view->setDesignResolutionSize(640.f, 1136.f, eng::ResolutionPolicy::ShowAll);
        d.setOpenGLView(view);
    }

    void TearDown() override
    {
        eng::EventDispatcher::getInstance().removeAllEventListeners();
        eng::Director::getInstance().reset();
        testsupport::CoreTest::TearDown();
    }

    void start(eng::Scene* s)
    {
        eng::Director::getInstance().runWithScene(s);
        frames(1);
    }
    static void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            eng::Director::getInstance().step(kDt);
    }
    static void run(float seconds) { frames(int(seconds * 60.f + 0.5f)); }

    static void press(eng::Vec2 p) { eng::EventDispatcher::getInstance().touchBegan(1, p); }
    static void move(eng::Vec2 p) { eng::EventDispatcher::getInstance().touchMoved(1, p); }
    static void release(eng::Vec2 p) { eng::EventDispatcher::getInstance().touchEnded(1, p); }
    static void tap(eng::Vec2 p)
    {
        press(p);
        frames(1);
        release(p);
        frames(1);
    }

    std::vector<std::string> played() const { return audio->playedFiles(); }
    int playedCount(const std::string& file) const
    {
        int n = 0;
        for (const std::string& f : played())
            n += f == file;
        return n;
    }
};

} // namespace tangotest
