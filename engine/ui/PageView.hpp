#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/input/EventListenerTouchOneByOne.hpp"
#include "engine/ui/Layout.hpp"

#include <functional>
#include <vector>

namespace eng {

class Event;
class Touch;

// Pages side by side, left to right, each the size of the view, in an inner
// container that slides horizontally.
//
// Swipe: a touch that begins inside the view drags the pages once it has
// moved kDragStartDistance sideways. On release the view turns to the
// neighbouring page when the pages were dragged more than kTurnFraction of
// the width, or flicked (at least kFlickDistance within kFlickTime);
// otherwise it springs back. Past the first and the last page the pages
// follow the finger at half speed with bounce enabled and not at all without
// it, and spring back on release. Settling takes kSettleDuration.
//
// The current page index changes when a scroll starts (a release, or
// scrollToPage()), not when it ends. The page-turn listener hears
// EventType::Turning when the pages come to rest on another page than the
// one they last rested on; setCurrentPageIndex() moves at once and reports
// no turn. The scroll listener hears ScrollEventType::ContainerMoved each
// time the inner container moves (drag, scroll, jump).
//
// The view's touch listener does not swallow, so what lies under the pages
// still hears the touch; widgets on the pages hear it first.
class PageView : public Layout {
public:
    enum class EventType { Turning = 0 };
    enum class ScrollEventType { ContainerMoved };
    using PageTurnCallback = std::function<void(Ref* sender, EventType type)>;
    using ScrollCallback = std::function<void(Ref* sender, ScrollEventType type)>;

    static constexpr float kDragStartDistance = 10.f;
    static constexpr float kTurnFraction = 0.25f;
    static constexpr float kFlickDistance = 30.f;
    static constexpr double kFlickTime = 0.3;
    static constexpr float kSettleDuration = 0.2f;

    // A view of the window's size.
    static PageView* create();
    bool init() override;
    // Pages take the view's size.
    void setContentSize(const Size& size) override;

    void addPage(Layout* page);
    const std::vector<RefPtr<Layout>>& getPages() const { return pages_; }
    std::size_t getPageCount() const { return pages_.size(); }
    // Null outside 0 .. count - 1.
    Layout* getPage(int index) const;

    // 0 while there are no pages.
    int getCurrentPageIndex() const { return current_; }
    // Moves to the page at once, without a page-turn report; an index outside
    // the pages is ignored (a new view thus stays on its first page).
    void setCurrentPageIndex(int index);
    // Slides to the page over `duration` seconds; the current index reads the
    // page at once. An index outside the pages is ignored.
    void scrollToPage(int index, float duration = kSettleDuration);
    bool isScrolling() const { return scrolling_; }

    // One listener each; setting one replaces the previous.
    void addEventListener(const PageTurnCallback& callback) { pageTurn_ = callback; }
    void setScrollEventListener(const ScrollCallback& callback) { scrolled_ = callback; }

    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setBounceEnabled(bool on) { bounceEnabled_ = on; }
    bool isBounceEnabled() const { return bounceEnabled_; }

    Node* getInnerContainer() const { return container_.get(); }

    // A view that leaves the scene lets go of its touch; a drag snaps back to the current page.
    void onExit() override;

protected:
    PageView() = default;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

private:
    float pageX(int index) const;
    int nearestPage(float containerX) const;
    void layoutPages();
    void setContainerX(float x);
    void startScroll(int index, float duration);
    void stepScroll(float dt);
    void settle();
    void finishDrag(Touch* touch, bool allowFlick);

    RefPtr<Node> container_;
    std::vector<RefPtr<Layout>> pages_;
    RefPtr<EventListenerTouchOneByOne> listener_;
    PageTurnCallback pageTurn_;
    ScrollCallback scrolled_;
    int current_ = 0;
    int restPage_ = 0; // the page the pages last came to rest on
    bool touchEnabled_ = true;
    bool bounceEnabled_ = true;

    // The touch being followed.
    int touchId_ = -1;
    bool tracking_ = false;
    bool dragging_ = false;
    Vec2 touchStart_;       // in the view's space
    double touchStartTime_ = 0.0;
    float dragOriginTouchX_ = 0.f;
    float dragOriginX_ = 0.f;
    int dragBasePage_ = 0;

    // The slide in progress.
    bool scrolling_ = false;
    float scrollFrom_ = 0.f;
    float scrollTo_ = 0.f;
    float scrollDuration_ = 0.f;
    float scrollElapsed_ = 0.f;
};

} // namespace eng
