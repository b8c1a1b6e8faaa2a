// The title screen: the three toggles, sliding the buttons away and back, re-skinning them.
#include "menus/OpeningLayer.hpp"

#include "core/GameManager.hpp"
#include "core/MyMenuItem.hpp"
#include "menus/OpeningTables.hpp"
#include "menus/OptionDialogPopup.hpp"
#include "engine/action/MoveTo.hpp"
#include "engine/audio/AudioEngine.hpp"
#include "engine/render/SpriteFrameCache.hpp"
#include "engine/ui/Menu.hpp"
#include "engine/ui/MenuItemToggle.hpp"

namespace {

// Each key stands for one pending callback. The toggles unschedule by key and schedule again, so a
// burst of presses ends in a single run, timed from the last press.
constexpr const char* kReskinAll = "ResetLocalize_AllMenu";
constexpr const char* kReskinInput = "ResetInputMode_MainMenu";
constexpr const char* kReturnAll = "Tojo_AllMenu";
constexpr const char* kReturnMain = "Tojo_MainMenu";
// Matches kSlideTime, so the art is swapped when the buttons have reached their hidden places.
constexpr float kReskinDelay = 0.2f;
// Must stay longer than kReskinDelay, or the buttons would start back with their old art. For one
// press: away from 0 to 0.2 s, new art at 0.2 s, return from 0.3 to 0.5 s.
constexpr float kReturnDelay = 0.3f;

GameManager* gm()
{
    return GameManager::sharedGameManager();
}

// Stops the node's running slide and starts one to `to`.
void slideTo(eng::Node* node, const eng::Vec2& to)
{
    // Two moves running together would both set the node's position. Only the action tagged as a
    // slide is stopped, and since the targets are absolute, a slide cut short does not shift where
    // the next one ends.
    node->stopActionByTag(OpeningLayer::kTagSlide);
    eng::Action* slide = eng::MoveTo::create(OpeningLayer::kSlideTime, to);
    slide->setTag(OpeningLayer::kTagSlide);
    node->runAction(slide);
}

// Null for a null menu, for a menu without a kTagItem child and for a child of another class. The
// callers take null as a sign to skip that menu.
MyMenuItem* buttonOf(eng::Node* menu)
{
    return menu ? dynamic_cast<MyMenuItem*>(menu->getChildByTag(OpeningLayer::kTagItem)) : nullptr;
}

} // namespace

// --- toggles ------------------------------------------------------------------

void OpeningLayer::onYomiMojiButtonPressed(eng::Ref* sender)
{
    popup::playSwitch();
    if (popup::stateOf(sender) == 1)
        gm()->setYomiMoji_Roma();
    else
        gm()->setYomiMoji_Kana();
}

void OpeningLayer::onInputModeButtonPressd(eng::Ref* sender)
{
    popup::playSwitch();
    if (popup::stateOf(sender) == 1)
        gm()->SetInputMode_Spell();
    else
        gm()->SetInputMode_Read();
    Hide_MainMenu();
    // Each press re-arms the pending re-skin and return, so the last press decides.
    unschedule(kReskinInput);
    scheduleOnce([this](float dt) { ResetInputMode_MainMenu(dt); }, kReskinInput, kReskinDelay);
    // A pending full return means a language press has also sent the top row and the input toggle
    // away. It must be re-armed as a full return, since Tojo_MainMenu() brings back only the mode
    // buttons. Example: language press at 0 s, input press at 0.1 s; the full return moves from
    // 0.3 s to 0.4 s and still fetches everything.
    if (isScheduled(kReturnAll)) {
        unschedule(kReturnAll);
        scheduleOnce([this](float dt) { Tojo_AllMenu(dt); }, kReturnAll, kReturnDelay);
    } else {
        unschedule(kReturnMain);
        scheduleOnce([this](float dt) { Tojo_MainMenu(dt); }, kReturnMain, kReturnDelay);
    }
}

