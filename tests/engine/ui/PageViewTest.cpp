/*
 * Checks a paged view: where its pages lie, how a finger turns or drags them, when a page turn is
 * reported, and how buttons on a page give way to scrolling. The fixture builds a view of
 * window-sized pages and records two event streams, finished page turns and movements of the inner
 * container. Tests send touches or call the view directly, then run frames so that the scroll can
 * settle before they read the position. A menu subclass at the end listens to the container's
 * movement to drop a press once the pages start to move.
 */
#include "engine/input/EventListenerTouchOneByOne.hpp"
#include "engine/input/Touch.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Menu.hpp"
#include "engine/ui/MenuItemImage.hpp"
#include "engine/ui/PageView.hpp"
#include "tests/engine/ui/UiStage.hpp"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

using namespace eng;

namespace {

class PageViewTest : public uitest::UiStage {
protected:
    PageView* makeView(int pages)
    {
        PageView* v = PageView::create();
        for (int i = 0; i < pages; ++i)
            v->addPage(Layout::create(Size(W, H)));
        // The listener reads the fixture's view, not v, so view has to be set before a turn can
        // fire. It records the index as it reads at the time of the report.
        v->addEventListener([this](Ref* sender, PageView::EventType type) {
            EXPECT_EQ(sender, view);
            EXPECT_EQ(static_cast<int>(type), 0);
            turns.push_back(view->getCurrentPageIndex());
        });
        v->setScrollEventListener([this](Ref*, PageView::ScrollEventType type) {
            // Other scroll event types are ignored; moves counts only real movements of the
            // container.
            if (type == PageView::ScrollEventType::ContainerMoved)
                ++moves;
        });
        scene->addChild(v, 30, 151);
        view = v;
        return v;
    }

    // The container slides left as the index grows: 0 for page 0, -640 for page 1, -1280 for page
    // 2.
    float containerX() const { return view->getInnerContainer()->getPositionX(); }

    PageView* view = nullptr;
    std::vector<int> turns;
    int moves = 0;
};

TEST_F(PageViewTest, PagesLieSideBySideAndTakeTheViewsSize)
{
    makeView(3);
    EXPECT_EQ(view->getContentSize(), Size(W, H));
    EXPECT_TRUE(view->isTouchEnabled());
    EXPECT_TRUE(view->isBounceEnabled());
    ASSERT_EQ(view->getPageCount(), 3u);
    EXPECT_EQ(view->getPages().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(view->getPage(i)->getPosition(), Vec2(float(i) * W, 0));
        EXPECT_EQ(view->getPage(i)->getContentSize(), Size(W, H));
    }
    EXPECT_EQ(view->getPage(3), nullptr);
    EXPECT_EQ(view->getPage(-1), nullptr);

    // While the first page is shown a touch lies left of the second page.
    EXPECT_LT(view->getPage(1)->convertToNodeSpace(Vec2(W - 1, 10)).x, 0.f);
    // With page 1 shown, its left edge lies at window x 0, so a point's x is the same in both
    // spaces. Before, window x 639 was -1 in that page's space.
    view->setCurrentPageIndex(1);
    EXPECT_FLOAT_EQ(view->getPage(1)->convertToNodeSpace(Vec2(10, 10)).x, 10.f);
}

struct SwipeCase {
    const char* what;
    int startPage;
    float fromX, toX;
    // Frames between moves set the pace: 5 steps with 10 frames each take about 0.83 s, while 0
    // frames delivers the whole swipe at once.
    int steps, framesBetween;
    int endPage;
    bool turned;
};

TEST_F(PageViewTest, SwipesTurnToTheNeighbourOrSpringBack)
{
    // A quarter of the 640 width is 160, so a slow drag of 200 turns the page and one of 100 does
    // not. A quick swipe needs far less: 60 is enough, 20 is not. Even the 620 drag moves by one
    // page.
    const SwipeCase cases[] = {
        {"slow drag past a quarter of the width", 0, 500, 300, 5, 10, 1, true},
        {"slow drag under a quarter springs back", 0, 500, 400, 5, 10, 0, false},
        {"quick flick", 0, 500, 440, 3, 0, 1, true},
        {"quick move too short for a flick", 0, 500, 480, 2, 0, 0, false},
        {"back from the second page", 1, 100, 400, 5, 10, 0, true},
        {"right past the first page bounces back", 0, 100, 500, 5, 10, 0, false},
        {"left past the last page bounces back", 2, 500, 100, 5, 10, 2, false},
        {"drag of almost a page ends on the nearest", 0, 630, 10, 10, 10, 1, true},
    };
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The view of the previous case must leave the scene first, or it would still take the
        // touches. On the first round there is none.
        if (view)
            view->removeFromParent();
        makeView(3);
        view->setCurrentPageIndex(c.startPage);
        // Cleared after the start page is set, so that only the swipe itself is counted.
        turns.clear();
        moves = 0;

        drag({c.fromX, 480}, {c.toX, 480}, c.steps, c.framesBetween);
        EXPECT_EQ(view->getCurrentPageIndex(), c.endPage) << "the index reads the target on release";
        // 30 frames are half a second, enough for the page turn or the spring back to finish.
        frames(30);
        EXPECT_FALSE(view->isScrolling());
        EXPECT_FLOAT_EQ(containerX(), -float(c.endPage) * W);
        EXPECT_EQ(turns, c.turned ? std::vector<int>{c.endPage} : std::vector<int>{});
        // Holds for swipes that turn no page too: the container followed the finger before it
        // sprang back.
        EXPECT_GT(moves, 0);
    }
}

