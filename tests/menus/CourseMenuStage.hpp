/*
 * Builds a course menu on a fixed window and drives it with made-up touches, keys and frame steps.
 * SetUp prepares the director and swaps the routes for recorders; open then makes the menu of a
 * play mode and keeps it in `menu`, which the lookup helpers start from. Input goes straight to
 * the event dispatcher, and nothing moves until frames or seconds steps the director. A test
 * therefore taps, steps, then reads `routes`, a page index or a picture. TearDown empties the
 * singletons the next test shares.
 */
#pragma once

#include "core/GameManager.hpp"
#include "core/MyMenu.hpp"
#include "core/MyMenuItem.hpp"
#include "core/Routes.hpp"
#include "engine/base/AutoreleasePool.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/data/SettingsStore.hpp"
#include "engine/director/Director.hpp"
#include "engine/director/GLView.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteFrameCache.hpp"
#include "engine/text/Label.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/PageView.hpp"
#include "menus/CourseMenuPage.hpp"
#include "menus/CourseMenuRoute.hpp"
#include "menus/CourseMenuScene.hpp"
#include "tests/support/CoreFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

// A course menu built in-process from the real resources on a 640 x 1136
// window, stepped at 1/60 s. Every route records its name and shows an empty
// scene, so a test counts the scene changes a tap made.
class CourseMenuStage : public CoreTest {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override
    {
        CoreTest::SetUp();
        // Listeners left by an earlier test would also receive this one's touches.
        eng::EventDispatcher::getInstance().removeAllEventListeners();
        eng::FileUtils::getInstance().setResourceRoots(
            {root + "/res", DORV_SOURCE_RESOURCES, DORV_GENERATED_RESOURCES});
        // Comes after the new roots, so that lookups cached under the old ones don't answer for
        // them.
        eng::FileUtils::getInstance().purgeCachedEntries();
        eng::Director& d = eng::Director::getInstance();
        eng::GLView* view = eng::GLView::create("test");
        view->setFrameSize(640.f, 1136.f);
        // Frame and design size are equal, so the scale is 1 and touch points can be given in
        // design units.
        view->setDesignResolutionSize(640.f, 1136.f, eng::ResolutionPolicy::ShowAll);
        d.setOpenGLView(view);
        d.runWithScene(eng::Scene::create());
        for (int i = 0; i < Routes::kCount; ++i) {
            const Route r = Routes::at(i);
            // The recorder holds `this` and must not outlive the fixture, so TearDown clears the
            // routes first. The route is captured by value because `r` ends with its loop pass.
            Routes::set(r, [this, r] {
                routes.push_back(Routes::name(r));
                return eng::Scene::create();
            });
        }
    }

    void TearDown() override
    {
        Routes::clear();
        // Scenes go first, then autoreleased objects, then sprite frames and last the textures, so
        // the caches are emptied after their users.
        eng::Director::getInstance().reset();
        eng::EventDispatcher::getInstance().removeAllEventListeners();
        eng::AutoreleasePool::current().drain();
        eng::SpriteFrameCache::getInstance().removeSpriteFrames();
        eng::TextureCache::getInstance().removeAllTextures();
        CoreTest::TearDown();
    }

    // Opens the course menu of a play mode as the running scene and lets it settle.
    CourseMenuScene* open(int mode)
    {
        // CourseMenuOfPlayMode takes no argument, so the mode must be set before the call.
        gm()->PlayMode = mode;
        eng::Scene* s = CourseMenuOfPlayMode();
        EXPECT_NE(s, nullptr);
        if (!s)
            return nullptr;
        eng::Director::getInstance().replaceScene(s);
        frames(2);
        menu = s->getChildren().empty() ? nullptr : dynamic_cast<CourseMenuScene*>(s->getChildren()[0].get());
        return menu;
    }

