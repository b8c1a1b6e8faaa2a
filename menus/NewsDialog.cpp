/*
 * Runs a two-page card from entrance to removal: it comes in from below, turns once on a touch and
 * leaves through its close button. The kind must be set before Show, because both the saved mark
 * and the page turn depend on it. Later steps look the card up by tag and do nothing to it when it
 * is gone. turning_ and closing_ stay set once raised, which keeps the turn and the closing from
 * starting twice.
 */
#include "menus/NewsDialog.hpp"

#include "core/GameManager.hpp"
#include "menus/OptionDialogPopup.hpp"
#include "engine/action/CallFunc.hpp"
#include "engine/action/DelayTime.hpp"
#include "engine/action/MoveBy.hpp"
#include "engine/action/MoveTo.hpp"
#include "engine/action/Sequence.hpp"
#include "engine/audio/AudioEngine.hpp"
#include "engine/base/Color3B.hpp"
#include "engine/director/Director.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/TextureCache.hpp"

#include <cstdio>
#include <new>

namespace {

constexpr float kEntranceTime = 0.2f;
constexpr float kTurnMove = 0.2f;
constexpr float kTurnPause = 0.1f;
constexpr float kCloseShownScale = 0.75f;
const eng::Color3B kCloseTint(0, 102, 204);

void playCardSound()
{
    if (GameManager::sharedGameManager()->SoundStatus)
        eng::AudioEngine::play2d("one31.mp3", false, 1.0f);
}

} // namespace

NewsDialog* NewsDialog::create()
{
    // The nothrow form gives null when memory runs out, and deleting null is harmless, so both
    // failures end in the same return.
    auto* d = new (std::nothrow) NewsDialog();
    if (d && d->initLayer()) {
        d->autorelease();
        return d;
    }
    delete d;
    return nullptr;
}

bool NewsDialog::initLayer()
{
    if (!eng::Layer::init())
        return false;
    WinSize = eng::Director::getInstance().getWinSize();
    kind_ = 0;
    page_ = 0;
    return true;
}

void NewsDialog::StartType(int kind)
{
    kind_ = kind;
}

void NewsDialog::onEnter()
{
    eng::Layer::onEnter();
    // A layer can enter more than once; the test avoids a second listener and adds none once
    // closing has begun.
    if (!listener_ && !closing_)
        listener_ = popup::swallowTouches(this, [this] { onTouchEnded(); });
}

void NewsDialog::onExit()
{
    if (listener_) {
        eng::EventDispatcher::getInstance().removeEventListener(listener_.get());
        // Clearing the pointer lets a later onEnter register a new listener.
        listener_.reset();
    }
    eng::Layer::onExit();
}

void NewsDialog::Show()
{
    ShowBG();
    ShowDialog();
}

void NewsDialog::ShowBG()
{
    popup::addDimmedBackground(this, WinSize);
}

void NewsDialog::ShowDialog()
{
    eng::Sprite* card = eng::Sprite::create(DialogFileName());
    addChild(card, 10, popup::kTagCard);
    // Starts the card below the window, so that the entrance brings it into view.
    card->setPosition(WinSize.width / 2, -card->getContentSize().height);
    ShowEixtButton();
    // Counts as shown from now on, even if the app ends before the card is closed.
    Save_Shown();
    popup::jumpIn(card, WinSize, kEntranceTime);
    playCardSound();
}

void NewsDialog::ShowEixtButton()
{
    // The card must already be a child under its tag, which is why ShowDialog adds it first.
    eng::Node* card = getChildByTag(popup::kTagCard);
    if (!card)
        return;
    if (MyMenuItem* close = popup::addCloseButton(card, "Btn_Tojiru.png", kCloseShownScale, this,
                                                  MyMenuItem::handlerOf(&NewsDialog::onExitButtonPressed)))
        close->setColor(kCloseTint);
}

std::string NewsDialog::DialogFileName() const
{
    const char* lang = "en";
    switch (GameManager::sharedGameManager()->GetLangType()) {
    case Lang_Japanese: lang = "ja"; break;
    case Lang_French: lang = "fr"; break;
    case Lang_Spanish: lang = "es"; break;
    default: break;
    }
    char name[40];
    // The first page uses picture 7 and the second picture 2, so French gives
    // "MenuAdded_fr0007.png" and then "MenuAdded_fr0002.png".
    std::snprintf(name, sizeof name, "MenuAdded_%s00%02d.png", lang, page_ == 0 ? 7 : 2);
    return name;
}

void NewsDialog::Save_Shown()
{
    // Other kinds leave no mark, so without StartType nothing is recorded.
    if (kind_ == Kind_Start)
        GameManager::sharedGameManager()->SetEnable_Menu_Started();
}

void NewsDialog::onTouchEnded()
{
    // One turn only: a second touch during the swing would start it again from a moving card.
    if (kind_ != Kind_Start || page_ != 0 || turning_ || closing_)
        return;
    eng::Node* card = getChildByTag(popup::kTagCard);
    if (!card)
        return;
    turning_ = true;
    // The card drops by half a window height, changes its picture at the low point, rests for 0.1
    // s and returns. The way back names the window's centre rather than a distance, so the card
    // ends there even if the touch came during its entrance.
    card->runAction(eng::Sequence::create(eng::MoveBy::create(kTurnMove, {0.f, -WinSize.height / 2}),
                                          eng::CallFunc::create([this] { ChangePage(); }),
                                          eng::DelayTime::create(kTurnPause),
                                          eng::MoveTo::create(kTurnMove, {WinSize.width / 2, WinSize.height / 2})));
}

void NewsDialog::ChangePage()
{
    if (kind_ != Kind_Start || page_ != 0)
        return;
    // The page must change before DialogFileName is asked, since the name depends on it. If the
    // picture fails to load, the old one stays but the page still counts as turned.
    page_ = 1;
    auto* card = dynamic_cast<eng::Sprite*>(getChildByTag(popup::kTagCard));
    if (eng::Texture2D* t = eng::TextureCache::getInstance().addImage(DialogFileName()); t && card)
        card->setTexture(t);
    playCardSound();
}

void NewsDialog::onExitButtonPressed(eng::Ref*)
{
    if (closing_)
        return;
    // Set before anything else, so that a second press or a touch on the leaving card is ignored.
    closing_ = true;
    GameManager::sharedGameManager()->SetNews(false);
    if (eng::Node* card = getChildByTag(popup::kTagCard)) {
        popup::jumpOutAndRemove(this, card, WinSize, listener_);
    } else {
        // Without a card there is nothing to animate, so the layer goes at once.
        removeFromParent();
    }
}
