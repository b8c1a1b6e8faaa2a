/*
 * Drives menu buttons with made-up touches on a running stage and checks what is shown, which
 * sound starts and when the handler runs. Touches go straight to the shared event dispatcher, and
 * the tests step the director by hand, so delays can be checked to the frame. Results come back
 * through two records: the screen's list of handler calls and the fixture's list of played sounds.
 * The later fixture puts the button inside a page view, where a press and a page swipe compete for
 * the same touch. Director, dispatcher and texture cache are shared by the whole process, so they
 * are cleared between tests.
 */
#include "core/GameManager.hpp"
#include "core/MyMenu.hpp"
#include "core/MyMenuItem.hpp"
#include "engine/base/AutoreleasePool.hpp"
#include "engine/base/Color3B.hpp"
#include "engine/director/Director.hpp"
#include "engine/director/GLView.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Menu.hpp"
#include "engine/ui/PageView.hpp"
#include "tests/support/CoreFixture.hpp"
#include "tests/support/FixturePictures.hpp"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

namespace {

constexpr float W = 640.f;
constexpr float H = 960.f;
// One frame. Six frames make 0.1 s and eighteen make 0.3 s, the delay between a tap and its
// handler call.
constexpr float kDt = 1.f / 60.f;

// A screen that owns buttons and counts what its handler heard.
class Screen : public eng::Layer {
public:
    // The new screen belongs to the autorelease pool, so it has to get a parent before the pool is
    // drained or it is destroyed.
    static Screen* create()
    {
        auto* s = new (std::nothrow) Screen();
        s->init();
        s->autorelease();
        return s;
    }
    // Stores the sender's address and the director's clock at the moment of the call. The
    // addresses are not retained: after a removal they may be compared but not dereferenced.
    void onButton(eng::Ref* sender)
    {
        senders.push_back(sender);
        times.push_back(eng::Director::getInstance().getTotalTime());
        // Removal comes after the recording and happens while the button's own callback is still
        // running, which is the case the removal test needs.
        if (removeSenderOnPress)
            static_cast<eng::Node*>(sender)->removeFromParent();
    }
    std::vector<eng::Ref*> senders;
    std::vector<double> times;
    bool removeSenderOnPress = false;
};

// A running 640 x 960 stage on a fresh game state, with a 100 x 40 button
// picture "Btn.png" (white), "BtnOn.png" and the tap sounds among the resources.
class ButtonTest : public testsupport::CoreTest {
protected:
    // Builds the stage from the outside in: base fixture, pictures and sounds, view, scene,
    // screen. The resource folder comes from the base fixture, so that must be set up before any
    // file is written.
    void SetUp() override
    {
        CoreTest::SetUp();
        eng::EventDispatcher::getInstance().removeAllEventListeners();
        ASSERT_TRUE(testsupport::writeSolidPng(resDir() + "/Btn.png", 100, 40));
        ASSERT_TRUE(testsupport::writeSolidPng(resDir() + "/BtnOn.png", 100, 40, {255, 0, 0, 255}));
        // The sounds have to exist as files, because the first test also checks that the played
        // file was found.
        for (const char* sound : {"switch01.mp3", "button26.mp3", "button55.mp3", "decision4.mp3",
                                  "tm2_metalhit000.mp3", "button24.mp3", "tm2_counter000.mp3"})
            touchResource(sound);
        eng::Director& d = eng::Director::getInstance();
        eng::GLView* view = eng::GLView::create("test");
        view->setFrameSize(W, H);
        // Design size and frame size are equal, so the scale is 1 and touch coordinates can be
        // written directly in stage units.
        view->setDesignResolutionSize(W, H, eng::ResolutionPolicy::ShowAll);
        d.setOpenGLView(view);
        scene = eng::Scene::create();
        d.runWithScene(scene);
        screen = Screen::create();
        scene->addChild(screen);
        gm();
    }

    // Takes things down from the top: the director lets go of the scene, listeners are dropped,
    // and the drained pool destroys nodes that were still waiting. The textures go only after the
    // nodes that could be using them, and the base fixture goes last.
    void TearDown() override
    {
        eng::Director::getInstance().reset();
        eng::EventDispatcher::getInstance().removeAllEventListeners();
        eng::AutoreleasePool::current().drain();
        eng::TextureCache::getInstance().removeAllTextures();
        CoreTest::TearDown();
    }

