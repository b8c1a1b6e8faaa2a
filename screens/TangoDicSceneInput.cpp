// The dictionary's touches and buttons.
#include "core/GameManager.hpp"
#include "core/NativeCodeLauncher.hpp"
#include "core/Routes.hpp"
#include "engine/action/FadeTo.hpp"
#include "engine/audio/AudioEngine.hpp"
#include "engine/data/SettingsStore.hpp"
#include "engine/input/Touch.hpp"
#include "engine/ui/MenuItemToggle.hpp"
#include "fighters/SecondSprite.hpp"
#include "screens/TangoCardSprite.hpp"
#include "screens/TangoDicScene.hpp"
#include "screens/TangoScreenParts.hpp"

// Fades the covers to 100 of 255 in 0.2 seconds, so the neighbouring cards show through while the
// dial turns. ShowBG_Cover() ends this.
void TangoDicScene::Hantomei_Cover()
{
    for (int tag : {kTagWindowFrame, kTagUpperCover, kTagLowerCover})
        if (eng::Node* cover = getChildByTag(tag))
            cover->runAction(eng::FadeTo::create(0.2f, 100));
}

// Tests the dial's scaled bounding box, so its corners outside the circle count as dial too.
bool TangoDicScene::onDial(eng::Vec2 p) const
{
    const eng::Node* wheel = getChildByTag(kTagWheel);
    if (!wheel)
        return false;
    // The unrotated box: the dial is round, its turn does not move its reach.
    const float w = wheel->getContentSize().width * wheel->getScaleX();
    const float h = wheel->getContentSize().height * wheel->getScaleY();
    const eng::Vec2 c = wheel->getPosition();
    return eng::Rect(c.x - w / 2.f, c.y - h / 2.f, w, h).containsPoint(p);
}

bool TangoDicScene::onTouchBegan(eng::Touch* touch, eng::Event*)
{
    const eng::Vec2 p = convertToNodeSpace(touch->getLocation());
    SecondSprite* s = second();
    if (onDial(p)) {
        WheelDragFlg = true;
        // The first turning point: DialStep() measures the drag from here.
        LastTouchPos = p;
        Hantomei_Cover();
        if (s)
            s->sagasu();
    } else {
        ShowBG_Cover();
        if (s)
            s->miteru();
    }
    // Claims touches off the dial as well, because a tap on a card is handled only in
    // onTouchEnded().
    return true;
}

void TangoDicScene::onTouchMoved(eng::Touch* touch, eng::Event*)
{
    if (!WheelDragFlg) {
        ShowBG_Cover();
        return;
    }
    eng::Node* wheel = getChildByTag(kTagWheel);
    if (!wheel)
        return;
    const eng::Vec2 p = convertToNodeSpace(touch->getLocation());
    const std::optional<int> step = tangodic::DialStep(LastTouchPos, p, wheel->getPosition());
    // LastTouchPos stays put, so small moves add up: 20 and then 15 in one direction make 35,
    // which passes the threshold of 30 and gives one step.
    if (!step)
        return;
    // One move event turns at most one page, however far the finger went. Step 0 leaves dial and
    // page alone but still clicks and sets a new turning point.
    if (*step != 0) {
        wheel->setRotation(tangodic::TurnDial(wheel->getRotation(), *step));
        stepPage(*step);
    }
    if (GameManager::sharedGameManager()->SoundStatus)
        eng::AudioEngine::play2d("tm2_counter000.mp3", false, 1.0f);
    LastTouchPos = p;
}

// Only the current card answers, even if a neighbour is visible. A letter under the finger is
// spoken alone; elsewhere on the card the whole word is. This also holds when a dial drag is
// released over the card.
void TangoDicScene::onTouchEnded(eng::Touch* touch, eng::Event*)
{
    const eng::Vec2 p = convertToNodeSpace(touch->getLocation());
    SecondSprite* s = second();
    bool hit = false;
    TangoCardSprite* card = cardOf(CurrentPage);
    if (const std::optional<eng::Vec2> local = tangoui::PointOnCard(card, p)) {
        hit = true;
        if (card->touch_Moji(*local)) {
            if (s)
                s->hatsuon();
        } else {
            card->playVoiceTango();
            if (s)
                s->hanasu();
        }
    }
    if (s) {
        // WheelDragFlg must be read before it is cleared below. After a drag the dial reaction
        // comes last, even if the card was hit.
        if (WheelDragFlg)
            s->rand_reaction_dic();
        else if (!hit)
            s->miteru();
    }
    WheelDragFlg = false;
    ShowBG_Cover();
}

