/*
 * Shows the privacy policy as one picture on a layer that follows the finger. init reads the sizes
 * and starts the key listener; the first onEnter builds the screen. Touches move only the drag
 * layer, so the background and the quit button stay in place. Each move or release asks dragscroll
 * for the next height and applies it only inside a range that depends on policyHeight. LastTouchY
 * carries the finger's height from one touch event to the next.
 */
#include "screens/PrivacyPolicyScene.hpp"

#include "core/GameManager.hpp"
#include "core/LoneMenu.hpp"
#include "core/MyMenuItem.hpp"
#include "core/NativeCodeLauncher.hpp"
#include "core/Routes.hpp"
#include "engine/action/EaseInOut.hpp"
#include "engine/action/MoveTo.hpp"
#include "engine/director/Director.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/input/Touch.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Menu.hpp"
#include "screens/DragScroll.hpp"


namespace {
GameManager* gm() { return GameManager::sharedGameManager(); }
} // namespace

eng::Scene* PrivacyPolicyScene::scene() { return sceneWith(create()); }

PrivacyPolicyScene* PrivacyPolicyScene::create() { return createLayer<PrivacyPolicyScene>(); }

PrivacyPolicyScene::~PrivacyPolicyScene() = default;

bool PrivacyPolicyScene::init()
{
    if (!eng::Layer::init())
        return false;
    WinSize = eng::Director::getInstance().getWinSize();
    // TopBand lowers the start of the policy and BottomMargin lifts the quit button; initShow uses
    // both, so they are read before it runs.
    TopBand = gm()->CmHeight();
    BottomMargin = gm()->Ad_Height();
    listenKeys();
    return true;
}

void PrivacyPolicyScene::onEnter()
{
    eng::Layer::onEnter();
    // listenTouches further down makes this test true on later entries, which keeps initShow from
    // adding a second set of children.
    if (isListeningTouches())
        return; // built on the first entry
    gm()->SetScene_PrivacyPolicy();
    gm()->ClearMemory();
    NativeCodeLauncher::trackView("PrivacyPolicy");
    listenTouches();
    initShow();
}

void PrivacyPolicyScene::onExit() { eng::Layer::onExit(); }

void PrivacyPolicyScene::initShow()
{
    eng::Layer* drag = eng::Layer::create();
    addChild(drag, 40, kTagDrag);
    eng::Sprite* bg = eng::Sprite::create("Bg_DorvAppWhite.png");
    bg->setPosition({WinSize.width / 2, WinSize.height / 2});
    const eng::Size bs = bg->getContentSize();
    // Each axis gets its own factor, so the background fills the screen exactly without keeping
    // its proportions. A picture without a size is left unscaled to avoid dividing by zero.
    if (bs.width > 0 && bs.height > 0)
        bg->setScale(WinSize.width / bs.width, WinSize.height / bs.height);
    bg->setColor({246, 239, 215});
    addChild(bg, 10, kTagBackground);

    MyMenuItem* quit = MyMenuItem::create("Mrk_BtnQuit.png", this, &PrivacyPolicyScene::onExitButtonPressed);
    quit->setSeNo(SeNo_Switch);
    const eng::Size qs = quit->getContentSize();
    addChild(loneMenu(quit, {0.75f * qs.width, 0.7f * qs.height + BottomMargin}), 40);

    // Languages other than Japanese share the second picture.
    const bool ja = gm()->GetLangType() == Lang_Japanese;
    eng::Sprite* policy = eng::Sprite::create(ja ? "Msg_PrivacyPolicy0001.png" : "Msg_PrivacyPolicy0002.png");
    policy->setColor({0, 0, 0});
    const float p = policy->getContentSize().height;
    // Puts the picture's top edge one and a half button heights below TopBand. With a screen of
    // 1000, a band of 100, a button 80 high and a picture of 2000, the centre is at -220 and the
    // top edge at 780; the rest hangs below the screen until dragged up.
    policy->setPosition({WinSize.width / 2, WinSize.height - TopBand - 1.5f * qs.height - 0.5f * p});
    drag->addChild(policy, 40, kTagPolicy);
}

// Looks the picture up on each call and gives 0 while it is not there, which leaves the drag only
// the range below zero.
float PrivacyPolicyScene::policyHeight() const
{
    eng::Node* drag = getChildByTag(kTagDrag);
    eng::Node* policy = drag ? drag->getChildByTag(kTagPolicy) : nullptr;
    return policy ? policy->getContentSize().height * policy->getScaleY() : 0.f;
}

bool PrivacyPolicyScene::onTouchBegan(eng::Touch* touch, eng::Event*)
{
    LastTouchY = convertToNodeSpace(touch->getLocation()).y;
    return true;
}

void PrivacyPolicyScene::onTouchMoved(eng::Touch* touch, eng::Event*)
{
    const float ty = convertToNodeSpace(touch->getLocation()).y;
    if (eng::Node* drag = getChildByTag(kTagDrag)) {
        const float y = dragscroll::next(drag->getPositionY(), ty, LastTouchY);
        // With a screen of 1000 and a picture of 2000 the layer may stand anywhere between -100
        // and 1500, both ends excluded. A step past an end is dropped whole, not shortened to
        // reach it.
        if (dragscroll::within(y, -0.1f * WinSize.height, 0.75f * policyHeight()))
            drag->setPositionY(y);
    }
    // Follows the finger even when the layer did not, so turning back takes effect immediately.
    LastTouchY = ty;
}

void PrivacyPolicyScene::onTouchEnded(eng::Touch* touch, eng::Event*)
{
    eng::Node* drag = getChildByTag(kTagDrag);
    if (!drag)
        return;
    const float ty = convertToNodeSpace(touch->getLocation()).y;
    const float y = dragscroll::next(drag->getPositionY(), ty, LastTouchY);
    // Checking the target is enough: the layer already stands inside the range, and the glide runs
    // straight from there to the target.
    if (dragscroll::within(y, -0.1f * WinSize.height, 0.75f * policyHeight()))
        drag->runAction(eng::EaseInOut::create(eng::MoveTo::create(dragscroll::kGlideSeconds, {drag->getPositionX(), y}),
                                               dragscroll::kGlideRate));
}

void PrivacyPolicyScene::onKeyReleased(eng::KeyCode key, eng::Event*)
{
    if (key == eng::KeyCode::Back)
        leave(Routes::kShortFade);
}

// The button leaves with kFade and the back key with kShortFade; both share the one-time flag in
// leave.
void PrivacyPolicyScene::onExitButtonPressed(eng::Ref*) { leave(Routes::kFade); }

void PrivacyPolicyScene::leave(float fade)
{
    if (LeaveFlg)
        return;
    LeaveFlg = true;
    Routes::go(Route::Title, fade);
}