    static void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            eng::Director::getInstance().step(kDt);
    }

    static eng::EventDispatcher& input() { return eng::EventDispatcher::getInstance(); }

    // Both halves of the tap happen between two frames, so a tap takes no stage time and delays
    // can be counted from it exactly.
    static void tap(eng::Vec2 p, int id = 1)
    {
        input().touchBegan(id, p);
        input().touchEnded(id, p);
    }

    // A button at (200, 300) in an engine menu placed at the screen's origin.
    MyMenuItem* buttonInEngineMenu(int seNo)
    {
        MyMenuItem* item = MyMenuItem::create("Btn.png", screen, &Screen::onButton);
        item->setSeNo(seNo);
        item->setPosition(200, 300);
        eng::Menu* menu = eng::Menu::createWithItem(item);
        // With the menu at the origin, the button's position within the menu is also its place on
        // the stage, so a touch at (200, 300) lands on it.
        menu->setPosition(0, 0);
        screen->addChild(menu, 10);
        return item;
    }

    // The shown image depends on the button's state. Fetch it again after each change of state
    // instead of keeping the pointer; the result is null if the image is not a sprite.
    static eng::Sprite* shownLook(MyMenuItem* item) { return dynamic_cast<eng::Sprite*>(item->getShownImage()); }

    eng::Scene* scene = nullptr;
    Screen* screen = nullptr;
};

