#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/base/Size.hpp"
#include "engine/input/EventListenerTouchOneByOne.hpp"
#include "engine/scene/Layer.hpp"

#include <string>

namespace eng {
class Menu;
class MenuItemToggle;
class Ref;
class Scene;
} // namespace eng

// The title screen and hub of the game: title art, logo and version, seven
// mode buttons, the script, input and language toggles, a top row of small
// buttons and the option button. A mode button sets PlayMode and opens its
// course menu; the first start shows the news card.
//
// Buttons that replace the scene share one leave flag: the first press wins
// and later presses, also of other buttons, do nothing.
//
// The language and input toggles slide the buttons away, re-skin them and
// slide them back. The slides are tagged actions to absolute places, so quick
// presses stop the running slide and re-arm the pending re-skin and return:
// after any sequence of presses every button ends at home.
class OpeningLayer : public eng::Layer {
public:
    static eng::Scene* scene();
    static OpeningLayer* create();
    bool init() override;
    void onEnter() override;

    void initShow();
    void LoadSpriteFrame();
    void ShowBG();
    void ShowTitle();
    void ShowLogo();
    void Show_KanaBtn();
    void Show_InputModeBtn(bool slideIn);
    void Show_CountryBtn();
    void setMenu();
    void Show_MainMenu();
    void Show_version();
    void ShowLastPlay();
    void Show_News(float dt);
    std::string MenuSpriteName(int tag) const;

    // --- buttons (called by the buttons, 0.3 s after the tap) --------------
    void onChallengeButtonPressed(eng::Ref* sender);
    void onChallengeNoLimitButtonPressed(eng::Ref* sender);
    void onTimeAttackButtonPressed(eng::Ref* sender);
    void onDicButtonPressed(eng::Ref* sender);
    void onStreetButtonPressed(eng::Ref* sender);
    void onSparringButtonPressed(eng::Ref* sender);
    void onTrainingButtonPressed(eng::Ref* sender);
    void onOptionButtonPressed(eng::Ref* sender);
    void onReviewButtonPressed(eng::Ref* sender);
    void onDorvButtonPressed(eng::Ref* sender);
    void onPrivacyButtonPressed(eng::Ref* sender);
    void onStickerButtonPressed(eng::Ref* sender);
    // --- toggles (called at once, with the new state) -------------------------
    void onCountryButtonPressed(eng::Ref* sender);
    void onInputModeButtonPressd(eng::Ref* sender);
    void onYomiMojiButtonPressed(eng::Ref* sender);

    // --- scene changes (one-shot callbacks after a mode press) ---------------
    void ReplaceScene_ChallengeMenu(float dt);
    void ReplaceScene_TrainingMenu(float dt);
    void ReplaceScene_SparringMenu(float dt);
    void ReplaceScene_StreetMenu(float dt);
    void ReplaceScene_DicMenu(float dt);

    // --- sliding and re-skinning -------------------------------------------------
    void Hide_MainMenu();
    void Hide_Menu(eng::Node* menu);
    void Hide_SubMenu();
    void ResetLocalize_AllMenu(float dt);
    void ResetInputMode_MainMenu(float dt);
    void ResetLocalize_Menu(eng::Node* menu, int tag);
    void ResetLocalize_Menu_png(eng::Node* menu, int tag);
    void ResetLocalize_SubMenu(eng::Node* menu, int tag);
    void Tojo_AllMenu(float dt);
    void Tojo_MainMenu(float dt);
    void Tojo_Menu(eng::Node* menu);

    bool isLeaving() const { return LeaveFlg; }
    float bannerHeight() const { return BannerHeight; }
    // Where a mode menu rests: its column's x (from its tag) at its row.
    float homeX(eng::Node* menu) const;

    // Node tags.
    static constexpr int kTagLogo = 310;
    static constexpr int kTagKanaMenu = 314;
    static constexpr int kTagKanaToggle = 316;
    static constexpr int kTagInputMenu = 330;
    static constexpr int kTagItem = 312; // the button or toggle inside its menu
    static constexpr int kTagNews = 320;
    static constexpr int kTagOption = 340;
    static constexpr int kTagPunchMark = 350;
    // Action tag of the slides.
    static constexpr int kTagSlide = 9001;
    static constexpr float kSlideTime = 0.2f;

private:
    OpeningLayer() = default;

    eng::Menu* menuByTag(int tag) const;
    void pressMode(int tag);
    // The language toggle's menu (it carries no tag).
    eng::Menu* countryMenu_ = nullptr;
    eng::MenuItemToggle* countryToggle_ = nullptr;

    eng::Size WinSize;
    float BannerHeight = 0.f;
    bool LeaveFlg = false;
    eng::RefPtr<eng::EventListenerTouchOneByOne> listener_;
    // Resting y of the top row: where setMenu() put it, raised after the first return.
    bool topRowRaised_ = false;
    bool built_ = false;
};
