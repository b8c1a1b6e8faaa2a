#pragma once

#include "core/GameApp.hpp"
#include "core/GameManager.hpp"
#include "core/Routes.hpp"
#include "engine/base/AutoreleasePool.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/data/SettingsStore.hpp"
#include "engine/director/Director.hpp"
#include "engine/director/GLView.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteFrameCache.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/MenuItemSprite.hpp"
#include "menus/OpeningLayer.hpp"
#include "tests/support/CoreFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace openingtest {

// The title screen on the game's real resources (committed data and the
// generated pack), in a frame of the given size, stepped at 1/60 s. Every
// route records the request with the play mode of that moment.
class OpeningStage : public testsupport::CoreTest {
protected:
    static constexpr float kDt = 1.f / 60.f;

    struct RouteCall {
        Route route;
        int playMode;
        double time;
    };

    void SetUp() override
    {
        CoreTest::SetUp();
        eng::EventDispatcher::getInstance().removeAllEventListeners();
        eng::FileUtils::getInstance().setResourceRoots({DORV_SOURCE_RESOURCES, DORV_GENERATED_RESOURCES});
        eng::FileUtils::getInstance().purgeCachedEntries();
        setFrame(640, 1136);
        // The first-start news would cover the title; the news tests make it due again.
        eng::SettingsStore::getInstance().setBoolForKey("MenuEnable_Start", false);
        eng::SettingsStore::getInstance().flush();
        Routes::clear();
        for (int i = 0; i < Routes::kCount; ++i) {
            const Route r = Routes::at(i);
            Routes::set(r, [this, r] {
                routes.push_back({r, gm()->PlayMode, eng::Director::getInstance().getTotalTime()});
                return eng::Scene::create();
            });
        }
    }

    void TearDown() override
    {
        keep_.reset();
        Routes::clear();
        eng::Director::getInstance().reset();
        eng::EventDispatcher::getInstance().removeAllEventListeners();
        eng::AutoreleasePool::current().drain();
        CoreTest::TearDown();
    }

    // The frame in pixels; the design size follows as at start-up.
    void setFrame(float w, float h)
    {
        frameW_ = w;
        frameH_ = h;
        eng::Director& d = eng::Director::getInstance();
        eng::GLView* view = eng::GLView::create("test");
        view->setFrameSize(w, h);
        d.setOpenGLView(view);
        GameApp::changeDisplayHd();
        eng::FileUtils::getInstance().setResourceRoots({DORV_SOURCE_RESOURCES, DORV_GENERATED_RESOURCES});
    }

    // Builds the title as the first scene and returns its layer.
    OpeningLayer* start()
    {
        gm();
        eng::Scene* scene = OpeningLayer::scene();
        eng::Director::getInstance().runWithScene(scene);
        title = dynamic_cast<OpeningLayer*>(scene->getChildren().front().get());
        keep_ = title; // still readable after the scene has been replaced
        frames(1);
        return title;
    }

    // Stops the running title and builds it again from the stored settings, as after a restart.
    OpeningLayer* restartAndStart()
    {
        keep_.reset();
        eng::Director::getInstance().reset();
        eng::EventDispatcher::getInstance().removeAllEventListeners();
        eng::AutoreleasePool::current().drain();
        restart();
        setFrame(frameW_, frameH_);
        routes.clear();
        return start();
    }

    static void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            eng::Director::getInstance().step(kDt);
    }
    static void run(float seconds) { frames(int(seconds * 60.f + 0.5f)); }

    static eng::Vec2 centreOf(const eng::Node* node)
    {
        const eng::Size s = node->getContentSize();
        return node->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    static void tapAt(eng::Vec2 p, int id = 1)
    {
        eng::EventDispatcher::getInstance().touchBegan(id, p);
        eng::EventDispatcher::getInstance().touchEnded(id, p);
    }
    static void tap(const eng::Node* node) { tapAt(centreOf(node)); }

    eng::Node* menu(int tag) const { return title->getChildByTag(tag); }
    eng::Node* item(int menuTag) const
    {
        eng::Node* m = menu(menuTag);
        return m ? m->getChildByTag(OpeningLayer::kTagItem) : nullptr;
    }
    // The language toggle: the one menu at z 50 without a tag.
    eng::Node* countryToggle() const
    {
        for (const auto& c : title->getChildren())
            if (c->getTag() == eng::Node::kInvalidTag && c->getLocalZOrder() == 50 && !c->getChildren().empty())
                return c->getChildren().front().get();
        return nullptr;
    }

    // The picture a button shows: its sheet frame or file.
    static bool showsFrame(const eng::Node* button, const std::string& frame)
    {
        auto* b = dynamic_cast<const eng::MenuItemSprite*>(button);
        auto* s = b ? dynamic_cast<const eng::Sprite*>(b->getNormalImage()) : nullptr;
        const eng::SpriteFrame* f = eng::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
        return s && f && s->isFrameDisplayed(f);
    }
    static bool showsFile(const eng::Node* button, const std::string& file)
    {
        auto* b = dynamic_cast<const eng::MenuItemSprite*>(button);
        auto* s = b ? dynamic_cast<const eng::Sprite*>(b->getNormalImage()) : nullptr;
        if (!s)
            s = dynamic_cast<const eng::Sprite*>(button);
        eng::Texture2D* t = eng::TextureCache::getInstance().getTextureForKey(file);
        return s && t && s->getTexture() == t;
    }

    OpeningLayer* title = nullptr;
    eng::RefPtr<OpeningLayer> keep_;
    float frameW_ = 640.f;
    float frameH_ = 1136.f;
    std::vector<RouteCall> routes;
};

} // namespace openingtest
