#include "RouteTable.hpp"
#include "StartRoute.hpp"
#include "SteppedClock.hpp"

#include "core/RouteStandIn.hpp"
#include "core/Routes.hpp"
#include "engine/director/Director.hpp"
#include "engine/director/GLView.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/text/Label.hpp"
#include "tests/support/CoreFixture.hpp"
#include "tests/support/ProgramRun.hpp"
#include "tests/support/TreeDump.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Routes, EveryRouteIsFilledInAndNamedAsStartTakesIt)
{
    // Emptied first, so that a route found below was put there by fillRouteTable and not by an
    // earlier test.
    Routes::clear();
    fillRouteTable();
    for (int i = 0; i < Routes::kCount; ++i) {
        const Route r = Routes::at(i);
        EXPECT_TRUE(Routes::has(r)) << Routes::name(r);
        EXPECT_EQ(Routes::fromName(Routes::name(r)), r);
    }
    // Names match by case: the option takes "title", and the capital letter makes it unknown.
    EXPECT_FALSE(Routes::fromName("Title"));
    Routes::clear();
}

TEST(StartRoute, ReadsRouteModeAndCourseAndRefusesWhatNoOpenerCouldSet)
{
    struct Case {
        const char* text;
        bool ok;
        Route route;
        int mode, course;
    };
    // Each limit has a pair around it where it matters: battle:1:15 passes and battle:1:16 fails.
    // The dictionary gets mode 101 although its text names none, while the same number typed as
    // menu:101 is refused.
    const Case cases[] = {
        {"title", true, Route::Title, 0, 0},
        {"dictionary", true, Route::Dictionary, 101, 0},
        {"privacy", true, Route::Privacy, 0, 0},
        {"menu:4", true, Route::Menu, 4, 0},
        {"battle:1:15", true, Route::Battle, 1, 15},
        {"battle:8:1", true, Route::Battle, 8, 1},
        {"list:14:21", true, Route::List, 14, 21},
        {"explain:2:40", true, Route::Explain, 2, 40},
        {"result:5:6", true, Route::Result, 5, 6},
        {"goal:21:3", true, Route::Goal, 21, 3},
        {"battle:1:16", false, {}, 0, 0},  // the challenge family has 15 courses
        {"battle:5:7", false, {}, 0, 0},   // street has 6
        {"explain:2:41", false, {}, 0, 0}, // training as the course table lists
        {"battle:1:0", false, {}, 0, 0},
        {"goal:2:1", false, {}, 0, 0},     // training opens on the explanation screen
        {"explain:1:1", false, {}, 0, 0},  // and the challenge on the goal screen
        {"menu:101", false, {}, 0, 0},
        {"menu:9", false, {}, 0, 0},
        {"menu", false, {}, 0, 0},
        {"battle:1", false, {}, 0, 0},
        {"title:1", false, {}, 0, 0},
        {"battle:x:1", false, {}, 0, 0},
        {"battle:1:1x", false, {}, 0, 0},
        {"fight:1:1", false, {}, 0, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        // The 40 is the number of training courses handed to the parser, so explain:2:40 is the
        // last one taken and explain:2:41 the first refused.
        const auto got = StartRoute::parse(c.text, 40, error);
        // Stops here on a mismatch, because the lines below read through got, which is empty after
        // a refusal.
        ASSERT_EQ(got.has_value(), c.ok) << c.text << ": " << error;
        if (c.ok) {
            EXPECT_EQ(got->route, c.route) << c.text;
            EXPECT_EQ(got->mode, c.mode) << c.text;
            EXPECT_EQ(got->course, c.course) << c.text;
        } else {
            EXPECT_NE(error.find("--start"), std::string::npos) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        }
    }
}

TEST(SteppedClock, StartsAtTheDateAndMovesWithGameTime)
{
    double elapsed = 0.0;
    // Months count from zero, so 11 is December. The clock asks the lambda for the elapsed time at
    // each reading, which lets the test move it by changing one variable.
    SteppedClock clock({2026, 11, 31, 23, 59, 58}, [&] { return elapsed; });
    EXPECT_EQ(clock.localTime(), (eng::Clock::LocalTime{2026, 11, 31, 23, 59, 58}));
    elapsed = 2.5; // across the new year
    // 23:59:58 plus 2.5 seconds is half a second past midnight; the fraction is dropped, and
    // month, day and year all roll over.
    EXPECT_EQ(clock.localTime(), (eng::Clock::LocalTime{2027, 0, 1, 0, 0, 0}));
    // Taking the 2.5 seconds off again must give the starting moment. The second clock has an
    // empty time source, which counts as no time passed.
    EXPECT_DOUBLE_EQ(clock.secondsSinceEpoch() - 2.5, SteppedClock({2026, 11, 31, 23, 59, 58}, {}).secondsSinceEpoch());
}

class RouteProgram : public ProgramRun {};

// A stand-in is left for the title by its exit button. Every route the
// command line reaches is a screen now, so the stand-in is built in-process.
class RouteStandInTest : public testsupport::CoreTest {};

TEST_F(RouteStandInTest, StandInTapsBackToTheTitleWithOneSceneChange)
{
    eng::FileUtils& fu = eng::FileUtils::getInstance();
    fu.setResourceRoots({DORV_SOURCE_RESOURCES, DORV_GENERATED_RESOURCES});
    // Drops file lookups remembered from other resource folders before the scene asks for its own.
    fu.purgeCachedEntries();
    eng::Director& d = eng::Director::getInstance();
    eng::GLView* view = eng::GLView::create("test");
    // Frame and design size are equal, so the scale is 1 and a world position can be used directly
    // as a touch position.
    view->setFrameSize(640.f, 1136.f);
    view->setDesignResolutionSize(640.f, 1136.f, eng::ResolutionPolicy::ShowAll);
    d.setOpenGLView(view);
    gm()->PlayMode = 4;
    gm()->CrsNum = 2;
    int titles = 0;
    struct EmptyRoutes {
        EmptyRoutes() { Routes::clear(); }
        // Declared after titles and therefore destroyed before it: the opener set below holds a
        // reference to that counter and must not stay in the table once the counter is gone.
        ~EmptyRoutes() { Routes::clear(); } // also when an assertion ends the test early
    } emptyRoutes;
    Routes::set(Route::Title, [&titles] {
        ++titles;
        return eng::Scene::create();
    });
    eng::Scene* s = RouteStandIn::scene(Route::Result);
    d.runWithScene(s);
    d.step(1.f / 60.f);
    const eng::Node* layer = s->getChildren().front().get();
    const auto* caption = dynamic_cast<const eng::Label*>(layer->getChildByTag(RouteStandIn::kTagCaption));
    ASSERT_TRUE(caption);
    EXPECT_NE(caption->getString().find("result"), std::string::npos);
    EXPECT_NE(caption->getString().find("mode 4  course 2"), std::string::npos);
    const eng::Node* menu = layer->getChildByTag(RouteStandIn::kTagExitMenu);
    ASSERT_TRUE(menu && !menu->getChildren().empty());
    const eng::Node* exit = menu->getChildren().front().get();
    // The middle of the button: half its size in its own space, turned into world space, where the
    // touch is sent.
    const eng::Vec2 p = exit->convertToWorldSpace({exit->getContentSize().width / 2, exit->getContentSize().height / 2});
    eng::EventDispatcher& input = eng::EventDispatcher::getInstance();
    // Each tap takes seven frames, so the second one comes while the change begun by the first may
    // still be running. It must not open the title again.
    for (int tap = 0; tap < 2; ++tap) { // a double tap
        input.touchBegan(1, p);
        d.step(1.f / 60.f);
        input.touchEnded(1, p);
        for (int i = 0; i < 6; ++i)
            d.step(1.f / 60.f);
    }
    // One and a half seconds more, so that a second scene change, if one had been started, would
    // show in the count.
    for (int i = 0; i < 90; ++i)
        d.step(1.f / 60.f);
    EXPECT_EQ(titles, 1);
}

TEST_F(RouteProgram, SameSeedAndDateGiveTheSameRun)
{
    // At 60 frames a second the 600 frames last ten seconds, so the tree dump at 9.5 still falls
    // inside the run.
    auto args = [](int seed) {
        return "--headless --start battle:2:1 --bot right --seed " + std::to_string(seed) +
               " --date 2026-03-04T05:06:07 --frames 600 --event-log ev.txt --dump-tree-at 9.5:tree.json";
    };
    ASSERT_EQ(run(args(11)), 0) << err();
    const std::string log1 = read("ev.txt"), tree1 = read("tree.json");
    // Without a play in the log, two runs in which nothing happened would also compare equal.
    EXPECT_FALSE(events("ev.txt", "play").empty());
    // Settings and records kept by the first run would otherwise be there at the start of the
    // second and could change it.
    clearWritable();
    ASSERT_EQ(run(args(11)), 0) << err();
    EXPECT_EQ(read("ev.txt"), log1);
    EXPECT_EQ(read("tree.json"), tree1);

    clearWritable();
    // The other half of the proof: a log that ignored the seed would pass the comparison above.
    ASSERT_EQ(run(args(12)), 0) << err();
    EXPECT_NE(read("ev.txt"), log1);
}

TEST_F(RouteProgram, PresetSettingsAreStoredAsNumbersOrTextAndLogged)
{
    ASSERT_EQ(run("--headless --set RoundTime=2 --set Record=12.5 --set Name=abc --set Stars=0123 --event-log ev.txt "
                  "--frames 1"),
              0)
        << err();
    const std::string settings = read("writable/settings.plist");
    // The text decides the type: 2 becomes an integer, 12.5 a real, abc a string. 0123 stays a
    // string too, since as a number it would lose its leading zero.
    EXPECT_NE(settings.find("<key>RoundTime</key>\n\t<integer>2</integer>"), std::string::npos) << settings;
    EXPECT_NE(settings.find("<real>12.5"), std::string::npos) << settings;
    EXPECT_NE(settings.find("<string>abc</string>"), std::string::npos) << settings;
    EXPECT_NE(settings.find("<string>0123</string>"), std::string::npos) << settings;
    const auto sets = events("ev.txt", "set");
    ASSERT_GE(sets.size(), 3u);
    // Time 0.000: the presets are logged in the order given, before game time moves.
    EXPECT_EQ(sets[0], "0.000 set RoundTime=2");
}

// The parsers' own tables check every bad value; the program gives up with
// status 2 and one line, whether the option parser or the route refuses it.
TEST_F(RouteProgram, BadTestOptionsFailWithOneLine)
{
    // Month 13 fails in the date option itself; battle:1:99 is well formed but asks for a course
    // beyond the challenge's 15.
    for (const char* args : {"--date 2026-13-01T00:00:00", "--start battle:1:99"}) {
        EXPECT_EQ(run(std::string("--headless --frames 1 ") + args), 2) << args;
        const std::string e = err();
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << args << ": " << e;
    }
}

} // namespace
