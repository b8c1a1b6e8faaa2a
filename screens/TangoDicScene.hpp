#pragma once

#include "core/TangoDataControl.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/base/Size.hpp"
#include "engine/base/Vec2.hpp"
#include "engine/input/EventListenerTouchOneByOne.hpp"
#include "engine/scene/Layer.hpp"
#include "screens/TangoScreenParts.hpp"
#include "screens/TangoDicPaging.hpp"

#include <string>

namespace eng {
class MenuItemToggle;
class Scene;
} // namespace eng

class SecondSprite;
class TangoCardSprite;

// The word dictionary: every word of every list, one card at a time in a
// window in the upper half, turned with the dial, the step buttons or by
// jumping to an index row. The corner second watches and reacts. Only the
// cards of the window around the current word exist.
class TangoDicScene : public eng::Layer {
public:
    // Node tags.
    static constexpr int kTagCard = 800; // + page
    static constexpr int kTagExitMenu = tangoui::kTagExitMenu;
    static constexpr int kTagImiMenu = tangoui::kTagImiMenu;
    static constexpr int kTagYomiMenu = tangoui::kTagYomiMenu;
    static constexpr int kTagButton = tangoui::kTagExitButton; // the button inside a one-button menu
    static constexpr int kTagWheel = 380;
    static constexpr int kTagIndexMenu = 390; // + row
    static constexpr int kTagWheelFrame = 400;
    static constexpr int kTagPlayMenu = 410;
    static constexpr int kTagWindowFrame = 420;
    static constexpr int kTagUpperCover = 430;
    static constexpr int kTagLowerCover = 440;
    static constexpr int kTagSecond = 450;
    static constexpr int kTagNextMenu = 460;
    static constexpr int kTagBackMenu = 470;

    static eng::Scene* scene();
    static TangoDicScene* create();
    ~TangoDicScene() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void initShow();
    void ShowBg();
    void ShowList();
    void ShowBG_Cover();
    void Hantomei_Cover();
    void ShowExitBtn();
    void ShowMenuBtn_Imi();
    void ShowMenuBtn_Yomi();
    void ShowWheel();
    void ShowPlayBtn();
    void ShowStepBtn();
    void ShowIndexBtn_Kana();
    void ShowIndexBtn_Roma();
    void ShowSecond();
    void Show_TangoPage(int page);
    void Show_TangoPageZengo();
    void Show_TangoPageZengo_RemoveAll();
    int IndexNum_byMoji(const std::string& text) const;

    void onIndexButtonPressed(eng::Ref* sender);
    void onNextPagePressed(eng::Ref* sender);
    void onBackPagePressed(eng::Ref* sender);
    void onPlayPressed(eng::Ref* sender);
    void onImiButtonPressed(eng::Ref* sender);
    void onYomiButtonPressed(eng::Ref* sender);
    void onExitButtonPressed(eng::Ref* sender);

    int getTangoCnt() const { return TangoCnt; }
    int getCurrentPage() const { return CurrentPage; }
    bool isImiShown() const { return ImiFlg; }
    bool isYomiShown() const { return YomiFlg; }
    bool isWheelDragging() const { return WheelDragFlg; }
    bool isLeaving() const { return LeaveFlg; }
    const tangodic::FirstPages& getIndexFirstPage() const { return IndexFirstPage; }
    TangoCardSprite* cardOf(int page) const;
    SecondSprite* second() const;

protected:
    TangoDicScene() = default;

    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void onTouchCancelled(eng::Touch* touch, eng::Event* event);

private:
    void addOneButtonMenu(const std::string& picture, int seNo, void (TangoDicScene::*handler)(eng::Ref*),
                          eng::Vec2 pos, int menuTag, int itemTag);
    void showIndexButtons(bool kana);
    void storeToggles();
    bool onDial(eng::Vec2 p) const;
    void stepPage(int step);

    eng::Size WinSize;
    float BannerHeight = 0.f;
    int TangoCnt = 0;
    eng::RefPtr<TangoDataControl> TangoData;
    bool WheelDragFlg = false;
    eng::Vec2 LastTouchPos;
    tangodic::FirstPages IndexFirstPage{};
    int CurrentPage = 0;
    bool YomiFlg = true;
    bool ImiFlg = true;
    // Set by the exit handler; a second press during the fade does nothing.
    bool LeaveFlg = false;
    eng::RefPtr<eng::EventListenerTouchOneByOne> Listener;
};