// Ends the drag as onTouchEnded() does, but speaks nothing.
void TangoDicScene::onTouchCancelled(eng::Touch*, eng::Event*)
{
    if (SecondSprite* s = second())
        WheelDragFlg ? s->rand_reaction_dic() : s->miteru();
    WheelDragFlg = false;
    ShowBG_Cover();
}

// Shared by the dial and the step buttons. The page wraps: in a list of 10, +1 from page 9 gives 0
// and -1 from page 0 gives 9.
void TangoDicScene::stepPage(int step)
{
    CurrentPage = tangodic::StepPage(CurrentPage, step, TangoCnt);
    Show_TangoPageZengo();
}

void TangoDicScene::onIndexButtonPressed(eng::Ref* sender)
{
    const auto* item = dynamic_cast<eng::Node*>(sender);
    // A row without a word keeps the current word.
    CurrentPage = tangodic::IndexJump(IndexFirstPage, item ? item->getTag() : 0, CurrentPage);
    // A jump can land far from the old window, whose cards the step-by-step cleanup wouldn't
    // reach.
    Show_TangoPageZengo_RemoveAll();
    if (SecondSprite* s = second())
        s->rand_reaction_dic();
    ShowBG_Cover();
}

void TangoDicScene::onNextPagePressed(eng::Ref*) { stepPage(+1); }

void TangoDicScene::onBackPagePressed(eng::Ref*) { stepPage(-1); }

void TangoDicScene::onPlayPressed(eng::Ref*)
{
    // There is no current card when the list is empty; then nothing is spoken.
    if (TangoCardSprite* card = cardOf(CurrentPage)) {
        card->playVoiceTango();
        if (SecondSprite* s = second())
            s->hanasu();
    }
    ShowBG_Cover();
}

void TangoDicScene::storeToggles()
{
    eng::SettingsStore& store = eng::SettingsStore::getInstance();
    store.setBoolForKey("TangoDic_Imi", ImiFlg);
    store.setBoolForKey("TangoDic_Yomi", YomiFlg); // saved at the end of the frame
}

void TangoDicScene::onImiButtonPressed(eng::Ref* sender)
{
    NativeCodeLauncher::trackView("Runel DIC_IMI");
    // Index 0 means shown. The flag must change before storeToggles() and the redraw, which both
    // read it; the redraw updates the cards already built.
    if (const auto* toggle = dynamic_cast<eng::MenuItemToggle*>(sender))
        ImiFlg = toggle->getSelectedIndex() == 0;
    storeToggles();
    Show_TangoPageZengo();
    if (GameManager::sharedGameManager()->SoundStatus)
        eng::AudioEngine::play2d("decision5.mp3", false, 1.0f);
}

void TangoDicScene::onYomiButtonPressed(eng::Ref* sender)
{
    NativeCodeLauncher::trackView("Runel DIC_YOMI");
    if (const auto* toggle = dynamic_cast<eng::MenuItemToggle*>(sender))
        YomiFlg = toggle->getSelectedIndex() == 0;
    storeToggles();
    Show_TangoPageZengo();
    if (GameManager::sharedGameManager()->SoundStatus)
        eng::AudioEngine::play2d("decision5.mp3", false, 1.0f);
}

void TangoDicScene::onExitButtonPressed(eng::Ref*)
{
    if (LeaveFlg)
        return;
    // Set before the route change starts, so repeated presses neither record the exit again nor
    // start a second change.
    LeaveFlg = true;
    NativeCodeLauncher::trackView("Runel TangoDicScene_EXIT");
    Routes::go(Route::Title);
}
