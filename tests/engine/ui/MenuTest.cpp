/*
 * Drives menus and their items with simulated touches on a running stage, and checks looks,
 * callbacks and which touches get past the menu. Most tests put one item in a menu above a layer
 * that claims any touch reaching it, so a tap shows up either as a callback or in the layer's
 * counter. Touches go through the shared event dispatcher, as input().touchBegan, touchMoved and
 * touchEnded or touchCancelled, and the item's state is read between those calls. Picture and
 * frame names refer to files the base fixture writes during set-up.
 */
#include "engine/base/Color3B.hpp"
#include "engine/input/EventListenerTouchOneByOne.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/ui/Menu.hpp"
#include "engine/ui/MenuItemImage.hpp"
#include "engine/ui/MenuItemSprite.hpp"
#include "engine/ui/MenuItemToggle.hpp"
#include "tests/engine/ui/UiStage.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace eng;

namespace {

class MenuTest : public uitest::UiStage {
protected:
    // A menu at the scene's origin holding `item` at (200, 300), over a layer
    // whose own listener claims whatever reaches it.
    Menu* place(MenuItem* item)
    {
        // The listener belongs to the layer and the menu is the layer's child, so the menu is
        // asked first. layerTouches therefore counts just the touches the menu did not claim.
        Layer* layer = Layer::create();
        scene->addChild(layer);
        auto* under = EventListenerTouchOneByOne::create();
        under->onTouchBegan = [this](Touch*, Event*) {
            ++layerTouches;
            return true;
        };
        input().addEventListenerWithSceneGraphPriority(under, layer);
        Menu* menu = Menu::createWithItem(item);
        // A new menu centres itself in the window. Moving it to the origin makes the item's
        // position equal to its window position, which the touch coordinates in the tests rely on.
        menu->setPosition(0, 0);
        item->setPosition(200, 300);
        layer->addChild(menu, 10);
        return menu;
    }

    int layerTouches = 0;
};

struct LookCase {
    const char* what;
    bool fromFrames;
    const char* pressedName; // "" = made from the normal picture
    // Compared with the end of the texture's name, because the front of it is a temporary folder
    // that differs from run to run.
    const char* pressedTexture;
    Size pressedSize;
    Color3B pressedColor;
};

TEST_F(MenuTest, ImageItemHasNormalPressedAndDisabledLooks)
{
    const LookCase cases[] = {
        {"file, one picture", false, "", "Btn.png", {100, 40}, Color3B::gray()},
        {"file, own pressed picture", false, "BtnOn.png", "BtnOn.png", {100, 40}, Color3B::white()},
        {"frame, one picture", true, "", "Sheet.png", {100, 40}, Color3B::gray()},
        {"frame, own pressed frame", true, "Btn0001", "Sheet.png", {60, 60}, Color3B::white()},
    };
    // Pins the engine's own gray, since the cases below compare with the constant and would not
    // notice a change in its value.
    EXPECT_EQ(Color3B::gray(), Color3B(166, 166, 166));
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.what);
        // With an empty pressed name the pressed look reuses the normal picture, tinted gray. A
        // picture of its own stays white and keeps its own size, such as 60 x 60 for Btn0001
        // beside a 100 x 40 normal look.
        MenuItemImage* item = c.fromFrames ? MenuItemImage::createWithFrameNames("Btn0000", c.pressedName)
                                           : MenuItemImage::create("Btn.png", c.pressedName);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getContentSize(), Size(100, 40));

        Sprite* normal = shown(item->getShownImage());
        ASSERT_NE(normal, nullptr);
        EXPECT_EQ(normal, item->getNormalImage());
        EXPECT_EQ(normal->getColor(), Color3B::white());
        EXPECT_EQ(normal->getOpacity(), 255);

        item->selected();
        Sprite* pressed = shown(item->getShownImage());
        ASSERT_NE(pressed, nullptr);
        EXPECT_EQ(pressed, item->getSelectedImage());
        EXPECT_EQ(pressed->getColor(), c.pressedColor);
        EXPECT_EQ(pressed->getOpacity(), 255);
        EXPECT_TRUE(pressed->getTexture()->getName().ends_with(c.pressedTexture)) << pressed->getTexture()->getName();
        EXPECT_EQ(pressed->getContentSize(), c.pressedSize);
        item->unselected();
        // Compares pointers: releasing must bring back the same sprite, not an equal new one.
        EXPECT_EQ(item->getShownImage(), normal);

        item->setEnabled(false);
        // No disabled picture was given, so this look comes from the normal one: gray and at
        // opacity 120, which sets it apart from a gray pressed look at 255.
        Sprite* disabled = shown(item->getShownImage());
        ASSERT_NE(disabled, nullptr);
        EXPECT_EQ(disabled, item->getDisabledImage());
        EXPECT_EQ(disabled->getColor(), Color3B::gray());
        EXPECT_EQ(disabled->getOpacity(), 120);
        item->selected(); // a disabled item never looks pressed
        EXPECT_EQ(item->getShownImage(), disabled);
    }
}

