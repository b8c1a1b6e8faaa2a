#pragma once

#include "engine/base/AutoreleasePool.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteFrameCache.hpp"
#include "engine/render/TextureCache.hpp"
#include "tests/engine/render/RenderFixture.hpp"
#include "tests/support/EngineStage.hpp"
#include "tests/support/Scratch.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace uitest {

// A running 640 x 960 stage with a few pictures on disk and no listeners
// left over from other tests:
//   "Btn.png" 100 x 40, "BtnOn.png" 100 x 40, "Big.png" 60 x 60,
//   sheet "Buttons.plist" with frames "Btn0000" (100 x 40) and "Btn0001" (60 x 60).
class UiStage : public EngineStage {
protected:
    static constexpr float W = 640.f;
    static constexpr float H = 960.f;

    void SetUp() override
    {
        eng::EventDispatcher::getInstance().removeAllEventListeners();
        EngineStage::SetUp();
        temp_.emplace("ui-test");
        dir_ = temp_->path();
        eng::FileUtils::getInstance().setResourceRoots({dir_});
        eng::FileUtils::getInstance().purgeCachedEntries();
        rendertest::writeSolidPng(dir_ + "/Btn.png", 100, 40, {255, 255, 255, 255});
        rendertest::writeSolidPng(dir_ + "/BtnOn.png", 100, 40, {255, 0, 0, 255});
        rendertest::writeSolidPng(dir_ + "/Big.png", 60, 60, {0, 0, 255, 255});
        rendertest::writeSolidPng(dir_ + "/Sheet.png", 160, 60, {0, 255, 0, 255});
        rendertest::writeText(dir_ + "/Buttons.plist",
                              rendertest::sheetXml("Sheet.png", {{"Btn0000", 0, 0, 100, 40}, {"Btn0001", 100, 0, 60, 60}}));
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("Buttons.plist"));
    }

    void TearDown() override
    {
        EngineStage::TearDown();
        eng::EventDispatcher::getInstance().removeAllEventListeners();
        eng::AutoreleasePool::current().drain();
        eng::SpriteFrameCache::getInstance().removeSpriteFrames();
        eng::TextureCache::getInstance().removeAllTextures();
        temp_.reset();
    }

    static eng::EventDispatcher& input() { return eng::EventDispatcher::getInstance(); }

    static void tap(eng::Vec2 p, int id = 1)
    {
        input().touchBegan(id, p);
        input().touchEnded(id, p);
    }

    // A finger put down at `from`, moved in `steps` equal moves to `to`, then lifted;
    // `framesBetween` frames pass after each move.
    static void drag(eng::Vec2 from, eng::Vec2 to, int steps, int framesBetween = 0, int id = 1)
    {
        input().touchBegan(id, from);
        for (int i = 1; i <= steps; ++i) {
            const float f = float(i) / float(steps);
            input().touchMoved(id, from + (to - from) * f);
            frames(framesBetween);
        }
        input().touchEnded(id, to);
    }

    static eng::Sprite* shown(eng::Node* image) { return dynamic_cast<eng::Sprite*>(image); }

    std::optional<testsupport::TempFolder> temp_;

    std::string dir_;
};

} // namespace uitest
