#pragma once

#include "engine/base/Size.hpp"
#include "screens/TouchLayer.hpp"

namespace eng {
class Scene;
class Touch;
class Event;
class PageView;
} // namespace eng
class SecondSprite;

// The slide show on reading the letters: fourteen slides in a page view, two
// arrows, the title, the corner second reacting to the page turns, and a quit
// button back to the training course menu.
class SetumeiSlideScene : public TouchLayer {
public:
    static constexpr int kTagTitle = 240;
    static constexpr int kTagNextMenu = 961;
    static constexpr int kTagNextItem = 951;
    static constexpr int kTagBackMenu = 981;
    static constexpr int kTagBackItem = 971;
    static constexpr int kTagSecond = 250;
    static constexpr int kTagPageView = 300;
    static constexpr int kTagSlide = 290;
    static constexpr int kSlideCount = 14;
    static constexpr int kStepControls = 10;
    static constexpr int kStepPages = 70;

    static eng::Scene* scene();
    static SetumeiSlideScene* create();
    ~SetumeiSlideScene() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;

    void onExitButtonPressed(eng::Ref* sender);
    void onNextPagePressed(eng::Ref* sender);
    void onBackPagePressed(eng::Ref* sender);
    void pageviewCallBack(eng::Ref* sender, int type);

    int GetStep() const { return Step; }

private:
    friend class TouchLayer;
    SetumeiSlideScene() = default;
    void showControls();
    void showPages();
    void tick(float dt);
    eng::PageView* pageView() const;
    SecondSprite* second() const;

    eng::Size WinSize;
    int Step = 0;
    int NextStep = 0;
    float StepWait = 0.f;
    float BannerHeight = 0.f;
    bool LeaveFlg = false;
};