// Follows one tap through its whole course. The sound starts inside the tap itself, the button is
// wide and flat at 0.1 s, narrow and tall at 0.2 s, and back to its normal size at 0.3 s, when the
// handler is called.
TEST_F(ButtonTest, TapSquashesAtOnceSoundsAtOnceAndCallsTheHandlerAfterThreeTenths)
{
    MyMenuItem* item = buttonInEngineMenu(SeNo_Button);
    const double t0 = eng::Director::getInstance().getTotalTime();
    tap({200, 300});
    ASSERT_EQ(audio->plays().size(), 1u);
    EXPECT_EQ(audio->plays()[0].file, "button26.mp3");
    EXPECT_FALSE(audio->plays()[0].loop);
    EXPECT_FLOAT_EQ(audio->plays()[0].volume, 1.0f);
    EXPECT_TRUE(audio->plays()[0].found);
    EXPECT_TRUE(screen->senders.empty());

    frames(6); // 0.1 s
    // The scale is compared with a tolerance because the time is a sum of float steps of 1/60 s
    // and need not land exactly on 0.1 s.
    EXPECT_NEAR(item->getScaleX(), 1.2f, 1e-3);
    EXPECT_NEAR(item->getScaleY(), 0.8f, 1e-3);
    frames(6); // 0.2 s
    EXPECT_NEAR(item->getScaleX(), 0.9f, 1e-3);
    EXPECT_NEAR(item->getScaleY(), 1.1f, 1e-3);
    // Seventeen frames in all, about 0.283 s: the last frame on which the handler must still be
    // silent.
    frames(5);
    EXPECT_TRUE(screen->senders.empty()) << "called before 0.3 s";
    frames(1); // 0.3 s
    ASSERT_EQ(screen->senders.size(), 1u);
    EXPECT_EQ(screen->senders[0], item);
    EXPECT_NEAR(screen->times[0] - t0, 0.3, 1e-6);
    EXPECT_FLOAT_EQ(item->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(item->getScaleY(), 1.0f);
    // One more second shows that the tap leaves nothing that repeats, neither the call nor the
    // sound.
    frames(60);
    EXPECT_EQ(screen->senders.size(), 1u);
    EXPECT_EQ(audio->plays().size(), 1u);
}

// Sound and handler are independent: a silent button still calls its handler. Numbers outside the
// known set, here 9 and -3, fall back to the switch sound, yet getSeNo gives back the number as it
// was set. SeNo_None is silent even with sound switched on.
TEST_F(ButtonTest, SoundFollowsTheSoundNumberAndTheSoundSetting)
{
    struct Case {
        int seNo;
        bool soundOn;
        const char* file; // nullptr: silent
    } cases[] = {
        {SeNo_None, true, nullptr},           {SeNo_Switch, true, "switch01.mp3"},
        {SeNo_Button, true, "button26.mp3"},  {SeNo_Toggle, true, "button55.mp3"},
        {SeNo_Decision, true, "decision4.mp3"}, {SeNo_MetalHit, true, "tm2_metalhit000.mp3"},
        {SeNo_Exit, true, "button24.mp3"},    {SeNo_Counter, true, "tm2_counter000.mp3"},
        {9, true, "switch01.mp3"},            {-3, true, "switch01.mp3"},
        {SeNo_Button, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "SeNo " << c.seNo << (c.soundOn ? " on" : " off"));
        // Each case puts a new button at the same spot, so the old ones must go first or they
        // would lie under the same tap.
        screen->removeAllChildren();
        screen->senders.clear();
        audio->clear();
        gm()->SoundStatus = c.soundOn;
        MyMenuItem* item = buttonInEngineMenu(c.seNo);
        EXPECT_EQ(item->getSeNo(), c.seNo);
        tap({200, 300});
        if (c.file) {
            EXPECT_EQ(audio->playedFiles(), std::vector<std::string>{c.file});
        } else {
            EXPECT_TRUE(audio->plays().empty());
        }
        frames(18);
        EXPECT_EQ(screen->senders.size(), 1u) << "the handler runs whatever the sound";
    }
}

// Each tap keeps its own 0.3 s delay; a second tap neither cancels nor postpones the first. The
// taps come at 0 and 0.1 s, so the calls come at 0.3 s (frame 18) and 0.4 s (frame 24).
TEST_F(ButtonTest, TwoTapsWithinTheSquashCallTheHandlerTwice)
{
    buttonInEngineMenu(SeNo_Switch);
    const double t0 = eng::Director::getInstance().getTotalTime();
    tap({200, 300});
    frames(6);
    tap({200, 300});
    EXPECT_EQ(audio->plays().size(), 2u);
    frames(12);
    ASSERT_EQ(screen->senders.size(), 1u);
    frames(6);
    ASSERT_EQ(screen->senders.size(), 2u);
    EXPECT_NEAR(screen->times[0] - t0, 0.3, 1e-6);
    EXPECT_NEAR(screen->times[1] - t0, 0.4, 1e-6);
}

TEST_F(ButtonTest, DisabledButtonLooksGrayAndHalfTransparentAndIgnoresTaps)
{
    MyMenuItem* item = buttonInEngineMenu(SeNo_Button);
    item->setEnabled(false);
    eng::Sprite* look = shownLook(item);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->getColor(), eng::Color3B::gray());
    EXPECT_EQ(look->getOpacity(), 120);
    tap({200, 300});
    // Half a second, longer than the 0.3 s delay, so a handler call that was merely pending would
    // show up here.
    frames(30);
    EXPECT_TRUE(screen->senders.empty());
    EXPECT_TRUE(audio->plays().empty());
    EXPECT_FLOAT_EQ(item->getScaleX(), 1.0f);

    item->setEnabled(true);
    // Enabling the button again has to restore both colour and opacity. The image is looked up
    // anew, since the one in look was fetched while the button was disabled.
    EXPECT_EQ(shownLook(item)->getColor(), eng::Color3B::white());
    EXPECT_EQ(shownLook(item)->getOpacity(), 255);
}

// Runs the initializer a second time on a live button. Target and handler are read from the button
// and passed back in, while position and sound number are not passed and must survive by
// themselves.
TEST_F(ButtonTest, NewPictureInPlaceKeepsTargetAndHandler)
{
    MyMenuItem* item = buttonInEngineMenu(SeNo_Button);
    // The title screen passes the button's own picture as the pressed one: no gray press.
    item->initWithImage("BtnOn.png", "BtnOn.png", item->GetMenuTarget(), item->GetMenuHandler());
    EXPECT_EQ(item->GetMenuTarget(), screen);
    EXPECT_EQ(item->getPosition(), eng::Vec2(200, 300));
    // Began and ended are sent separately here so that the pressed look can be checked in between.
    // A button made from a single picture turns gray at this point, as the swipe test shows.
    input().touchBegan(1, {200, 300});
    EXPECT_EQ(shownLook(item)->getColor(), eng::Color3B::white());
    input().touchEnded(1, {200, 300});
    frames(18);
    EXPECT_EQ(screen->senders.size(), 1u);
    EXPECT_EQ(item->getSeNo(), SeNo_Button);
}