    static void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            eng::Director::getInstance().step(kDt);
    }
    // Rounds to the nearest whole frame: 0.33 s is 19.8 frames, plus 0.5 is 20.3, cut to 20.
    static void seconds(float s) { frames(static_cast<int>(s * 60.f + 0.5f)); }

    static eng::Vec2 centreOf(const eng::Node* n)
    {
        const eng::Size s = n->getContentSize();
        return n->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    // Press and release fall in the same frame. Whatever the tap starts over time shows after a
    // later frames or seconds call.
    static void tap(eng::Vec2 p, int id = 1)
    {
        eng::EventDispatcher::getInstance().touchBegan(id, p);
        eng::EventDispatcher::getInstance().touchEnded(id, p);
    }
    static void tap(const eng::Node* n) { tap(centreOf(n)); }
    // Spreads the move over `steps` frames: dx = -300 in 10 steps shifts the touch by -30 a frame
    // and releases it at from.x - 300. Touch id 7 keeps it apart from tap's default id 1.
    static void swipe(eng::Vec2 from, float dx, int steps = 10)
    {
        auto& in = eng::EventDispatcher::getInstance();
        in.touchBegan(7, from);
        for (int i = 1; i <= steps; ++i) {
            in.touchMoved(7, {from.x + dx * static_cast<float>(i) / static_cast<float>(steps), from.y});
            frames(1);
        }
        in.touchEnded(7, {from.x + dx, from.y});
    }
    static void backKey()
    {
        eng::EventDispatcher::getInstance().keyPressed(eng::KeyCode::Back);
        eng::EventDispatcher::getInstance().keyReleased(eng::KeyCode::Back);
    }

    eng::PageView* pages() const { return menu ? menu->GetPageView() : nullptr; }
    // -1 stands for no menu or no page view, so it can't be taken for page 0.
    int shownPage() const { return pages() ? pages()->getCurrentPageIndex() : -1; }
    CourseMenuPage* page(int index) const { return menu ? menu->PageAt(index) : nullptr; }
    MyMenuItem* course(int pageIndex, int k) const
    {
        CourseMenuPage* p = page(pageIndex);
        return p ? p->CourseButton(k) : nullptr;
    }
    eng::Node* sceneChild(int tag) const { return menu ? menu->getChildByTag(tag) : nullptr; }
    eng::Node* itemOf(int menuTag, int itemTag) const
    {
        eng::Node* m = sceneChild(menuTag);
        return m ? m->getChildByTag(itemTag) : nullptr;
    }
    // Stars on a button: -1 when none are shown, else how many are bright.
    static int brightStars(const eng::Node* button)
    {
        int bright = 0;
        int shown = 0;
        for (int tag : {Tag_Star1, Tag_Star2, Tag_Star3})
            if (const eng::Node* s = button->getChildByTag(tag)) {
                ++shown;
                // Full opacity marks a bright star: opacities 255, 255 and 120 give 2.
                if (s->getOpacity() == 255)
                    ++bright;
            }
        return shown == 0 ? -1 : bright;
    }
    // The picture file a sprite shows; "" when none.
    static std::string pictureOf(const eng::Node* n)
    {
        auto* s = dynamic_cast<const eng::Sprite*>(n);
        return s && s->getTexture() ? s->getTexture()->getName() : std::string();
    }
    static void store(const std::string& key, const std::string& v)
    {
        eng::SettingsStore::getInstance().setStringForKey(key, v);
        eng::SettingsStore::getInstance().flush();
    }
    static void store(const std::string& key, int v)
    {
        eng::SettingsStore::getInstance().setIntegerForKey(key, v);
        eng::SettingsStore::getInstance().flush();
    }
    // A string literal as the value would choose this overload, since pointer to bool beats a
    // conversion to std::string. Pass text as std::string.
    static void store(const std::string& key, bool v)
    {
        eng::SettingsStore::getInstance().setBoolForKey(key, v);
        eng::SettingsStore::getInstance().flush();
    }
    // The default of -1 tells a missing key from a stored 0.
    static int stored(const std::string& key) { return eng::SettingsStore::getInstance().getIntegerForKey(key, -1); }

    // Points into the scene that open made current; not owned, and good until that scene is
    // replaced or the director is reset.
    CourseMenuScene* menu = nullptr;
    std::vector<std::string> routes;
};

} // namespace testsupport