void OpeningLayer::onCountryButtonPressed(eng::Ref* sender)
{
    popup::playSwitch();
    const int index = popup::stateOf(sender);
    GameManager* g = gm();
    switch (index) {
    case Country_JP: g->SetCountry_JP(); break;
    case Country_US: g->SetCountry_US(); break;
    case Country_FR: g->SetCountry_FR(); break;
    default: g->SetCountry_ES(); break;
    }
    // The language also resets the script: index 0 selects kana, other indexes select roma. The
    // script toggle is then set to the matching state, 0 or 1, so that it shows what was stored.
    if (index == 0)
        g->setYomiMoji_Kana();
    else
        g->setYomiMoji_Roma();
    if (eng::Node* kanaMenu = getChildByTag(kTagKanaMenu))
        if (auto* kana = dynamic_cast<eng::MenuItemToggle*>(kanaMenu->getChildByTag(kTagKanaToggle)))
            kana->setSelectedIndex(index == 0 ? 0 : 1);
    Hide_MainMenu();
    Hide_SubMenu();
    unschedule(kReskinAll);
    scheduleOnce([this](float dt) { ResetLocalize_AllMenu(dt); }, kReskinAll, kReskinDelay);
    // The full return also brings back the mode buttons.
    unschedule(kReturnMain);
    // Dropping the mode-only return keeps the order right. Example: input press at 0 s, language
    // press at 0.2 s; the old return would fire at 0.3 s, before the new re-skin at 0.4 s.
    unschedule(kReturnAll);
    scheduleOnce([this](float dt) { Tojo_AllMenu(dt); }, kReturnAll, kReturnDelay);
}

// --- sliding away ------------------------------------------------------------------

void OpeningLayer::Hide_MainMenu()
{
    int count = 0;
    const opening::ModeButton* buttons = opening::modeButtons(count);
    for (int i = 0; i < count; ++i)
        Hide_Menu(getChildByTag(buttons[i].tag));
}

void OpeningLayer::Hide_Menu(eng::Node* menu)
{
    if (!menu)
        return;
    if (eng::Node* button = menu->getChildByTag(kTagItem))
        button->removeChildByTag(kTagPunchMark);
    // The column comes from the tag, not from where the menu happens to be.
    const opening::ModeButton* b = opening::modeButton(menu->getTag());
    // A menu whose tag has no row in the mode table is judged by the half of the screen it is in
    // now.
    const bool left = b ? b->left : menu->getPositionX() < WinSize.width / 2;
    const float home = homeX(menu);
    // The target is one screen width beyond home, not beyond the current x, so hiding twice in a
    // row aims at the same place. With a width of 640, a left home of 160 gives -480 and a right
    // home of 480 gives 1120.
    slideTo(menu, {left ? home - WinSize.width : home + WinSize.width, menu->getPositionY()});
}

void OpeningLayer::Hide_SubMenu()
{
    for (int tag : opening::kTopRow) {
        eng::Node* menu = getChildByTag(tag);
        MyMenuItem* button = buttonOf(menu);
        if (!button)
            continue; // no sticker button on a title built in another language than Japanese
        // The resting y is computed, not read from the menu, because the menu may be in the middle
        // of a slide. With height 960, banner 100 and button height 80, the row rests at 800
        // before the first return and at 812 after it; a quarter of the height more, 240, gives
        // the hidden place.
        float rest = 0.f;
        if (topRowRaised_) {
            rest = WinSize.height - BannerHeight - 0.6f * button->getContentSize().height;
        } else {
            // Where setMenu put the row: by the first button's height.
            MyMenuItem* first = buttonOf(getChildByTag(opening::kTopRow[0]));
            // Before the first return one height serves the whole row, so buttons of different
            // heights still share one y.
            const float h = (first ? first : button)->getContentSize().height;
            rest = WinSize.height - BannerHeight - 0.75f * h;
        }
        slideTo(menu, {menu->getPositionX(), rest + WinSize.height / 4});
    }
    // The input toggle leaves sideways, unlike the top row; Show_InputModeBtn(true) in
    // Tojo_AllMenu() brings it back.
    Hide_Menu(getChildByTag(kTagInputMenu));
}

