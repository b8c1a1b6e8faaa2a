#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/base/Size.hpp"
#include "engine/input/EventListenerKeyboard.hpp"
#include "engine/input/EventListenerTouchOneByOne.hpp"
#include "engine/scene/Layer.hpp"

namespace eng {
class Scene;
class Touch;
class Event;
} // namespace eng

// The privacy policy: one tall picture dragged up and down, a quit button,
// and the back key back to the title.
class PrivacyPolicyScene : public eng::Layer {
public:
    static constexpr int kTagBackground = 20;
    static constexpr int kTagDrag = 10;
    static constexpr int kTagPolicy = 100;

    static eng::Scene* scene();
    static PrivacyPolicyScene* create();
    ~PrivacyPolicyScene() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void onTouchCancelled(eng::Touch* touch, eng::Event* event);
    void onKeyReleased(eng::KeyCode key, eng::Event* event);

    void initShow();
    void onExitButtonPressed(eng::Ref* sender);

private:
    PrivacyPolicyScene() = default;
    void leave(float fade);
    float policyHeight() const;

    eng::Size WinSize;
    float TopBand = 0.f;
    float BottomMargin = 0.f;
    float LastTouchY = 0.f;
    eng::RefPtr<eng::EventListenerTouchOneByOne> Listener;
    eng::RefPtr<eng::EventListenerKeyboard> KeyListener;
    bool LeaveFlg = false;
};
