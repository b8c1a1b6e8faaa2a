/*
 * Builds the options card from the bottom up and connects its two toggles to the sound settings
 * held in GameManager. initLayer reads the window size, adds the dimmed background and then the
 * card, and the parts of the card find it again by its tag, so the card has to be a child before
 * they are built. A press on a toggle changes the flag in GameManager and stores it at once. The
 * close button starts the jump out, at the end of which the dialog is removed. The touch listener
 * lives from onEnter until onExit or the end of that jump, whichever comes first.
 */
#include "menus/OptionDialog.hpp"

#include "core/GameManager.hpp"
#include "menus/OpeningTables.hpp"
#include "menus/OptionDialogPopup.hpp"
#include "engine/audio/AudioEngine.hpp"
#include "engine/director/Director.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Menu.hpp"
#include "engine/ui/MenuItemToggle.hpp"

#include <new>

namespace {

constexpr float kEntranceTime = 0.5f;
constexpr int kZLabel = 30;
constexpr int kZToggle = 40;

GameManager* gm()
{
    return GameManager::sharedGameManager();
}

// The number follows the display language, so "Lable_OptionTitle" in French becomes
// "Lable_OptionTitle0003.png".
std::string localized(const char* stem)
{
    return opening::numbered(stem, opening::fourWayNumber(gm()->GetLangType()));
}

} // namespace

// Returns null when allocation or initLayer fails. The result is autoreleased, so the opener has
// to add or retain it before the pool is drained.
OptionDialog* OptionDialog::create()
{
    auto* d = new (std::nothrow) OptionDialog();
    if (d && d->initLayer()) {
        d->autorelease();
        return d;
    }
    delete d;
    return nullptr;
}

bool OptionDialog::initLayer()
{
    if (!eng::Layer::init())
        return false;
    // Set before ShowBG and ShowDialog, which both place things by it.
    WinSize = eng::Director::getInstance().getWinSize();
    ShowBG();
    ShowDialog();
    return true;
}

void OptionDialog::onEnter()
{
    eng::Layer::onEnter();
    // One listener at a time: entering again keeps the one held, and a dialog already on its way
    // out takes no new one.
    if (!listener_ && !closing_)
        listener_ = popup::swallowTouches(this, nullptr);
}

void OptionDialog::onExit()
{
    // Covers a dialog taken down by other means than its close button. After a normal close the
    // listener is already gone and this does nothing.
    if (listener_) {
        eng::EventDispatcher::getInstance().removeEventListener(listener_.get());
        listener_.reset();
    }
    eng::Layer::onExit();
}

void OptionDialog::ShowBG()
{
    popup::addDimmedBackground(this, WinSize);
}

void OptionDialog::ShowDialog()
{
    eng::Sprite* card = eng::Sprite::create("Waku_OptionBg.png");
    // The scale has to be set before the parts are added, because the close button divides by it.
    // Title, labels and toggles undo it with 1 / kCardScale and so appear at their picture's own
    // size.
    card->setScale(kCardScale);
    addChild(card, 10, popup::kTagCard);
    ShowEixtButton();
    ShowTitle();
    ShowMenu();
    popup::jumpIn(card, WinSize, kEntranceTime);
}

void OptionDialog::ShowEixtButton()
{
    if (eng::Node* card = getChildByTag(popup::kTagCard))
        popup::addCloseButton(card, "Btn_Tojiru_Mini.png", 1.f, this,
                              MyMenuItem::handlerOf(&OptionDialog::onExitButtonPressed));
}

void OptionDialog::ShowTitle()
{
    eng::Node* card = getChildByTag(popup::kTagCard);
    if (!card)
        return;
    eng::Sprite* title = eng::Sprite::create(localized("Lable_OptionTitle"));
    title->setScale(1.f / kCardScale);
    const float t = title->getContentSize().height;
    // The height is multiplied by the title's scale because the position is in card space. With a
    // card 400 high and a title 48 high, y is 400 - 0.75 * 48 / 1.2 = 370.
    title->setPosition(card->getContentSize().width / 2, card->getContentSize().height - 0.75f * t * title->getScale());
    card->addChild(title, kZLabel, kTagTitle);
}