TEST_F(ButtonTest, MissingTargetOrHandlerDoesNothingAndAHandlerMayRemoveTheButton)
{
    MyMenuItem* noTarget = MyMenuItem::create("Btn.png", nullptr, MyMenuItem::handlerOf(&Screen::onButton));
    MyMenuItem* noHandler = MyMenuItem::create("Btn.png", screen, MyMenuItem::MenuHandler());
    // Calls doNext directly, without menu or touch, so the check for a missing target or an empty
    // handler is reached with nothing else in the way.
    noTarget->doNext();
    noHandler->doNext();
    EXPECT_TRUE(screen->senders.empty());

    MyMenuItem* item = buttonInEngineMenu(SeNo_None);
    screen->removeSenderOnPress = true;
    tap({200, 300});
    frames(18);
    // The handler has taken the button out of its menu, and draining the pool drops references
    // still waiting there. The two frames after it would expose any action that still ran on the
    // button. From here on item may point to a destroyed object and is not dereferenced.
    eng::AutoreleasePool::current().drain();
    frames(2);
    EXPECT_EQ(screen->senders.size(), 1u);
    (void)item;
}

// Course pages: a window-sized page view of two pages, the first holding a
// MyMenu at its origin with a course button at (200, 300).
class CoursePageTest : public ButtonTest {
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the code below would go on with a screen that may be null.
        if (HasFatalFailure())
            return;
        view = eng::PageView::create();
        // Each page is as wide as the window, so the inner container stands at x = 0 for page 0
        // and at x = -640 for page 1.
        for (int i = 0; i < 2; ++i)
            view->addPage(eng::Layout::create(eng::Size(W, H)));
        menu = MyMenu::create();
        button = MyMenuItem::create("Btn.png", screen, &Screen::onButton);
        button->setSeNo(SeNo_Button);
        button->setPosition(200, 300);
        menu->addChild(button);
        view->getPage(0)->addChild(menu, 30, 900);
        screen->addChild(view, 30);
    }

    eng::PageView* view = nullptr;
    MyMenu* menu = nullptr;
    MyMenuItem* button = nullptr;
};

TEST_F(CoursePageTest, MenuHasNoSizeAndItemsKeepTheirPositions)
{
    EXPECT_EQ(menu->getContentSize(), eng::Size(0, 0));
    EXPECT_EQ(menu->getPosition(), eng::Vec2(0, 0));
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(menu->getMenuListener()->isSwallowTouches());

    MyMenuItem* a = MyMenuItem::create("Btn.png", screen, &Screen::onButton);
    MyMenuItem* b = MyMenuItem::create("Btn.png", screen, &Screen::onButton);
    MyMenu* listed = MyMenu::create();
    // Items given as a list get their place in it as z-order, so a later item lies above an
    // earlier one.
    ASSERT_TRUE(listed->initWithArray({a, b}));
    EXPECT_EQ(a->getLocalZOrder(), 0);
    EXPECT_EQ(b->getLocalZOrder(), 1);

    // The menu's size is zero, yet the tap arrives: touches are tested against the buttons and not
    // against the menu's own area.
    tap({200, 300});
    frames(18);
    EXPECT_EQ(screen->senders.size(), 1u);
}

// Binding the menu to the page view turns swallowing off, so one touch reaches both. The button is
// pressed first; once the pages start to move, the press is dropped and the rest of the touch
// belongs to the swipe.
TEST_F(CoursePageTest, SwipeStartedOnACourseButtonCancelsThePressAndTurnsThePage)
{
    menu->setScrollView(view);
    EXPECT_FALSE(menu->getMenuListener()->isSwallowTouches());

    input().touchBegan(1, {200, 300});
    EXPECT_TRUE(button->isSelected());
    EXPECT_EQ(shownLook(button)->getColor(), eng::Color3B::gray());
    // The finger goes left by 40 units a frame, from 200 to -40, which is 240 of the page's 640
    // units. The press is checked only from the first frame on which the container has moved, so
    // the test does not depend on how far the finger travels before that.
    for (int i = 1; i <= 6; ++i) {
        input().touchMoved(1, {200.f - 40.f * float(i), 300.f});
        frames(1);
        if (view->getInnerContainer()->getPositionX() < 0.f) {
            EXPECT_FALSE(button->isSelected()) << "press still shown after the pages moved";
        }
    }
    // The menu is already waiting for a new touch although the finger is still down, so the
    // touchEnded that follows has no press to complete.
    EXPECT_EQ(menu->getState(), eng::Menu::State::Waiting);
    EXPECT_EQ(shownLook(button)->getColor(), eng::Color3B::white());
    input().touchEnded(1, {-40.f, 300.f});
    frames(60);
    EXPECT_TRUE(screen->senders.empty());
    EXPECT_TRUE(audio->plays().empty());
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionX(), -W);
}

