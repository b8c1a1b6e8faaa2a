/*
 * Keeps a list of entries, one per target with its action slots, plus an index from node to live
 * entry, and steps the actions in list order. Callbacks may add or remove actions at any point, so
 * removal during update() only empties slots or marks entries dead, and compact() erases them once
 * the outermost update() has ended. New actions stay pending until the frame closes. beginFrame()
 * and endFrame() bracket update() so that this also covers actions added outside it.
 */
#include "engine/action/ActionManager.hpp"

#include "engine/action/Action.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/Node.hpp"

#include <algorithm>

namespace eng {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const
{
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

// The paused argument counts only when the target gets a new entry; a target already listed keeps
// its current state.
void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        Log::error("ActionManager", "addAction: null action or target");
        return;
    }
    // An action object runs on one target at a time (a stopped or finished one may run again).
    if (action->getTarget()) {
        Log::error("ActionManager", "addAction: the action is already running");
        return;
    }
    Element* e = find(target);
    if (!e) {
        elements_.push_back(std::make_unique<Element>());
        // Entries are allocated one by one, so this pointer and those in index_ stay valid when
        // elements_ grows.
        e = elements_.back().get();
        e->target = target;
        e->paused = paused;
        index_[target] = e;
    }
    RefPtr<Action> hold(action);
    action->startWithTarget(target);
    e->actions.push_back({hold, deferNew_ || updating_ > 0});
    if (e->actions.back().pending)
        hasPending_ = true;
}

void ActionManager::removeAllActions()
{
    // Targets are collected first because each removal can compact elements_, which would break a
    // loop over it.
    std::vector<Node*> targets;
    for (const auto& e : elements_)
        if (!e->dead)
            targets.push_back(e->target);
    for (Node* t : targets)
        removeAllActionsFromTarget(t);
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Element* e = find(target);
    if (!e)
        return;
    // The entry leaves the index before any stop() runs, so an action added to this target from a
    // stop() gets a fresh entry.
    index_.erase(target);
    e->dead = true;
    std::vector<Slot> old;
    // The slots are moved to a local list because compact() may free the entry; they also keep the
    // actions alive until stop() has run.
    old.swap(e->actions);
    if (updating_ > 0)
        needsCompact_ = true;
    else
        compact();
    for (Slot& s : old)
        if (s.action)
            s.action->stop();
}

void ActionManager::removeAction(Action* action)
{
    if (!action)
        return;
    // A stopped action has a null target, for which no entry exists, so removing it again does
    // nothing.
    Element* e = find(action->getTarget());
    if (!e)
        return;
    for (Slot& s : e->actions)
        if (s.action.get() == action) {
            // Taking the reference out leaves an empty slot, so an update() in progress keeps its
            // indices. compact() may free the entry, hence the return without touching it again.
            RefPtr<Action> hold = std::move(s.action);
            needsCompact_ = true;
            if (updating_ == 0)
                compact();
            hold->stop();
            return;
        }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    Element* e = find(target);
    if (!e)
        return;
    for (Slot& s : e->actions)
        if (s.action && s.action->getTag() == tag) {
            // The slots may be gone after this call, so the loop must end here.
            removeAction(s.action.get());
            return;
        }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    if (const Element* e = find(target))
        for (const Slot& s : e->actions)
            if (s.action && s.action->getTag() == tag)
                return s.action.get();
    return nullptr;
}

// Skips emptied slots that await compaction; pending and paused actions do count.
std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    const Element* e = find(target);
    if (!e)
        return 0;
    return static_cast<std::size_t>(
        std::count_if(e->actions.begin(), e->actions.end(), [](const Slot& s) { return bool(s.action); }));
}

std::size_t ActionManager::getNumberOfTargets() const
{
    return index_.size();
}

void ActionManager::pauseTarget(Node* target)
{
    if (Element* e = find(target))
        e->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (Element* e = find(target))
        e->paused = false;
}

void ActionManager::beginFrame()
{
    deferNew_ = true;
}

void ActionManager::endFrame()
{
    deferNew_ = false;
    activatePending();
}

void ActionManager::activatePending()
{
    if (!hasPending_)
        return;
    hasPending_ = false;
    for (const auto& e : elements_)
        for (Slot& s : e->actions)
            s.pending = false;
}

void ActionManager::update(float dt)
{
    // A counter rather than a flag, because an action may call update() again; only the outermost
    // call cleans up.
    ++updating_;
    // Elements and slots added during the loop are pending and skipped.
    const std::size_t count = elements_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Element* e = elements_[i].get();
        if (e->dead || e->paused)
            continue;
        // Held so that an action may remove and free its own node.
        RefPtr<Node> target(e->target);
        // The size is read anew and slots are reached by index, since a step can append actions
        // and reallocate the vector.
        for (std::size_t j = 0; j < e->actions.size() && !e->dead; ++j) {
            if (!e->actions[j].action || e->actions[j].pending)
                continue;
            RefPtr<Action> a = e->actions[j].action;
            a->step(dt);
            if (e->dead)
                break;
            // A step may have stopped the action or started it on another node; then its target
            // differs and it is left alone.
            if (a->isDone() && a->getTarget() == e->target) {
                // Still ours (not stopped from inside): finish and drop it.
                for (Slot& s : e->actions)
                    if (s.action == a) {
                        // Emptied before stop(), so code run from there no longer finds the action
                        // here.
                        s.action.reset();
                        break;
                    }
                needsCompact_ = true;
                a->stop();
            }
            if (e->paused)
                break;
        }
    }
    --updating_;
    if (updating_ == 0) {
        // Inside an open frame, endFrame() does this instead.
        if (!deferNew_)
            activatePending();
        if (needsCompact_)
            compact();
    }
}

void ActionManager::compact()
{
    needsCompact_ = false;
    for (const auto& e : elements_) {
        auto& v = e->actions;
        v.erase(std::remove_if(v.begin(), v.end(), [](const Slot& s) { return !s.action; }), v.end());
        // A dead entry has already left the index, and its target may have a new entry there, so
        // erasing for it would lose the new one.
        if (v.empty() && !e->dead) {
            index_.erase(e->target);
            e->dead = true;
        }
    }
    elements_.erase(std::remove_if(elements_.begin(), elements_.end(),
                                   [](const std::unique_ptr<Element>& e) { return e->dead; }),
                    elements_.end());
}

} // namespace eng
