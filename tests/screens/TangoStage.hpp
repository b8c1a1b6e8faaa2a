/*
 * Drives a word screen from inside the test process, one frame at a time. A test writes its word
 * lists, may change the window with resize(), makes a scene and passes it to start(); after that,
 * time moves only when a helper steps the shared Director. Touches go straight to the
 * EventDispatcher, and sounds are read back from the recording backend of CoreTest. Lists and
 * window size belong before the scene is made.
 */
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
    // writeWordLists() walks these names, so rows meant for a file that is not listed here are
    // written nowhere.
    static constexpr const char* kListFiles[] = {
        "runel_tango.plist",           "runel_tango_hito.plist",      "runel_tango_tatemono.plist",
        "runel_tango_irogara.plist",   "runel_tango_leisure.plist",   "runel_tango_ryokou.plist",
        "runel_tango_syukuhaku.plist", "runel_tango_kanko.plist",     "runel_tango_kaimono1.plist",
        "runel_tango_kaimono2.plist",  "runel_tango_house.plist",     "runel_tango_verb.plist",
        "runel_tango_adjective.plist", "runel_tango_kosoado.plist",   "runel_tango_kazu1.plist",
        "runel_tango_kazu2.plist",     "runel_tango_kazu3.plist",     "runel_tango_kazu4.plist",
        "runel_tango_calendar1.plist", "runel_tango_calendar2.plist", "runel_tango_time1.plist",
        "runel_tango_time2.plist",     "runel_tango_conjunction.plist", "runel_tango_talk.plist"};

    void SetUp() override
    {
        testsupport::CoreTest::SetUp();
        eng::FileUtils& fu = eng::FileUtils::getInstance();
        // CoreTest::SetUp() has just set the fixture root alone, so this has to follow it. The
        // purge drops lookups remembered under the old roots.
        fu.setResourceRoots({root + "/res", DORV_SOURCE_RESOURCES, DORV_GENERATED_RESOURCES});
        fu.purgeCachedEntries();
        resize(640.f, 1136.f);
    }

    // The window size the next screen is built for.
    static void resize(float w, float h)
    {
        eng::GLView* view = eng::GLView::create("test");
        view->setFrameSize(w, h);
        // Frame and design size are equal, so ShowAll scales by 1 and leaves no borders.
        view->setDesignResolutionSize(w, h, eng::ResolutionPolicy::ShowAll);
        eng::Director::getInstance().setOpenGLView(view);
    }

    void TearDown() override
    {
        // Listeners and Director are cleared while the game state and the fixture files still
        // exist; CoreTest::TearDown() then takes those away.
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
    // Rounds to the nearest frame: 0.4 s gives 24.5, cut to 24. Without the half, a float product
    // just below a whole number would lose a frame.
    static void run(float seconds) { frames(int(seconds * 60.f + 0.5f)); }

    // Press, move and release share touch id 1, so together they act as one finger.
    static void press(eng::Vec2 p) { eng::EventDispatcher::getInstance().touchBegan(1, p); }
    static void move(eng::Vec2 p) { eng::EventDispatcher::getInstance().touchMoved(1, p); }
    static void release(eng::Vec2 p) { eng::EventDispatcher::getInstance().touchEnded(1, p); }
    static void tap(eng::Vec2 p)
    {
        press(p);
        // The frame in between lets the screen run once with the finger down.
        frames(1);
        release(p);
        frames(1);
    }

    // Word lists of the fixture root: `rows` in `file`, every other list empty.
    void writeWordLists(const std::string& file, const std::vector<eng::ValueMap>& rows)
    {
        // The empty lists matter too: a file in the fixture root hides the committed one of the
        // same name, whose words would otherwise mix in.
        for (const char* name : kListFiles)
            writeTable(name, name == file ? rows : std::vector<eng::ValueMap>{});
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