TEST_F(MenuTest, ItemColourAndOpacityReachItsPictures)
{
    MenuItemImage* item = MenuItemImage::create("Btn.png");
    item->setColor(Color3B(0, 102, 204));
    item->setOpacity(200);
    // The pictures themselves are white and opaque, so what they display equals the item's values:
    // 255 * 102 / 255 = 102.
    EXPECT_EQ(item->getNormalImage()->getDisplayedColor(), Color3B(0, 102, 204));
    EXPECT_EQ(item->getNormalImage()->getDisplayedOpacity(), 200);
}

TEST_F(MenuTest, LiveItemTakesANewPictureAndCallbackInPlace)
{
    int oldCalls = 0, newCalls = 0;
    MenuItemImage* item = MenuItemImage::create("Btn.png", [&](Ref*) { ++oldCalls; });
    item->setTag(7);
    place(item);
    Sprite* star = Sprite::create("Big.png");
    item->addChild(star, 50, 650);

    // Runs init a second time on an item that is already in a running scene. It may replace only
    // the three looks, the size and the callback; position, tag and children added by others have
    // to survive.
    EXPECT_TRUE(item->initWithFrameNames("Btn0001", "", [&](Ref*) { ++newCalls; }));
    EXPECT_EQ(item->getContentSize(), Size(60, 60));
    EXPECT_EQ(item->getPosition(), Vec2(200, 300));
    EXPECT_EQ(item->getTag(), 7);
    EXPECT_EQ(item->getChildByTag(650), star);
    EXPECT_EQ(item->getChildrenCount(), 4u) << "old pictures removed: three looks and the star";
    EXPECT_EQ(shown(item->getSelectedImage())->getColor(), Color3B::gray());

    // The new picture spans x 170 to 230. The old callback must stay silent even though the item
    // was created with it.
    tap({200 + 25, 300}); // inside the new 60-wide picture
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(newCalls, 1);

    // A missing picture leaves an empty but usable item, never null.
    EXPECT_FALSE(item->initWithNormalImage("Gone.png", "", nullptr));
    EXPECT_NE(MenuItemImage::create("Gone.png"), nullptr);
}

TEST_F(MenuTest, TapActivatesOnlyWhenTheTouchEndsOnTheItemItBeganOn)
{
    int calls = 0;
    MenuItemImage* item = MenuItemImage::create("Btn.png", [&](Ref* sender) {
        EXPECT_NE(dynamic_cast<MenuItemImage*>(sender), nullptr);
        ++calls;
    });
    Menu* menu = place(item);
    // The item covers x 150 to 250 and y 280 to 320, so (245, 285) is just inside and (255, 300)
    // is 5 past the right edge.
    const Vec2 on(200 + 45, 300 - 15), off(200 + 55, 300);

    tap(on);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(layerTouches, 0) << "the menu swallows touches on its items";

    // The press is followed step by step: the menu keeps tracking while the finger strays off the
    // item, and only the item's pressed look goes away and comes back. Where the finger is at the
    // end decides the callback.
    input().touchBegan(1, on);
    EXPECT_EQ(menu->getState(), Menu::State::TrackingTouch);
    EXPECT_EQ(menu->getSelectedItem(), item);
    EXPECT_TRUE(item->isSelected());
    input().touchMoved(1, off);
    EXPECT_FALSE(item->isSelected());
    input().touchMoved(1, on);
    EXPECT_TRUE(item->isSelected());
    input().touchMoved(1, off);
    input().touchEnded(1, off);
    EXPECT_EQ(calls, 1) << "ended off the item";
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);

    input().touchBegan(1, on);
    input().touchCancelled(1, on);
    EXPECT_EQ(calls, 1) << "a cancel never activates";
    EXPECT_FALSE(item->isSelected());

    // The earlier touches began on the item and were swallowed, so the layer's count is still 0
    // here.
    tap(off);
    EXPECT_EQ(layerTouches, 1) << "a touch beside the items passes to the layer";
}