TEST_F(CoursePageTest, SwipeBackOntoTheButtonDoesNotPressIt)
{
    // Once cancelled, the touch stays dead even when it ends on the button.
    menu->setScrollView(view);
    // The finger leaves by 50 units and comes back, so at the end its position is that of an
    // ordinary tap. Only the earlier cancel keeps the handler from running.
    input().touchBegan(1, {200, 300});
    input().touchMoved(1, {150, 300});
    frames(1);
    input().touchMoved(1, {200, 300});
    frames(1);
    EXPECT_FALSE(button->isSelected());
    input().touchEnded(1, {200, 300});
    frames(60);
    EXPECT_TRUE(screen->senders.empty());
}

// Without movement the pages stay still and nothing cancels the press, so binding must not cost
// the player a normal tap.
TEST_F(CoursePageTest, TapOnABoundMenuStillPressesTheButton)
{
    menu->setScrollView(view);
    tap({200, 300});
    frames(18);
    EXPECT_EQ(screen->senders.size(), 1u);
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
}

TEST_F(CoursePageTest, OnlyTouchesInsideThePageViewReachTheButtons)
{
    // The page view covers the lower 600 units; a button above it is out of reach
    // once the menu is bound, and reachable while it is not.
    view->setContentSize(eng::Size(W, 600));
    button->setPosition(200, 800);
    // The unbound case has to run first: the loop binds the menu but does not unbind it, so in the
    // other order both rounds would run bound.
    struct Case {
        bool bound;
        std::size_t calls;
    } cases[] = {{false, 1u}, {true, 0u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bound ? "bound" : "not bound");
        screen->senders.clear();
        if (c.bound)
            menu->setScrollView(view);
        input().touchBegan(1, {200, 800});
        // When bound, the touch is turned away at its start: the button does not even look
        // pressed, instead of being pressed and cancelled later.
        EXPECT_EQ(button->isSelected(), !c.bound);
        input().touchEnded(1, {200, 800});
        frames(18);
        EXPECT_EQ(screen->senders.size(), c.calls);
    }
}

// The counterpart of the swipe test: the unbound menu keeps the touch to itself, so even 200 units
// of movement do not reach the page view.
TEST_F(CoursePageTest, UnboundMenuSwallowsSoASwipeFromAButtonLeavesThePages)
{
    input().touchBegan(1, {200, 300});
    input().touchMoved(1, {100, 300});
    frames(1);
    input().touchMoved(1, {0, 300});
    input().touchEnded(1, {0, 300});
    frames(30);
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionX(), 0.f);
}

// Binds the same menu twice and then a second menu to the same view. Only the last binding is
// checked, with a press on the second menu's button.
TEST_F(CoursePageTest, BindingAgainReplacesTheHookAndADestroyedMenuLeavesNoHook)
{
    menu->setScrollView(view);
    menu->setScrollView(view);
    MyMenu* other = MyMenu::create();
    MyMenuItem* otherButton = MyMenuItem::create("Btn.png", screen, &Screen::onButton);
    otherButton->setPosition(400, 300);
    other->addChild(otherButton);
    view->getPage(0)->addChild(other, 30);
    other->setScrollView(view);

    // The newest binding's menu drops its press when the pages move.
    input().touchBegan(1, {400, 300});
    EXPECT_TRUE(otherButton->isSelected());
    // The pages are moved by code while the finger stays still, so it is the movement of the
    // pages, not of the touch, that has to cancel the press.
    view->scrollToPage(1);
    frames(1);
    EXPECT_FALSE(otherButton->isSelected());
    input().touchEnded(1, {400, 300});

    // A destroyed menu's hook does nothing (the sanitizer build checks for a dangling menu).
    other->removeFromParent();
    // Draining makes sure the menu is really destroyed before the pages move again. It was the
    // last one bound, so the next scroll runs into whatever its hook left behind.
    eng::AutoreleasePool::current().drain();
    view->scrollToPage(0);
    frames(30);
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_TRUE(screen->senders.empty());
}

} // namespace
