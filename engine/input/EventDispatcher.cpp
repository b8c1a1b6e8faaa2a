#include "engine/input/EventDispatcher.hpp"

#include "engine/base/Log.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/director/Director.hpp"
#include "engine/director/TransitionCrossFade.hpp"
#include "engine/input/Event.hpp"
#include "engine/input/EventListener.hpp"
#include "engine/input/EventListenerKeyboard.hpp"
#include "engine/input/EventListenerTouchOneByOne.hpp"
#include "engine/input/Touch.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"

#include <algorithm>
#include <map>
#include <vector>

namespace eng {

namespace {

constexpr const char* kTag = "input";

using ListenerList = std::vector<RefPtr<EventListener>>;

// Where a node sits in the draw order, as a path from its root: at each level
// the slot of the branch among its parent's drawing sequence (children with
// z < 0, the parent itself, the other children), ending with the node's own
// slot. A larger path is drawn later, i.e. on top.
std::vector<int> drawOrderKey(Node* node)
{
    // Counts the children drawn before their parent. The count stops at the first z of 0 or more,
    // so it relies on the list having the negative ones first.
    auto negativeCount = [](const std::vector<Node*>& order) {
        int k = 0;
        while (k < static_cast<int>(order.size()) && order[static_cast<std::size_t>(k)]->getLocalZOrder() < 0)
            ++k;
        return k;
    };

    std::vector<int> rev;
    // With two negative children the node's own slot is 2: those children take 0 and 1, and the
    // others start at 3.
    rev.push_back(negativeCount(node->getChildrenInDrawOrder()));
    Node* cur = node;
    while (Node* parent = cur->getParent()) {
        const std::vector<Node*> order = parent->getChildrenInDrawOrder();
        const int k = negativeCount(order);
        const auto it = std::find(order.begin(), order.end(), cur);
        const int i = static_cast<int>(it - order.begin());
        rev.push_back(i < k ? i : i + 1);
        cur = parent;
    }

    // Separate trees: the scene being shown (or left, during a fade) first,
    // the incoming scene of a fade next, anything else last.
    int rootRank = 0;
    Scene* running = Director::getInstance().getRunningScene();
    if (auto* fade = dynamic_cast<TransitionCrossFade*>(running)) {
        if (cur == fade->getOutScene())
            rootRank = 3;
        else if (cur == fade->getInScene())
            rootRank = 2;
        else if (cur == fade)
            rootRank = 1;
    } else if (cur == running) {
        rootRank = 3;
    }
    // Pushed last, so it leads the reversed key and decides between separate trees before any
    // slots are compared. Within one tree, a childless-in-back root has key {3, 0} and its first
    // front child {3, 1, 0}, which is larger, so the child hears first.
    rev.push_back(rootRank);
    std::reverse(rev.begin(), rev.end());
    return rev;
}

// The incoming scene of a cross-fade hears nothing until the fade has ended:
// the player still sees the screen being left, and a press meant for it must
// not land on a button fading in.
Scene* fadingInScene()
{
    auto* fade = dynamic_cast<TransitionCrossFade*>(Director::getInstance().getRunningScene());
    return fade && !fade->isFinished() ? fade->getInScene() : nullptr;
}

Node* rootOf(Node* node)
{
    while (Node* parent = node->getParent())
        node = parent;
    return node;
}

bool inIncomingScene(Node* node)
{
    Scene* in = fadingInScene();
    return in && rootOf(node) == in;
}

bool isLive(const EventListener& l)
{
    if (!l.isRegistered() || !l.isEnabled())
        return false;
    Node* n = l.getAssociatedNode();
    return n == nullptr || (n->isRunning() && !inIncomingScene(n));
}

} // namespace

struct EventDispatcher::Impl {
    // The touch is held by pointer so that its address, which handlers receive, stays the same
    // while the entry is moved into or out of the map.
    struct ActiveTouch {
        std::unique_ptr<Touch> touch;
        std::vector<RefPtr<EventListenerTouchOneByOne>> claimers;
    };

    ListenerList listeners; // in registration order
    std::uint64_t serial = 0;
    std::map<int, ActiveTouch> touches;
    // Keys pressed during a fade, with the key listeners of the scene then
    // fading in: they never heard the key go down, so they do not hear it come up.
    std::map<KeyCode, ListenerList> keysHeldBack;