TEST_F(MenuTest, DisabledOrHiddenMenusAndItemsLetTouchesThrough)
{
    int calls = 0;
    MenuItemImage* item = MenuItemImage::create("Btn.png", [&](Ref*) { ++calls; });
    Menu* menu = place(item);
    struct Case {
        const char* what;
        // set(true) puts the obstacle in place and set(false) takes it away, so the next case
        // starts from a working menu.
        std::function<void(bool)> set;
    };
    const Case cases[] = {
        {"item disabled", [&](bool off) { item->setEnabled(!off); }},
        {"item hidden", [&](bool off) { item->setVisible(!off); }},
        {"menu disabled", [&](bool off) { menu->setEnabled(!off); }},
        {"ancestor hidden", [&](bool off) { menu->getParent()->setVisible(!off); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter runs on across the cases, so each compares with its own starting value. In
        // the last case the layer itself is hidden and its listener is still expected to hear the
        // touch.
        const int before = layerTouches;
        c.set(true);
        tap({200, 300});
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(layerTouches, before + 1);
        c.set(false);
    }
    // With the obstacles gone the same tap works again, which shows that the zero counts came from
    // the settings and not from a missed item.
    tap({200, 300});
    EXPECT_EQ(calls, 1);
}

TEST_F(MenuTest, HitTestIsInTheItemsOwnSpaceAndTheDefaultMenuIsCentred)
{
    int calls = 0;
    MenuItemImage* item = MenuItemImage::create("Btn.png", [&](Ref*) { ++calls; });
    Menu* menu = Menu::createWithItem(item);
    scene->addChild(menu);
    EXPECT_EQ(menu->getPosition(), Vec2(W / 2, H / 2));
    EXPECT_EQ(menu->getContentSize(), Size(W, H));

    // At (320, 480) the doubled item covers x 220 to 420 and y 440 to 520, so the tap at (410,
    // 515) hits.
    item->setScale(2.f); // 200 x 80 around the window's centre
    tap({W / 2 + 90, H / 2 + 35});
    EXPECT_EQ(calls, 1);
    // The turned item covers x 280 to 360 and y 380 to 580. The tap at (410, 480) now misses and
    // (320, 570) hits, which a test against an unrotated box would get the wrong way round.
    item->setRotation(90.f); // now 80 wide, 200 high
    tap({W / 2 + 90, H / 2});
    EXPECT_EQ(calls, 1);
    tap({W / 2, H / 2 + 90});
    EXPECT_EQ(calls, 2);
}

TEST_F(MenuTest, ToggleAdvancesWrappingBeforeItsCallbackAndCanBeSetQuietly)
{
    std::vector<int> seen;
    std::vector<MenuItem*> states;
    // Two frames alternate over four states, so neighbouring states differ in size and the
    // toggle's own size shows which one is current. The pressed sprite is scaled by 1.02 to tell
    // it from the normal one.
    for (const char* frame : {"Btn0000", "Btn0001", "Btn0000", "Btn0001"}) {
        Sprite* on = Sprite::createWithSpriteFrameName(frame);
        on->setScale(1.02f);
        states.push_back(MenuItemSprite::create(Sprite::createWithSpriteFrameName(frame), on));
    }
    // The callback reads the index from the sender, so seen records whether the toggle advanced
    // before calling: 1 first, and 0 after the fourth tap.
    MenuItemToggle* toggle = MenuItemToggle::createWithCallback(
        [&](Ref* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); }, states);
    place(toggle);
    EXPECT_EQ(toggle->getSelectedIndex(), 0);
    EXPECT_EQ(toggle->getContentSize(), Size(100, 40));

    for (int i = 0; i < 4; ++i)
        tap({200, 300});
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0}));

    // The first call moves to state 3; the repeat, 4 and -1 must change nothing.
    toggle->setSelectedIndex(3);
    toggle->setSelectedIndex(3); // the same state again
    toggle->setSelectedIndex(4); // no such state
    toggle->setSelectedIndex(-1);
    EXPECT_EQ(seen.size(), 4u) << "setting the state calls nobody";
    EXPECT_EQ(toggle->getSelectedIndex(), 3);
    EXPECT_EQ(toggle->getSelectedItem(), states[3]);
    EXPECT_EQ(toggle->getContentSize(), Size(60, 60));
    // Only the current state is a child; the other three stay out of the tree but must remain
    // alive for later taps.
    ASSERT_EQ(toggle->getChildrenCount(), 1u);
    EXPECT_EQ(toggle->getChildren()[0], states[3]);

    // The state shown looks pressed while the toggle is held.
    input().touchBegan(1, {200, 300});
    auto* held = static_cast<MenuItemSprite*>(states[3]);
    EXPECT_EQ(held->getShownImage(), held->getSelectedImage());
    EXPECT_FLOAT_EQ(held->getShownImage()->getScale(), 1.02f);
    // Releasing is a normal tap, so state 3 wraps to 0 and the callback runs again.
    input().touchEnded(1, {200, 300});
    EXPECT_EQ(seen.back(), 0);
}

} // namespace
