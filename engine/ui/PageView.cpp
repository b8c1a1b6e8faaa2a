/*
 * Shows pages side by side in one container and scrolls by moving that container: page i is in
 * view at x = -i * width. Drags, slides and direct jumps all move it through setContainerX(),
 * which reports each change of position. A finished drag picks its target in finishDrag() and
 * hands it to startScroll(); stepScroll() then eases towards it and settle() reports the page
 * turn. current_ changes as soon as a slide starts, while restPage_ keeps the page last settled on
 * until the slide arrives.
 */
#include "engine/ui/PageView.hpp"

#include "engine/base/InitAutoreleased.hpp"
#include "engine/director/Director.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/input/Touch.hpp"

#include <algorithm>
#include <cmath>
#include <new>

namespace eng {

namespace {
const char* const kScrollKey = "PageView.scroll";

// Fast at first, slowing to a stop: t = 0.5 already gives 0.75 of the way.
float easeOut(float t)
{
    const float u = 1.f - t;
    return 1.f - u * u;
}
} // namespace

PageView* PageView::create()
{
    return initAutoreleased(new (std::nothrow) PageView());
}

bool PageView::init()
{
    if (!Layout::init())
        return false;
    container_ = Node::create();
    addChild(container_.get());

    listener_ = EventListenerTouchOneByOne::create();
    // A touch followed here still reaches other listeners, so items on a page can be tapped.
    listener_->setSwallowTouches(false);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(listener_.get(), this);

    // Comes after the container is made, because the override lays out the pages in it.
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

void PageView::setContentSize(const Size& size)
{
    Layout::setContentSize(size);
    // container_ is null until init() has made it, so a size set earlier is only stored.
    if (container_)
        layoutPages();
}

float PageView::pageX(int index) const
{
    return -static_cast<float>(index) * getContentSize().width;
}

int PageView::nearestPage(float containerX) const
{
    const float w = getContentSize().width;
    if (pages_.empty() || w <= 0.f)
        return 0;
    // With a width of 400, x = -610 gives 1.525 and rounds to page 2. The clamp covers positions
    // pulled past either end: x = 250 rounds to -1 and becomes page 0.
    const int n = static_cast<int>(std::lround(-containerX / w));
    return std::clamp(n, 0, static_cast<int>(pages_.size()) - 1);
}

void PageView::layoutPages()
{
    const Size s = getContentSize();
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        pages_[i]->setContentSize(s);
        pages_[i]->setPosition(static_cast<float>(i) * s.width, 0.f);
    }
    container_->setContentSize(Size(s.width * static_cast<float>(pages_.size()), s.height));
    // A drag or slide in progress owns the position; snapping to current_ here would make the
    // pages jump under it.
    if (!scrolling_ && !dragging_)
        setContainerX(pageX(current_));
}

Layout* PageView::getPage(int index) const
{
    if (index < 0 || index >= static_cast<int>(pages_.size()))
        return nullptr;
    return pages_[static_cast<std::size_t>(index)].get();
}

void PageView::addPage(Layout* page)
{
    if (!page || std::find(pages_.begin(), pages_.end(), page) != pages_.end())
        return;
    pages_.emplace_back(page);
    container_->addChild(page);
    layoutPages();
}

// An unchanged position gives no callback. The callback is copied and the view held during the
// call, because it may replace itself or release the view.
void PageView::setContainerX(float x)
{
    if (container_->getPositionX() == x)
        return;
    container_->setPositionX(x);
    if (scrolled_) {
        RefPtr<PageView> keep(this);
        ScrollCallback cb = scrolled_;
        cb(this, ScrollEventType::ContainerMoved);
    }
}

// Jumps without a slide. restPage_ is set along with current_, so no page turn is reported, though
// the move itself still is. The state is complete before setContainerX(), since its callback may
// read it.
void PageView::setCurrentPageIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(pages_.size()))
        return;
    if (scrolling_) {
        scrolling_ = false;
        unschedule(kScrollKey);
    }
    dragging_ = false;
    current_ = index;
    restPage_ = index;
    setContainerX(pageX(index));
}

void PageView::scrollToPage(int index, float duration)
{
    if (index < 0 || index >= static_cast<int>(pages_.size()))
        return;
    dragging_ = false;
    startScroll(index, duration);
}

void PageView::startScroll(int index, float duration)
{
    current_ = index;
    scrollFrom_ = container_->getPositionX();
    scrollTo_ = pageX(index);
    scrollDuration_ = duration;
    scrollElapsed_ = 0.f;
    // A slide without duration would divide by zero in stepScroll(), and one without distance has
    // nothing to animate. Both finish at once but still settle, as a drag may have ended exactly
    // on a new page.
    if (duration <= 0.f || scrollFrom_ == scrollTo_) {
        if (scrolling_) {
            scrolling_ = false;
            unschedule(kScrollKey);
        }
        setContainerX(scrollTo_);
        settle();
        return;
    }
    scrolling_ = true;
    schedule([this](float dt) { stepScroll(dt); }, kScrollKey, 0.f);
}