TEST_F(PageViewTest, PagesFollowTheFingerWithBounceAndTapsLeaveThemAlone)
{
    makeView(2);
    input().touchBegan(1, {100, 480});
    input().touchMoved(1, {105, 480}); // under the drag threshold
    EXPECT_EQ(moves, 0);
    // The first page is already at the edge, so a drag to the right is overscroll. The 20 at half
    // speed stands for 40 of travel, which puts the crossing at x 110; the next move gives (350 -
    // 110) / 2 = 120.
    input().touchMoved(1, {150, 480});
    EXPECT_FLOAT_EQ(containerX(), 20.f) << "follows from where the threshold was crossed, at half speed";
    input().touchMoved(1, {350, 480});
    EXPECT_FLOAT_EQ(containerX(), 120.f);
    input().touchEnded(1, {350, 480});
    frames(30);
    EXPECT_FLOAT_EQ(containerX(), 0.f);

    // Without bounce the container stops at the edge and the extra travel is not stored. Going
    // back from 350 to 250 therefore moves the pages by the full 100 straight away.
    view->setBounceEnabled(false);
    input().touchBegan(1, {100, 480});
    input().touchMoved(1, {150, 480});
    input().touchMoved(1, {350, 480});
    EXPECT_FLOAT_EQ(containerX(), 0.f);
    input().touchMoved(1, {250, 480});
    EXPECT_FLOAT_EQ(containerX(), -100.f) << "moving back the other way still drags";
    input().touchEnded(1, {250, 480});
    frames(30);

    // Zeroed after the frames above, so the settling of the last drag is not charged to the tap.
    moves = 0;
    tap({300, 480});
    frames(30);
    EXPECT_EQ(moves, 0);

    // Leaving the scene mid-drag lets go: the pages snap back and the next touch drags again.
    input().touchBegan(1, {500, 480});
    input().touchMoved(1, {300, 480});
    // The touch with id 1 is never lifted or cancelled. The view has to forget it by itself, and
    // the next drag uses id 2 so that it counts as a new finger.
    view->onExit();
    EXPECT_FLOAT_EQ(containerX(), 0.f);
    view->onEnter();
    drag({500, 480}, {100, 480}, 4, 0, 2);
    frames(30);
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    // Brings the view back to a known page and empties the records before touch is switched off,
    // so the checks below see only the last drag.
    view->setCurrentPageIndex(0);
    turns.clear();
    moves = 0;

    view->setTouchEnabled(false);
    drag({500, 480}, {100, 480}, 4);
    frames(30);
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_EQ(moves, 0);
    EXPECT_TRUE(turns.empty());
}

