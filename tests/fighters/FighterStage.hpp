#pragma once

#include "engine/base/Log.hpp"
#include "engine/director/Director.hpp"
#include "engine/director/GLView.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteFrameCache.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/Scene.hpp"
#include "tests/support/CoreFixture.hpp"
#include "tests/support/FixturePictures.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace fightertest {

// A frame or file name from a printf format with up to two numbers.
inline std::string numbered(const char* fmt, int a, int b = 0)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

// A fresh game state, a 640 x 960 stage stepped at 1/60 s, and a resource
// root of tiny pictures written by the test. Log lines are kept.
class FighterStage : public testsupport::CoreTest {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override
    {
        testsupport::CoreTest::SetUp();
        pictures = std::make_unique<testsupport::FixturePictures>();
        previousSink = eng::Log::setSink([this](eng::LogLevel, std::string_view tag, std::string_view msg) {
            logged.push_back(std::string(tag) + ": " + std::string(msg));
        });
        eng::Director& d = eng::Director::getInstance();
        eng::GLView* view = eng::GLView::create("test");
        view->setFrameSize(640.f, 960.f);
        view->setDesignResolutionSize(640.f, 960.f, eng::ResolutionPolicy::ShowAll);
        d.setOpenGLView(view);
        scene = eng::Scene::create();
        d.runWithScene(scene);
        frames(1);
    }

    void TearDown() override
    {
        eng::Director::getInstance().reset();
        eng::Log::setSink(previousSink);
        pictures.reset();
        testsupport::CoreTest::TearDown();
    }

    static void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            eng::Director::getInstance().step(kDt);
    }
    // Steps whole frames covering `seconds`.
    static void run(float seconds) { frames(int(seconds * 60.f + 0.5f)); }

    int loggedCount(const std::string& text) const
    {
        int n = 0;
        for (const std::string& l : logged)
            n += l.find(text) != std::string::npos;
        return n;
    }

    // True when the sprite shows the picture file (through the texture cache).
    static bool shows(const eng::Sprite* s, const std::string& file)
    {
        eng::Texture2D* t = eng::TextureCache::getInstance().getTextureForKey(file);
        return s && t && s->getTexture() == t;
    }
    // True when the sprite shows the named sheet frame.
    static bool showsFrame(const eng::Sprite* s, const std::string& frame)
    {
        const eng::SpriteFrame* f = eng::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
        return s && f && s->isFrameDisplayed(f);
    }

    std::unique_ptr<testsupport::FixturePictures> pictures;
    eng::Scene* scene = nullptr;
    std::vector<std::string> logged;
    eng::Log::Sink previousSink;
};

} // namespace fightertest
