#pragma once

#include "engine/base/AffineTransform.hpp"
#include "engine/base/Color3B.hpp"
#include "engine/base/Rect.hpp"
#include "engine/base/Ref.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/base/Size.hpp"
#include "engine/base/Vec2.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Action;
class Renderer;
class Scene;

// A node of the scene graph.
//
// Children are kept in the order they were added; drawing sorts them by
// z-order, and among equal z the later child draws on top. Position is that of
// the anchor point, in the parent's unscaled space; the default anchor of a
// plain node is (0, 0) (its lower-left corner), pictures and labels use (0.5, 0.5).
// Positive rotation turns clockwise, in degrees.
//
// Actions and scheduled callbacks of a node advance only while it is running
// (part of the running scene); they are kept while it is off the scene and end
// when it is cleaned up.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    // Arrival numbers start again from 1 (the engine reset), so a test's
    // nodes sort the same whichever tests ran before it.
    static void resetOrderOfArrival();
    Node();
    ~Node() override;
    virtual bool init();

    // --- tree -----------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    // First child with the tag, in the order they were added; null when none.
    Node* getChildByTag(int tag) const;
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // Detaching a node with no parent does nothing.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Changes a child's z-order; it then counts as the most recently added among equals.
    void reorderChild(Node* child, int localZOrder);
    // Children in draw order (z, then order of arrival).
    std::vector<Node*> getChildrenInDrawOrder() const;
    // The scene this node belongs to, or null.
    Scene* getScene() const;

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int getLocalZOrder() const { return localZOrder_; }
    void setLocalZOrder(int z);

    // --- geometry -------------------------------------------------------
    const Vec2& getPosition() const { return position_; }
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    virtual void setAnchorPoint(const Vec2& a);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setContentSize(const Size& s);

    // getScale() reads the X scale.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setScale(float s);
    virtual void setScale(float sx, float sy);
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    float getRotation() const { return rotation_; }
    virtual void setRotation(float degrees);

    // Node to parent: translate(position) * rotate * scale * translate(-anchor * size).
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The content rectangle in the parent's space (bounding box of the transformed rectangle).
    Rect getBoundingBox() const;

    // --- look -----------------------------------------------------------
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) { visible_ = v; }
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(std::uint8_t o);
    const Color3B& getColor() const { return color_; }
    virtual void setColor(const Color3B& c);
    // What is drawn: own opacity/colour, multiplied by the parent's displayed
    // values where the parent cascades (off by default).
    std::uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }

    // --- life cycle -----------------------------------------------------
    bool isRunning() const { return running_; }
    // Called when the node (or an ancestor) joins the running scene; subclasses call the base.
    virtual void onEnter();
    virtual void onExit();
    // Stops every action and scheduled callback of this node and of its subtree.
    virtual void cleanup();

    // --- actions --------------------------------------------------------
    // Runs the action on this node; it never stops other actions. Returns the action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- scheduler ------------------------------------------------------
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0xfffffffe;
    // Calls `cb` every `interval` seconds, `repeat` + 1 times in all, or
    // forever. The first call comes `delay` seconds after scheduling when a
    // delay is given, else one interval after. Scheduling a key again replaces
    // and restarts it.
    void schedule(const Callback& cb, const std::string& key, float interval = 0.f,
                  unsigned repeat = kRepeatForever, float delay = 0.f);
    void scheduleOnce(const Callback& cb, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // --- drawing --------------------------------------------------------
    // Draws the subtree: children with z < 0, this node, then the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    // Draws this node alone; `transform` maps node space to design space.
    virtual void draw(Renderer& renderer, const AffineTransform& transform);

protected:
    // Hooks for subclasses that must react to changes of their children.
    virtual void onChildAdded(Node*) {}

private:
    void setParent(Node* p) { parent_ = p; }
    void detachChild(Node* child, std::size_t index, bool cleanup);

    std::vector<RefPtr<Node>> children_;
    Node* parent_ = nullptr;
    int tag_ = kInvalidTag;
    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;

    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool running_ = false;
};

} // namespace eng