TEST_F(PageViewTest, SettingTheIndexIsSilentAndScrollingReportsOnArrival)
{
    makeView(3);
    view->setCurrentPageIndex(2);
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
    EXPECT_FLOAT_EQ(containerX(), -2 * W);
    view->setCurrentPageIndex(3);
    view->setCurrentPageIndex(-1);
    EXPECT_EQ(view->getCurrentPageIndex(), 2) << "an index outside the pages is ignored";
    view->setCurrentPageIndex(0);
    // Gives a late report the chance to fire before turns is checked.
    frames(5);
    EXPECT_TRUE(turns.empty());

    view->scrollToPage(1, 0.2f);
    EXPECT_EQ(view->getCurrentPageIndex(), 1) << "reads the target at once";
    // Frames run at 60 a second, so the 0.2 s scroll needs 12. After 10 the container is still
    // between the pages and nothing is reported; 14 are past the end.
    frames(10);
    EXPECT_TRUE(view->isScrolling());
    EXPECT_LT(containerX(), 0.f);
    EXPECT_GT(containerX(), -W);
    EXPECT_TRUE(turns.empty());
    frames(4); // 0.233 s in all
    EXPECT_FALSE(view->isScrolling());
    EXPECT_FLOAT_EQ(containerX(), -W);
    EXPECT_EQ(turns, std::vector<int>{1});

    // Neither a page outside the range nor the page already shown may start a scroll or add a
    // turn.
    view->scrollToPage(3, 0.2f);
    view->scrollToPage(-1, 0.2f);
    view->scrollToPage(1, 0.2f); // already there
    frames(20);
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    EXPECT_EQ(turns, std::vector<int>{1});

    // Turned away and back before coming to rest: no page turn.
    view->scrollToPage(2, 0.2f);
    frames(3);
    // Sent while the first scroll is still under way. A turn is judged by the page where the view
    // comes to rest, here the same page 1 as before.
    view->scrollToPage(1, 0.2f);
    frames(20);
    EXPECT_EQ(turns, std::vector<int>{1});

    // An empty view.
    view->removeFromParent();
    // Without pages there is nothing to scroll to, yet scrollToPage and a drag must still pass
    // without a turn, and the index reads 0.
    makeView(0);
    turns.clear();
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    view->scrollToPage(0, 0.2f);
    drag({500, 480}, {100, 480}, 4);
    frames(20);
    EXPECT_TRUE(turns.empty());
}

// A menu that gives way to a page view the way the course pages need it: it
// sets itself up and makes its own listener, stops swallowing once tied to
// the view, and drops its press when the pages move.
class ScrollAwareMenu : public Menu {
public:
    static ScrollAwareMenu* create()
    {
        // A new object starts with one reference, which autorelease hands to the pool; the caller
        // has to add the menu to a parent or retain it before the pool drains. If init fails, the
        // object is deleted here.
        auto* m = new (std::nothrow) ScrollAwareMenu();
        if (m && m->initWithArray({})) {
            m->autorelease();
            return m;
        }
        delete m;
        return nullptr;
    }

    bool initWithArray(const std::vector<MenuItem*>& items) override
    {
        // Calls Layer::init and not Menu's own init, so the base menu makes no listener. With both
        // listeners in place one touch would be handled twice.
        if (!Layer::init())
            return false;
        setEnabled(true);
        setContentSize(Size());
        // A rising z puts later items above earlier ones.
        int z = 0;
        for (MenuItem* item : items)
            addChild(item, z++);
        setSelectedItem(nullptr);
        setState(State::Waiting);
        setCascadeColorEnabled(true);
        setCascadeOpacityEnabled(true);
        // Kept in a RefPtr because setScrollView changes the swallow setting long after init.
        own_ = EventListenerTouchOneByOne::create();
        own_->setSwallowTouches(true);
        // The lambdas go through this class's overrides, which is how the checks below get ahead
        // of Menu's handling.
        own_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        own_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        own_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        own_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(own_.get(), this);
        return true;
    }

    void setScrollView(PageView* view)
    {
        // A plain pointer without ownership: the view must outlive its use here, as it does when
        // the menu sits on one of its pages.
        view_ = view;
        own_->setSwallowTouches(false);
        view->setScrollEventListener([this](Ref*, PageView::ScrollEventType type) {
            // Fires on every movement of the container; the state check in onTouchCancelled lets
            // only the first one of a press through. Touch and Event are null here, so the cancel
            // path must not read them.
            if (type == PageView::ScrollEventType::ContainerMoved)
                onTouchCancelled(nullptr, nullptr);
        });
    }