void OptionDialog::ShowMenu()
{
    ShowMenu_BGM();
    ShowMenu_BGM_Btn();
    ShowMenu_SE();
    ShowMenu_SE_Btn();
}

// Splits the height left under the title into two rows, music at three quarters and effects at one
// quarter. With h = 400 and t = 40, a is 350, giving y = 282.5 for music and 107.5 for effects.
// The title is found by tag, so ShowTitle has to run before ShowMenu; without it t is 0 and the
// rows move.
float OptionDialog::rowY(bool music) const
{
    eng::Node* card = getChildByTag(popup::kTagCard);
    eng::Node* title = card ? card->getChildByTag(kTagTitle) : nullptr;
    const float h = card ? card->getContentSize().height : 0.f;
    const float t = title ? title->getContentSize().height : 0.f;
    const float a = h - 1.25f * t;
    return t / 2 + (music ? 0.75f : 0.25f) * a;
}

void OptionDialog::addRowLabel(const char* stem, bool music)
{
    eng::Node* card = getChildByTag(popup::kTagCard);
    if (!card)
        return;
    eng::Sprite* label = eng::Sprite::create(localized(stem));
    label->setScale(1.f / kCardScale);
    label->setPosition(0.3f * card->getContentSize().width, rowY(music));
    card->addChild(label, kZLabel);
}

void OptionDialog::addRowToggle(bool on, bool music)
{
    eng::Node* card = getChildByTag(popup::kTagCard);
    if (!card)
        return;
    // The flag captured here picks the handler, so one builder serves both rows.
    auto handler = [this, music](eng::Ref* sender) {
        if (music)
            onSoundButtonPressed(sender);
        else
            onSeButtonPressed(sender);
    };
    auto* toggle = eng::MenuItemToggle::createWithCallback(
        handler, {popup::toggleState("Btn_SndToggle0001.png"), popup::toggleState("Btn_SndToggle0002.png")});
    // State 0 means on and state 1 off; both press handlers rely on this order.
    toggle->setSelectedIndex(on ? 0 : 1);
    toggle->setScale(1.f / kCardScale);
    eng::Menu* menu = eng::Menu::create();
    menu->addChild(toggle);
    toggle->setPosition(0.f, 0.f);
    menu->setPosition(0.75f * card->getContentSize().width, rowY(music));
    card->addChild(menu, kZToggle);
}

void OptionDialog::ShowMenu_BGM() { addRowLabel("Lable_Option_BGM", true); }
void OptionDialog::ShowMenu_BGM_Btn() { addRowToggle(gm()->BgmStatus, true); }
void OptionDialog::ShowMenu_SE() { addRowLabel("Lable_Option_SE", false); }
void OptionDialog::ShowMenu_SE_Btn() { addRowToggle(gm()->SoundStatus, false); }

void OptionDialog::onSoundButtonPressed(eng::Ref* sender)
{
    popup::playSwitch();
    GameManager* g = gm();
    // The index is the one after the press, so 1 means the music has just been turned off. The
    // flag is changed before setBgmStatus, which is called last for both cases.
    if (popup::stateOf(sender) == 1) {
        g->BgmStatus = false;
        g->StopBGM();
    } else {
        g->BgmStatus = true;
        g->PlayBGM();
    }
    g->setBgmStatus();
}

void OptionDialog::onSeButtonPressed(eng::Ref* sender)
{
    popup::playSwitch(); // with the value before the change: only turning off clicks
    GameManager* g = gm();
    // A sender that is no toggle counts as state 0 and would turn the effects on.
    g->SoundStatus = popup::stateOf(sender) == 0;
    g->setSoundStatus();
}

void OptionDialog::onExitButtonPressed(eng::Ref*)
{
    // A second press during the jump would stop the card and start its way down again. The flag is
    // not cleared, as the dialog is removed afterwards.
    if (closing_)
        return;
    closing_ = true;
    // The member listener_ is handed over by reference and is reset when the card has landed.
    // Without a card there is nothing to animate and the dialog leaves at once, with onExit
    // dropping the listener.
    if (eng::Node* card = getChildByTag(popup::kTagCard))
        popup::jumpOutAndRemove(this, card, WinSize, listener_);
    else
        removeFromParent();
}