// --- re-skinning --------------------------------------------------------------------

void OpeningLayer::ResetLocalize_AllMenu(float)
{
    for (int tag : {opening::Tag_Challenge, opening::Tag_ChallengeNoLimit, opening::Tag_Sparring,
                    opening::Tag_Street, opening::Tag_Training, opening::Tag_TimeAttack})
        ResetLocalize_Menu(getChildByTag(tag), tag);
    // The dictionary button uses an image file of its own instead of a sheet frame, so it needs
    // the other loader.
    ResetLocalize_Menu_png(getChildByTag(opening::Tag_Dic), opening::Tag_Dic);
    for (int tag : opening::kTopRow)
        ResetLocalize_SubMenu(getChildByTag(tag), tag);
    ShowLogo();
}

void OpeningLayer::ResetInputMode_MainMenu(float)
{
    // Tag_Dic is left out because its picture does not depend on the input mode. Of the buttons
    // listed, only Tag_Challenge and Tag_ChallengeNoLimit have different frames for the two modes;
    // the others get the same name again.
    for (int tag : {opening::Tag_Challenge, opening::Tag_ChallengeNoLimit, opening::Tag_Sparring,
                    opening::Tag_Street, opening::Tag_Training, opening::Tag_TimeAttack})
        ResetLocalize_Menu(getChildByTag(tag), tag);
}

void OpeningLayer::ResetLocalize_Menu(eng::Node* menu, int tag)
{
    MyMenuItem* button = buttonOf(menu);
    if (!button)
        return;
    const std::string name = MenuSpriteName(tag);
    // The frame must be in the cache before the button is initialised with it, so the sheet is
    // loaded when the name is not found.
    if (!eng::SpriteFrameCache::getInstance().hasSpriteFrame(name))
        LoadSpriteFrame();
    // The button is initialised again in place. Its own target and handler are passed back in, so
    // a press still reaches the same callback.
    button->initWithImageFrame(name.c_str(), name.c_str(), button->GetMenuTarget(), button->GetMenuHandler());
}

void OpeningLayer::ResetLocalize_Menu_png(eng::Node* menu, int tag)
{
    MyMenuItem* button = buttonOf(menu);
    if (!button)
        return;
    const std::string name = MenuSpriteName(tag);
    button->initWithImage(name.c_str(), name.c_str(), button->GetMenuTarget(), button->GetMenuHandler());
}

void OpeningLayer::ResetLocalize_SubMenu(eng::Node* menu, int tag)
{
    ResetLocalize_Menu_png(menu, tag);
}

// --- sliding back ----------------------------------------------------------------------

void OpeningLayer::Tojo_MainMenu(float)
{
    int count = 0;
    const opening::ModeButton* buttons = opening::modeButtons(count);
    for (int i = 0; i < count; ++i)
        Tojo_Menu(getChildByTag(buttons[i].tag));
}

void OpeningLayer::Tojo_Menu(eng::Node* menu)
{
    if (!menu)
        return;
    // Hiding changed only x, so only x is restored.
    slideTo(menu, {homeX(menu), menu->getPositionY()});
}

void OpeningLayer::Tojo_AllMenu(float dt)
{
    Tojo_MainMenu(dt);
    Show_InputModeBtn(true);
    const bool japanese = gm()->GetLangType() == Lang_Japanese;
    for (int tag : opening::kTopRow) {
        // The sticker button stays above the screen after a change to another language. If it was
        // built, a later change back to Japanese slides it home.
        if (tag == opening::Tag_Sticker && !japanese)
            continue;
        eng::Node* menu = getChildByTag(tag);
        MyMenuItem* button = buttonOf(menu);
        if (!button)
            continue;
        // Must stay the same formula as the raised case in Hide_SubMenu(), which works out the
        // hidden place from it.
        slideTo(menu, {menu->getPositionX(), WinSize.height - BannerHeight - 0.6f * button->getContentSize().height});
    }
    topRowRaised_ = true;
}