    bool swallows() const { return own_->isSwallowTouches(); }

protected:
    bool onTouchBegan(Touch* t, Event* e) override
    {
        // Without a view this check is skipped and the plain menu rules apply. Returning false
        // leaves the menu in its waiting state and the touch unclaimed.
        if (view_) {
            const Rect area(view_->convertToWorldSpace(view_->getPosition()), view_->getContentSize());
            if (!area.containsPoint(t->getLocation()))
                return false;
        }
        return Menu::onTouchBegan(t, e);
    }
    void onTouchMoved(Touch* t, Event* e) override
    {
        // Once scrolling has dropped the press the finger is still down, so moves and the final
        // lift keep arriving while the menu is waiting. They are ignored here and in onTouchEnded;
        // otherwise Menu would act on a press that no longer exists.
        if (getState() == State::TrackingTouch)
            Menu::onTouchMoved(t, e);
    }
    void onTouchEnded(Touch* t, Event* e) override
    {
        if (getState() == State::TrackingTouch)
            Menu::onTouchEnded(t, e);
    }
    void onTouchCancelled(Touch* t, Event* e) override
    {
        if (getState() == State::TrackingTouch)
            Menu::onTouchCancelled(t, e);
    }

private:
    ScrollAwareMenu() = default;
    RefPtr<EventListenerTouchOneByOne> own_;
    PageView* view_ = nullptr;
};

TEST_F(PageViewTest, ScrollingThePagesCancelsAPressOnAPageButton)
{
    makeView(2);
    Layer* page = Layer::create();
    view->getPage(0)->addChild(page, 30, 161);
    int pageTouches = 0;
    auto* handOff = EventListenerTouchOneByOne::create();
    handOff->onTouchBegan = [&](Touch*, Event*) {
        ++pageTouches;
        return true;
    };
    // The layer holds the menu, so the menu's listener comes first and its swallow setting decides
    // whether pageTouches rises.
    input().addEventListenerWithSceneGraphPriority(handOff, page);

    int presses = 0;
    MenuItemImage* button = MenuItemImage::create("Btn.png", [&](Ref*) { ++presses; });
    // The button covers x 270 to 370, so the taps at 330 land on it.
    button->setPosition(320, 480);
    ScrollAwareMenu* menu = ScrollAwareMenu::create();
    menu->addChild(button);
    page->addChild(menu, 30, 900);
    EXPECT_EQ(menu->getTouchListener(), nullptr) << "the subclass made its own listener";

    // Swallowing until tied to the view: nothing behind the button hears the tap.
    tap({330, 480});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(pageTouches, 0);

    menu->setScrollView(view);
    // From now on one touch serves two listeners: the button can be pressed while the layer behind
    // it and the view hear the same finger.
    EXPECT_FALSE(menu->swallows());
    tap({330, 480});
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(pageTouches, 1) << "the pages hear touches on their buttons now";
    frames(30);
    EXPECT_EQ(view->getCurrentPageIndex(), 0) << "a tap moves no page";

    input().touchBegan(1, {330, 480});
    EXPECT_TRUE(button->isSelected());
    // x 300 is still within the button, so it is the movement of the pages that drops the press,
    // not a finger leaving the item.
    input().touchMoved(1, {300, 480});
    EXPECT_FALSE(button->isSelected()) << "the first move of the pages drops the press";
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
    EXPECT_EQ(button->getShownImage(), button->getNormalImage());
    input().touchMoved(1, {200, 480});
    frames(5);
    // In total the finger travels 230 to the left, more than a quarter of the width, so the page
    // turns.
    input().touchMoved(1, {100, 480});
    input().touchEnded(1, {100, 480});
    frames(30);
    EXPECT_EQ(presses, 2) << "the cancelled press is not activated";
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    EXPECT_EQ(turns, std::vector<int>{1});

    // The button is on the page now off screen: a touch there misses it.
    tap({330, 480});
    // The button now lies 640 further left, around x -320.
    EXPECT_EQ(presses, 2);
}

} // namespace
