/*
 * Keeps the tree of nodes: parents hold references to their children, and children point back with
 * a plain pointer. Entering and leaving a running tree passes down from parent to child, and
 * resumes or pauses each node's callbacks and actions, which live in the director's scheduler and
 * action manager. Transforms, displayed colour and opacity, and draw order are worked out from the
 * fields when asked for, so the setters have nothing to refresh.
 */
#include "engine/scene/Node.hpp"

#include "engine/action/Action.hpp"
#include "engine/action/ActionManager.hpp"
#include "engine/base/InitAutoreleased.hpp"
#include "engine/base/Log.hpp"
#include "engine/director/Director.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scheduler/Scheduler.hpp"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

namespace eng {

namespace {

// One counter for all nodes, whatever their parent. A higher number means added or reordered
// later, and it settles the draw order among siblings of equal z-order.
std::uint64_t arrivals = 0;

std::uint64_t nextOrderOfArrival()
{
    return ++arrivals;
}

Scheduler& scheduler() { return *Director::getInstance().getScheduler(); }
ActionManager& actionManager() { return *Director::getInstance().getActionManager(); }

} // namespace

Node* Node::create()
{
    return initAutoreleased(new (std::nothrow) Node());
}

Node::Node() = default;

Node::~Node()
{
    // The dispatcher, action manager and scheduler are all told to drop this address before it
    // becomes invalid.
    EventDispatcher::getInstance().removeEventListenersForTarget(this);
    // A node freed while off the scene must leave nothing behind.
    Director& d = Director::getInstance();
    d.getActionManager()->removeAllActionsFromTarget(this);
    d.getScheduler()->unscheduleAllForTarget(this);
    // A child may live on through someone else's reference, so its plain pointer to this node must
    // not be left dangling.
    for (const RefPtr<Node>& c : children_)
        c->setParent(nullptr);
}

bool Node::init()
{
    return true;
}

// --- tree ---------------------------------------------------------------

void Node::addChild(Node* child)
{
    // Keeps the z-order and tag the child already has. A null child is ignored silently here and
    // in the overload below; only the full one logs it.
    if (child)
        addChild(child, child->localZOrder_, child->tag_);
}

void Node::addChild(Node* child, int localZOrder)
{
    if (child)
        addChild(child, localZOrder, child->tag_);
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (!child) {
        Log::error("Node", "addChild: null child");
        return;
    }
    // Moving a node takes two steps: it must be removed from its old parent first. The refusal
    // comes before any field changes, so the child stays as it was.
    if (child->parent_) {
        Log::error("Node", "addChild: the child already has a parent");
        return;
    }
    if (child == this) {
        Log::error("Node", "addChild: a node cannot be its own child");
        return;
    }
    child->localZOrder_ = localZOrder;
    child->tag_ = tag;
    child->orderOfArrival_ = nextOrderOfArrival();
    // The list takes its reference before onEnter runs, and the parent is set by then too, so the
    // child's handler sees itself fully attached.
    children_.emplace_back(child);
    child->setParent(this);
    // Under a parent that is not running the child just waits; the parent's onEnter reaches it
    // later.
    if (running_)
        child->onEnter();
    onChildAdded(child);
}

Node* Node::getChildByTag(int tag) const
{
    // Looks at direct children only. With duplicate tags the one earliest in the list wins,
    // whatever its z-order.
    for (const RefPtr<Node>& c : children_)
        if (c->tag_ == tag)
            return c.get();
    return nullptr;
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    // The parent may hold the last reference, so this node can be gone when the call returns;
    // nothing may touch it afterwards.
    if (parent_)
        parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child)
        return;
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const RefPtr<Node>& c) { return c.get() == child; });
    if (it != children_.end())
        detachChild(child, static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* c = getChildByTag(tag))
        removeChild(c, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // Handlers may change the list, so take it first.
    std::vector<RefPtr<Node>> old;
    // Handlers now see an empty list. A child they add goes into the new list and survives this
    // call, while the old children stay alive through the local one.
    old.swap(children_);
    for (const RefPtr<Node>& c : old) {
        if (c->running_)
            c->onExit();
        if (cleanup)
            c->cleanup();
        // Cleared last, so onExit and cleanup can still reach the parent.
        c->setParent(nullptr);
    }
}