void PageView::stepScroll(float dt)
{
    if (!scrolling_)
        return;
    scrollElapsed_ += dt;
    const float t = std::min(1.f, scrollElapsed_ / scrollDuration_);
    // Two callbacks can run before this function ends, so the view is held for the whole step and
    // not just for each call.
    RefPtr<PageView> keep(this);
    if (t >= 1.f) {
        scrolling_ = false;
        unschedule(kScrollKey);
        // The last step uses the exact target, so rounding in the easing leaves no remainder.
        setContainerX(scrollTo_);
        settle();
        return;
    }
    // Sliding from 0 to -400, the halfway time gives 0 + (-400) * 0.75 = -300.
    setContainerX(scrollFrom_ + (scrollTo_ - scrollFrom_) * easeOut(t));
}

void PageView::settle()
{
    if (current_ == restPage_)
        return;
    // Updated before the callback, so a scroll started from inside it compares against the page
    // just reported.
    restPage_ = current_;
    if (pageTurn_) {
        RefPtr<PageView> keep(this);
        PageTurnCallback cb = pageTurn_;
        cb(this, EventType::Turning);
    }
}

// The touch's end may not arrive after leaving the scene, so tracking is dropped here; otherwise
// onTouchBegan() would refuse later touches. A drag cut short snaps to current_ without a slide.
void PageView::onExit()
{
    tracking_ = false;
    if (dragging_) {
        dragging_ = false;
        setContainerX(pageX(current_));
    }
    Layout::onExit();
}

bool PageView::onTouchBegan(Touch* touch, Event*)
{
    // One finger is followed at a time; a second touch is refused until the first ends.
    if (!touch || tracking_ || !touchEnabled_ || pages_.empty())
        return false;
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    const Size s = getContentSize();
    if (!Rect(0.f, 0.f, s.width, s.height).containsPoint(local))
        return false;
    // A slide in progress goes on after touch-down; only a real drag stops it.
    tracking_ = true;
    dragging_ = false;
    touchId_ = touch->getId();
    touchStart_ = local;
    touchStartTime_ = Director::getInstance().getTotalTime();
    return true;
}

void PageView::onTouchMoved(Touch* touch, Event*)
{
    if (!touch || !tracking_ || touch->getId() != touchId_)
        return;
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!dragging_) {
        if (std::fabs(local.x - touchStart_.x) < kDragStartDistance)
            return;
        // The finger takes the pages where they are, even mid-slide.
        dragging_ = true;
        // The slide is broken off without settle(), so its turn is not reported. restPage_ still
        // names the last settled page, and the slide after the drag is compared with that.
        if (scrolling_) {
            scrolling_ = false;
            unschedule(kScrollKey);
        }
        // Follow from where the threshold was crossed: no jump, no lost distance.
        dragOriginTouchX_ = touchStart_.x + (local.x > touchStart_.x ? kDragStartDistance : -kDragStartDistance);
        dragOriginX_ = container_->getPositionX();
        dragBasePage_ = nearestPage(dragOriginX_);
    }
    float x = dragOriginX_ + (local.x - dragOriginTouchX_);
    const float maxX = 0.f;
    const float minX = pageX(static_cast<int>(pages_.size()) - 1);
    if (x > maxX || x < minX) {
        const float edge = x > maxX ? maxX : minX;
        if (bounceEnabled_) {
            // Past the edge the pages follow at half speed: a pull of 60 shows as 30. x is worked
            // out afresh from the drag's origin on each move, so the halving does not build up.
            x = edge + (x - edge) / 2;
        } else {
            // Held at the edge; moving back drags at once.
            x = edge;
            dragOriginX_ = edge;
            dragOriginTouchX_ = local.x;
        }
    }
    setContainerX(x);
}

void PageView::onTouchEnded(Touch* touch, Event*)
{
    finishDrag(touch, true);
}

void PageView::onTouchCancelled(Touch* touch, Event*)
{
    finishDrag(touch, false);
}

// Ends a drag by choosing where to slide. If another page is already nearest, it wins; otherwise a
// long enough pull or a quick flick turns one page from dragBasePage_. A cancelled touch passes
// allowFlick as false, so only distance counts.
void PageView::finishDrag(Touch* touch, bool allowFlick)
{
    if (!touch || !tracking_ || touch->getId() != touchId_)
        return;
    tracking_ = false;
    if (!dragging_)
        return; // a tap leaves the pages (and any slide in progress) alone
    dragging_ = false;

    const float w = getContentSize().width;
    const float x = container_->getPositionX();
    const int last = static_cast<int>(pages_.size()) - 1;
    int target = nearestPage(x);
    if (target == dragBasePage_) {
        // Negative means pulled towards the next page: with a width of 400 and base page 1, x =
        // -520 gives -120. The pull must reach kTurnFraction of the width to turn the page.
        const float offset = x - pageX(dragBasePage_);
        const float dx = convertToNodeSpace(touch->getLocation()).x - touchStart_.x;
        const double elapsed = Director::getInstance().getTotalTime() - touchStartTime_;
        const bool flick = allowFlick && std::fabs(dx) >= kFlickDistance && elapsed <= kFlickTime;
        if (offset <= -w * kTurnFraction || (flick && dx < 0))
            target = std::min(dragBasePage_ + 1, last);
        else if (offset >= w * kTurnFraction || (flick && dx > 0))
            target = std::max(dragBasePage_ - 1, 0);
    }
    // The target can be the page the drag began on; the pages then slide back, and settle()
    // reports nothing if that page was also the last one settled on.
    startScroll(target, kSettleDuration);
}

} // namespace eng
