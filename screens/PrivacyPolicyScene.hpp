#pragma once

#include "engine/base/Size.hpp"
#include "screens/TouchLayer.hpp"

namespace eng {
class Scene;
class Touch;
class Event;
} // namespace eng

// The privacy policy: one tall picture dragged up and down, a quit button,
// and the back key back to the title.
class PrivacyPolicyScene : public TouchLayer {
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
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    void initShow();
    void onExitButtonPressed(eng::Ref* sender);

private:
    friend class TouchLayer;
    PrivacyPolicyScene() = default;
    void leave(float fade);
    float policyHeight() const;

    eng::Size WinSize;
    float TopBand = 0.f;
    float BottomMargin = 0.f;
    float LastTouchY = 0.f;
    bool LeaveFlg = false;
};
