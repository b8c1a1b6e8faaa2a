#pragma once

#include "engine/base/Size.hpp"
#include "screens/TouchLayer.hpp"

namespace eng {
class Scene;
class Touch;
class Event;
} // namespace eng

// The maker's sticker set: forty samples take turns in the middle (every 5 s
// or at a tap), a store button opens the set's shop page, a quit button and
// the back key go back to the title. The banner is hidden meanwhile.
class IntroStickerScene : public TouchLayer {
public:
    static constexpr int kTagStoreMenu = 130;
    static constexpr int kTagStoreItem = 140;
    static constexpr int kTagSample = 1000;
    static constexpr int kTagLeaving = 2000;
    static constexpr int kTagCaption = 3000;
    static constexpr int kSampleCount = 40;

    static eng::Scene* scene();
    static IntroStickerScene* create();
    ~IntroStickerScene() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    void initShow();
    void ShowSample();
    void Timer_SampleChange(float dt);
    void ShowNextSample(float dt);
    void onStoreButtonPressed(eng::Ref* sender);
    void onExitButtonPressed(eng::Ref* sender);

    int GetSampleNum() const { return SampleNum; }
    float GetSampleWait() const { return SampleWait; }

    // "lineSample_Runel%02d.png"
    static std::string sampleName(int n);
    // The sample after n: 1 after 40, and 1 for anything outside 1..40.
    static int nextSample(int n);

private:
    friend class TouchLayer;
    IntroStickerScene() = default;
    void leave(float fade);

    eng::Size WinSize;
    float BottomMargin = 0.f;
    int SampleNum = 1;
    float SampleWait = 0.f;
    bool LeaveFlg = false;
};
