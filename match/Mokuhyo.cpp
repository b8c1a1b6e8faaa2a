/*
 * Shows the pictures for one course and hands over to the battle route through a single exit,
 * goStart(). Entering the layer resets GameManager through ClearMemory(), attaches the touch
 * listener and builds the display from the window size that init() stored. From then on a touch
 * and a 5 s timer compete to call goStart(), and IsStarted lets only the first of them through.
 */
#include "match/Mokuhyo.hpp"

#include "core/GameManager.hpp"
#include "core/NativeCodeLauncher.hpp"
#include "core/Routes.hpp"
#include "engine/action/DelayTime.hpp"
#include "engine/action/FadeTo.hpp"
#include "engine/action/MoveTo.hpp"
#include "engine/action/Sequence.hpp"
#include "engine/audio/AudioEngine.hpp"
#include "engine/director/Director.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/Scene.hpp"
#include "match/PreMatchRules.hpp"
#include "match/ScreenLayer.hpp"

#include <algorithm>
#include <new>

eng::Scene* Mokuhyo::scene() { return sceneWith(create()); }

Mokuhyo* Mokuhyo::create() { return initAutoreleased(new (std::nothrow) Mokuhyo()); }

Mokuhyo::~Mokuhyo()
{
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
}

bool Mokuhyo::init()
{
    if (!eng::Layer::init())
        return false;
    WinSize = eng::Director::getInstance().getWinSize();
    IsStarted = false;
    return true;
}

void Mokuhyo::onEnter()
{
    eng::Layer::onEnter();
    NativeCodeLauncher::trackView("Runel Mokuhyo");
    GameManager* gm = GameManager::sharedGameManager();
    gm->ClearMemory();
    TouchListener = eng::EventListenerTouchOneByOne::create();
    // The battle starts when the finger goes down, not when it is lifted.
    TouchListener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
        goStart();
        return true;
    };
    eng::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(TouchListener.get(), this);
    gm->SetScene_Mokuhyo();
    initShow();
}

void Mokuhyo::onExit() { eng::Layer::onExit(); }

void Mokuhyo::initShow()
{
    const GameManager* gm = GameManager::sharedGameManager();
    const float W = WinSize.width;
    // The background goes in first: it shares z order 10 with both figures, so only the order of
    // adding separates them.
    ShowBG();

    eng::Sprite* hero = eng::Sprite::create("Obj_Dorv_start1.png");
    const eng::Size hs = hero->getContentSize();
    hero->setPosition(W + hs.width, 0.25f * hs.height);
    addChild(hero, 10);
    // The hero waits beyond the right edge for 1.5 s, then slides in within 0.3 s. A picture 200
    // wide moves from x = W + 200 to W - 80.
    hero->runAction(eng::Sequence::create(eng::DelayTime::create(1.5f),
                                          eng::MoveTo::create(0.3f, {W - 0.4f * hs.width, 0.45f * hs.height})));

    eng::Sprite* rival = eng::Sprite::create(prematch::goalOpponentPicture(gm->PlayMode, gm->CrsNum));
    const eng::Size rs = rival->getContentSize();
    rival->setPosition(-rs.width, 0.2f * rs.height);
    addChild(rival, 10);
    // The rival sets off 1 s after the hero and stands at 2.8 s, before the 5 s timer can end the
    // screen. A picture 200 wide moves from x = -200 to 60.
    rival->runAction(eng::Sequence::create(eng::DelayTime::create(2.5f),
                                           eng::MoveTo::create(0.3f, {0.3f * rs.width, 0.4f * rs.height})));

    ShowTheme();
    scheduleOnce([this](float) { goStart(); }, "goStart", kStartAfter);
}

void Mokuhyo::ShowBG()
{
    eng::Sprite* bg = eng::Sprite::create(prematch::goalBackground(GameManager::sharedGameManager()->PlayMode));
    coverWindow(bg, WinSize);
    addChild(bg, 10);
}

void Mokuhyo::ShowTheme()
{
    const GameManager* gm = GameManager::sharedGameManager();
    eng::Sprite* title =
        eng::Sprite::create(prematch::themeTitlePicture(prematch::screenLangOf(gm->GetLangType()), gm->CrsNum));
    title->setPosition(WinSize.width / 2, 0.6f * WinSize.height);
    title->setOpacity(0);
    const float w = title->getContentSize().width;
    // Only the width is squeezed. A title 1000 wide in a window of 800 may take 720, so it gets a
    // scale of 0.72 and keeps its height.
    if (w > 0.9f * WinSize.width)
        title->setScaleX(0.9f * WinSize.width / w);
    addChild(title, 50);
    title->runAction(eng::FadeTo::create(1.0f, 255));
    if (gm->SoundStatus)
        eng::AudioEngine::play2d("taiko02.mp3", false, 1.0f);
}

void Mokuhyo::goStart()
{
    if (IsStarted)
        return;
    // Set before the route change, so a timer still pending after a touch finds it true and does
    // nothing.
    IsStarted = true;
    if (GameManager::sharedGameManager()->SoundStatus)
        eng::AudioEngine::play2d("button26.mp3", false, 1.0f);
    Routes::go(Route::Battle);
}