    // Live listeners of a kind in the order they hear events.
    ListenerList ordered(EventListener::Kind kind) const
    {
        struct Ranked {
            std::vector<int> key;
            RefPtr<EventListener> listener;
        };
        std::vector<Ranked> graph;
        ListenerList fixed;
        for (const RefPtr<EventListener>& l : listeners) {
            if (l->getKind() != kind || !isLive(*l))
                continue;
            if (l->getAssociatedNode())
                graph.push_back({drawOrderKey(l->getAssociatedNode()), l});
            else
                fixed.push_back(l);
        }
        // Descending keys put the top-most node first. The sort is stable, so two listeners on one
        // node keep their registration order.
        std::stable_sort(graph.begin(), graph.end(),
                         [](const Ranked& a, const Ranked& b) { return a.key > b.key; });
        std::stable_sort(fixed.begin(), fixed.end(), [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
            return a->getFixedPriority() < b->getFixedPriority();
        });
        ListenerList out;
        out.reserve(graph.size() + fixed.size());
        for (Ranked& r : graph)
            out.push_back(std::move(r.listener));
        for (RefPtr<EventListener>& l : fixed)
            out.push_back(std::move(l));
        return out;
    }

    // Shared by both registration methods, which have already refused null and registered
    // listeners. A second entry for one listener would survive removeEventListener, which erases
    // only the first match.
    void add(EventListener* listener, Node* node, int priority)
    {
        listener->registered_ = true;
        listener->node_ = node;
        listener->fixedPriority_ = priority;
        listener->serial_ = ++serial;
        listeners.emplace_back(listener);
    }

    // Clearing the flag silences the listener in snapshots and claimer lists that still hold it.
    // Clearing the node leaves no pointer to a node that may be in the middle of its destruction.
    static void unregister(EventListener& l)
    {
        l.registered_ = false;
        l.node_ = nullptr;
    }
};

EventDispatcher& EventDispatcher::getInstance()
{
    // Never destroyed: nodes released while the process exits still unregister here.
    static EventDispatcher* const instance = new EventDispatcher();
    return *instance;
}

EventDispatcher::EventDispatcher() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!listener || !node) {
        Log::error(kTag, "scene-graph listener needs a listener and a node");
        return;
    }
    if (listener->registered_) {
        Log::error(kTag, "listener is already registered");
        return;
    }
    impl_->add(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority)
{
    if (!listener) {
        Log::error(kTag, "fixed-priority listener is null");
        return;
    }
    if (listener->registered_) {
        Log::error(kTag, "listener is already registered");
        return;
    }
    impl_->add(listener, nullptr, priority);
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (!listener)
        return;
    ListenerList& ls = impl_->listeners;
    // Compares addresses only, so a pointer that is not in the list simply finds nothing.
    const auto it = std::find_if(ls.begin(), ls.end(), [&](const RefPtr<EventListener>& l) { return l.get() == listener; });
    if (it == ls.end())
        return;
    RefPtr<EventListener> keep = *it; // the erase may drop the last count
    ls.erase(it);
    Impl::unregister(*keep);
}

void EventDispatcher::removeEventListenersForTarget(Node* node)
{
    if (!node)
        return;
    // Holds the references until the method returns, so a listener whose last count was in the
    // list, along with whatever its callbacks captured, is destroyed after the walk and not in the
    // middle of it.
    ListenerList removed;
    ListenerList& ls = impl_->listeners;
    for (auto it = ls.begin(); it != ls.end();) {
        if ((*it)->node_ == node) {
            removed.push_back(*it);
            it = ls.erase(it);
        } else {
            ++it;
        }
    }
    for (const RefPtr<EventListener>& l : removed)
        Impl::unregister(*l);
}

void EventDispatcher::removeAllEventListeners()
{
    ListenerList all;
    all.swap(impl_->listeners);
    for (const RefPtr<EventListener>& l : all)
        Impl::unregister(*l);
    impl_->touches.clear();
    impl_->keysHeldBack.clear();
}

std::size_t EventDispatcher::listenerCount() const
{
    return impl_->listeners.size();
}

std::size_t EventDispatcher::activeTouchCount() const
{
    return impl_->touches.size();
}

