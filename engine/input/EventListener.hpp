#pragma once

#include "engine/base/Ref.hpp"

#include <cstdint>

namespace eng {

class Node;

// Base of the listeners the event dispatcher holds. A listener with a scene-graph
// priority belongs to a node: it hears events only while that node is running,
// and the dispatcher drops it when the node is destroyed. The node's visibility
// does not matter here; widgets that must ignore touches while hidden check it
// themselves.
class EventListener : public Ref {
public:
    enum class Kind { TouchOneByOne, Keyboard };

    Kind getKind() const { return kind_; }
    // A disabled listener stays registered but hears nothing.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isRegistered() const { return registered_; }
    // The node whose draw order ranks the listener; null for a fixed priority.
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
    std::uint64_t serial_ = 0; // registration order, breaks ties
};

} // namespace eng
