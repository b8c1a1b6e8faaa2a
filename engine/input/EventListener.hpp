#pragma once

#include "engine/base/Ref.hpp"

namespace eng {

class Node;

// Base of the listeners the event dispatcher holds. A listener with a scene-graph
// priority belongs to a node: it hears events only while that node is running,
// and the dispatcher drops it when the node is destroyed.
class EventListener : public Ref {
public:
    enum class Kind { TouchOneByOne, Keyboard };

    Kind getKind() const { return kind_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

protected:
    explicit EventListener(Kind k) : kind_(k) {}

private:
    friend class EventDispatcher;
    Kind kind_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;  // not retained
    int fixedPriority_ = 0; // used when node_ is null; lower runs first
};

} // namespace eng