// Runs the child's exit and cleanup handlers while it is still attached, then unlinks it. The
// index is only a hint from before the handlers ran.
void Node::detachChild(Node* child, std::size_t index, bool cleanup)
{
    // A handler, or the erase at the end, may drop the list's reference; this one keeps the child
    // valid until the function returns.
    RefPtr<Node> hold(child);
    if (child->running_)
        child->onExit();
    if (cleanup)
        child->cleanup();
    // The handlers may have changed the list.
    if (index >= children_.size() || children_[index].get() != child) {
        // If the child was at index 2 and its handler removed the sibling at 0, it is now found at
        // 1. If it is no longer in the list, a handler has already removed it and nothing is left
        // to do.
        auto it = std::find_if(children_.begin(), children_.end(),
                               [child](const RefPtr<Node>& c) { return c.get() == child; });
        if (it == children_.end())
            return;
        index = static_cast<std::size_t>(it - children_.begin());
    }
    child->setParent(nullptr);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
}

void Node::reorderChild(Node* child, int localZOrder)
{
    if (!child || child->parent_ != this)
        return;
    child->localZOrder_ = localZOrder;
    // A fresh number puts the child on top of its equals even when the z-order is unchanged: of
    // arrivals 5, 6 and 7, reordering the first makes it 8 and it draws last. The child list
    // itself is not moved.
    child->orderOfArrival_ = nextOrderOfArrival();
}

void Node::setLocalZOrder(int z)
{
    localZOrder_ = z;
    orderOfArrival_ = nextOrderOfArrival();
}

// Returns plain pointers in a new vector, without holding the nodes; visit adds its own references
// for that reason.
std::vector<Node*> Node::getChildrenInDrawOrder() const
{
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (const RefPtr<Node>& c : children_)
        out.push_back(c.get());
    // std::sort does not keep the order of equals, so arrival breaks ties in z-order. Children
    // with z and arrival (1, 3), (0, 9), (1, 2) come out as (0, 9), (1, 2), (1, 3).
    std::sort(out.begin(), out.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_)
            return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    return out;
}

