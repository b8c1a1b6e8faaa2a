#pragma once

#include "engine/base/RefPtr.hpp"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

// Steps every running action once a frame, targets in the order they first got
// an action, a target's actions in the order they were run.
//
// Targets are not retained: a node's destructor removes its entries, so a node
// that was detached without clean-up and then freed leaves nothing behind.
// While a target's actions are being stepped the target and the action are
// held, so an action may remove its own node safely.
//
// An action added while a frame is being processed takes its first step in
// the next frame: it starts at the moment it was run, not at the frame's start.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target (start values are taken now). `paused`
    // holds it until resumeTarget().
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // Removes the first action of the target with the tag.
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfTargets() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // The director opens a frame before the scheduler runs, so that actions run
    // from scheduled callbacks wait for the next frame too.
    void beginFrame();
    void endFrame();
    void update(float dt);

private:
    struct Slot {
        RefPtr<Action> action;
        bool pending = false;
    };
    struct Element {
        Node* target = nullptr;
        std::vector<Slot> actions;
        bool paused = false;
        bool dead = false;
    };

    Element* find(const Node* target) const;
    void activatePending();
    void compact();

    std::vector<std::unique_ptr<Element>> elements_;
    std::unordered_map<const Node*, Element*> index_;
    bool deferNew_ = false;
    bool hasPending_ = false;
    bool needsCompact_ = false;
    int updating_ = 0;
};

} // namespace eng