void EventDispatcher::touchBegan(int id, Vec2 location)
{
    // A platform that lost an end: the old touch is over for whoever holds it.
    if (impl_->touches.count(id))
        endTouch(id, impl_->touches[id].touch->getLocation(), true);

    // Owned locally until some listener claims it. An unclaimed touch is destroyed on return, and
    // its later moves and ends find no entry and are ignored.
    auto touch = std::make_unique<Touch>(id, location);
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimers;
    Event event(Event::Type::Touch);
    for (const RefPtr<EventListener>& l : impl_->ordered(EventListener::Kind::TouchOneByOne)) {
        if (!isLive(*l))
            continue; // removed or paused by an earlier handler
        auto* tl = static_cast<EventListenerTouchOneByOne*>(l.get());
        if (!tl->onTouchBegan)
            continue;
        const bool claimed = tl->onTouchBegan(touch.get(), &event);
        if (claimed) {
            claimers.emplace_back(tl);
            if (tl->isSwallowTouches())
                break;
        }
        // The claim is recorded above, so a handler that both claims the touch and stops the event
        // still becomes a claimer.
        if (event.isStopped())
            break;
    }
    if (claimers.empty())
        return;
    Impl::ActiveTouch& at = impl_->touches[id];
    at.touch = std::move(touch);
    at.claimers = std::move(claimers);
}

void EventDispatcher::touchMoved(int id, Vec2 location)
{
    const auto it = impl_->touches.find(id);
    if (it == impl_->touches.end())
        return;
    Touch* touch = it->second.touch.get();
    touch->moveTo(location);
    // Copies: a handler may end this touch or begin another.
    const auto claimers = it->second.claimers;
    Event event(Event::Type::Touch);
    for (const RefPtr<EventListenerTouchOneByOne>& l : claimers) {
        if (!isLive(*l) || !l->onTouchMoved)
            continue;
        l->onTouchMoved(touch, &event);
        if (event.isStopped())
            break;
        // A handler's re-entrant end of this touch frees the Touch.
        const auto again = impl_->touches.find(id);
        if (again == impl_->touches.end() || again->second.touch.get() != touch)
            break;
    }
}

void EventDispatcher::touchEnded(int id, Vec2 location)
{
    endTouch(id, location, false);
}

void EventDispatcher::touchCancelled(int id, Vec2 location)
{
    endTouch(id, location, true);
}

void EventDispatcher::endTouch(int id, Vec2 location, bool cancelled)
{
    const auto it = impl_->touches.find(id);
    if (it == impl_->touches.end())
        return;
    // The entry leaves the map before the handlers run, so a handler may begin a new touch with
    // the same id, while this local copy keeps the Touch alive until the last call returns.
    Impl::ActiveTouch at = std::move(it->second);
    impl_->touches.erase(it);
    at.touch->moveTo(location);
    Event event(Event::Type::Touch);
    for (const RefPtr<EventListenerTouchOneByOne>& l : at.claimers) {
        if (!isLive(*l))
            continue;
        const auto& handler = cancelled ? l->onTouchCancelled : l->onTouchEnded;
        if (!handler)
            continue;
        handler(at.touch.get(), &event);
        if (event.isStopped())
            break;
    }
}

void EventDispatcher::keyPressed(KeyCode key)
{
    impl_->keysHeldBack.erase(key);
    if (Scene* in = fadingInScene()) {
        ListenerList held;
        for (const RefPtr<EventListener>& l : impl_->listeners)
            if (l->getKind() == EventListener::Kind::Keyboard && l->getAssociatedNode() &&
                rootOf(l->getAssociatedNode()) == in)
                held.push_back(l);
        if (!held.empty())
            impl_->keysHeldBack[key] = std::move(held);
    }
    Event event(Event::Type::Keyboard);
    for (const RefPtr<EventListener>& l : impl_->ordered(EventListener::Kind::Keyboard)) {
        if (!isLive(*l))
            continue;
        auto* kl = static_cast<EventListenerKeyboard*>(l.get());
        if (kl->onKeyPressed)
            kl->onKeyPressed(key, &event);
        if (event.isStopped())
            break;
    }
}

void EventDispatcher::keyReleased(KeyCode key)
{
    ListenerList heldBack;
    if (const auto it = impl_->keysHeldBack.find(key); it != impl_->keysHeldBack.end()) {
        heldBack = std::move(it->second);
        impl_->keysHeldBack.erase(it);
    }
    Event event(Event::Type::Keyboard);
    for (const RefPtr<EventListener>& l : impl_->ordered(EventListener::Kind::Keyboard)) {
        if (!isLive(*l) || std::find(heldBack.begin(), heldBack.end(), l) != heldBack.end())
            continue;
        auto* kl = static_cast<EventListenerKeyboard*>(l.get());
        if (kl->onKeyReleased)
            kl->onKeyReleased(key, &event);
        if (event.isStopped())
            break;
    }
}

} // namespace eng