Scene* Node::getScene() const
{
    const Node* n = this;
    // Climbs to the root, which need not be a Scene: in a detached subtree the cast gives null.
    while (n->parent_)
        n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// --- geometry -----------------------------------------------------------

void Node::setPosition(const Vec2& p) { position_ = p; }
void Node::setAnchorPoint(const Vec2& a) { anchorPoint_ = a; }
void Node::setContentSize(const Size& s) { contentSize_ = s; }
void Node::setScale(float s) { scaleX_ = scaleY_ = s; }
void Node::setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
void Node::setScaleX(float sx) { scaleX_ = sx; }
void Node::setScaleY(float sy) { scaleY_ = sy; }
void Node::setRotation(float degrees) { rotation_ = degrees; }

// Builds scale, then rotation, then a shift that puts the anchor point on the position. At 90
// degrees cs is 0 and sn is 1, so with scale 1 the point (1, 0) turns to (0, -1), a clockwise
// quarter turn.
AffineTransform Node::getNodeToParentTransform() const
{
    float cs = 1.f;
    float sn = 0.f;
    if (rotation_ != 0.f) {
        const double rad = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
        cs = static_cast<float>(std::cos(rad));
        sn = static_cast<float>(std::sin(rad));
    }
    // Clockwise in a y-up space: x' = x cos + y sin, y' = -x sin + y cos.
    AffineTransform t;
    t.a = cs * scaleX_;
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    const Vec2 ap(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
    // With size 100 by 50, anchor (0.5, 0.5), scale 2, no rotation and position (200, 100), the
    // anchor is at (50, 25) and the shift is (100, 50). The anchor then lands on 100 + 2 * 50 =
    // 200 across and 50 + 2 * 25 = 100 up.
    t.tx = position_.x - (t.a * ap.x + t.c * ap.y);
    t.ty = position_.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform acts first and the
    // root's last. visit combines them in the same order on its way down.
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const
{
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const
{
    return getNodeToParentTransform().apply(Rect(Vec2(), contentSize_));
}

// --- look ---------------------------------------------------------------

void Node::setOpacity(std::uint8_t o) { opacity_ = o; }
void Node::setColor(const Color3B& c) { color_ = c; }

std::uint8_t Node::getDisplayedOpacity() const
{
    if (!parent_ || !parent_->cascadeOpacity_)
        return opacity_;
    // The parent's value already includes its own ancestors, up to the first that does not
    // cascade. The product is made as int and rounded down: 128 under 128 gives 16384 / 255 = 64.
    return static_cast<std::uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
}

Color3B Node::getDisplayedColor() const
{
    if (!parent_ || !parent_->cascadeColor_)
        return color_;
    const Color3B p = parent_->getDisplayedColor();
    // Scaled per channel like opacity: 200 under a parent's 100 gives 20000 / 255 = 78.
    return {static_cast<std::uint8_t>(color_.r * p.r / 255), static_cast<std::uint8_t>(color_.g * p.g / 255),
            static_cast<std::uint8_t>(color_.b * p.b / 255)};
}

// --- life cycle ---------------------------------------------------------

void Node::onEnter()
{
    if (running_)
        return;
    // Set before the children are visited, so a child added by a handler enters at once through
    // addChild; the running check in the loop then keeps any child from entering twice.
    running_ = true;
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
    // Children added by a child's handler enter through addChild.
    std::vector<RefPtr<Node>> kids = children_;
    for (const RefPtr<Node>& c : kids)
        if (c->parent_ == this && !c->running_)
            c->onEnter();
}

void Node::onExit()
{
    if (!running_)
        return;
    // Cleared first, so a child added by an exit handler is not entered under a node that is
    // leaving.
    running_ = false;
    // Only paused, not removed: a node taken out without cleanup resumes its callbacks and actions
    // when it enters again.
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
    // Handlers may add or remove children, so the loop walks a copy that also keeps them alive;
    // the parent check skips those removed meanwhile.
    std::vector<RefPtr<Node>> kids = children_;
    for (const RefPtr<Node>& c : kids)
        if (c->parent_ == this && c->running_)
            c->onExit();
}

void Node::cleanup()
{
    // Stops actions and callbacks for the whole subtree for good, without touching the running
    // state; that belongs to onExit.
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<RefPtr<Node>> kids = children_;
    for (const RefPtr<Node>& c : kids)
        c->cleanup();
}

// --- actions ------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    if (!action) {
        Log::error("Node", "runAction: null action");
        return nullptr;
    }
    // On a node that is not running the action is added paused, and onEnter sets it going. The
    // schedule calls follow the same rule.
    actionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager().getActionByTag(tag, this); }
std::size_t Node::getNumberOfRunningActions() const
{
    return actionManager().getNumberOfRunningActionsInTarget(this);
}

// --- scheduler ----------------------------------------------------------

void Node::schedule(const Callback& cb, const std::string& key, float interval, unsigned repeat, float delay)
{
    scheduler().schedule(cb, this, key, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(const Callback& cb, const std::string& key, float delay)
{
    scheduler().schedule(cb, this, key, 0.f, 0, delay, !running_);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }
void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }

// --- drawing ------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform)
{
    // Hides the whole subtree, since the children are reached only from here.
    if (!visible_)
        return;
    const AffineTransform t = parentTransform * getNodeToParentTransform();
    if (children_.empty()) {
        draw(renderer, t);
        return;
    }
    RefPtr<Node> self(this);
    const std::vector<Node*> order = getChildrenInDrawOrder();
    // Drawing may change the tree, so this node and its children are held until the pass ends. The
    // order is fixed here too: a child removed midway is still visited, and one added waits for
    // the next visit.
    std::vector<RefPtr<Node>> hold(order.begin(), order.end());
    std::size_t i = 0;
    // Children with negative z go behind the node's own drawing and the rest in front: z-orders
    // -1, 0 and 2 draw as -1, the node, 0, 2. This relies on the list being sorted by z-order.
    for (; i < order.size() && order[i]->localZOrder_ < 0; ++i)
        order[i]->visit(renderer, t);
    draw(renderer, t);
    for (; i < order.size(); ++i)
        order[i]->visit(renderer, t);
}

void Node::draw(Renderer&, const AffineTransform&) {}

void Node::resetOrderOfArrival()
{
    // The next number is 1 again, so a child added after this sorts below siblings of equal
    // z-order that still carry higher numbers.
    arrivals = 0;
}

} // namespace eng
