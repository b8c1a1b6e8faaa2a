// Result screen: life cycle, step machine, set-up, taps and leaving, sounds.
#include "match/PlayKekka.hpp"

#include "core/GameManager.hpp"
#include "core/MyMenuItem.hpp"
#include "core/NativeCodeLauncher.hpp"
#include "core/Routes.hpp"
#include "engine/action/CallFunc.hpp"
#include "engine/action/DelayTime.hpp"
#include "engine/action/FadeTo.hpp"
#include "engine/action/RemoveSelf.hpp"
#include "engine/action/Sequence.hpp"
#include "engine/audio/AudioEngine.hpp"
#include "engine/director/Director.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/platform/Device.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Menu.hpp"
#include "match/PlayKekkaRules.hpp"
#include "match/ScreenLayer.hpp"

#include <algorithm>
#include <initializer_list>
#include <new>
#include <string>

namespace {
// One key serves every step wait, so unschedule() in doNextTimer() and in beginLeaving() reaches
// whichever wait is pending.
constexpr const char* kStepTick = "doNextTimer";

// Tested on entry and again on leaving, so that ReadyInter() and ShowInter() depend on the same
// condition.
bool adsOff(const GameManager* gm) { return gm->KidsFlg || gm->RewardAdFreeFlg; }
} // namespace

eng::Scene* PlayKekka::scene() { return sceneWith(create()); }

PlayKekka* PlayKekka::create() { return initAutoreleased(new (std::nothrow) PlayKekka()); }

PlayKekka::~PlayKekka()
{
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
}

bool PlayKekka::init()
{
    if (!eng::Layer::init())
        return false;
    WinSize = eng::Director::getInstance().getWinSize();
    // This is the height with a banner; onEnter() sets it to 0 when ads are off.
    BannerHeight = kekka::bannerHeight(WinSize.width, eng::Device::getTargetPlatform() == eng::TargetPlatform::IPad,
                                       false);
    return true;
}

void PlayKekka::onEnter()
{
    eng::Layer::onEnter();
    TouchListener = eng::EventListenerTouchOneByOne::create();
    TouchListener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    TouchListener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    eng::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(TouchListener.get(), this);

    GameManager* gm = GameManager::sharedGameManager();
    // The banner height must be final before doNext() below, because the set-up step places the
    // quit button from it.
    if (adsOff(gm))
        BannerHeight = 0.f;
    else
        gm->ReadyInter();
    gm->SetScene_Kekka();
    // The first step runs directly inside onEnter(); the steps after it are reached through
    // waitFor() and its tick.
    Step = kekka::Step_SetUp;
    doNext();
}

void PlayKekka::onExit()
{
    GameManager* gm = GameManager::sharedGameManager();
    gm->StopBGM();
    gm->BgmPlayingFlg = false;
    eng::Layer::onExit();
}

// Step keeps its old value until the wait is over; only doNextTimer() moves NextStep into Step.
// Code that checks Step during the wait therefore still sees the step being left. Calling this
// again overwrites both the target and the remaining time.
void PlayKekka::waitFor(int next, float seconds)
{
    NextStep = next;
    StepWait = seconds;
    schedule([this](float dt) { doNextTimer(dt); }, kStepTick, 0.1f);
}

void PlayKekka::doNextTimer(float)
{
    StepWait -= 0.1f;
    // Waits are whole tenths of a second: half a tick absorbs the float error
    // of repeated subtraction, so a 2.0 s wait is 20 ticks, never 21.
    if (StepWait > 0.05f)
        return;
    // The tick is removed before doNext(), because the new step may schedule its own wait under
    // the same key. In the other order that new wait would be cancelled and the screen would stand
    // still.
    unschedule(kStepTick);
    Step = NextStep;
    doNext();
}

// Runs the actions of the current step and names the next one. Set-up, score and ranking move on
// by themselves, news stops until a tap, and review leads by timer to the last step, which again
// needs a tap. stepAfterScore() picks the step after the score from the play mode, so ranking is
// not part of every run.
void PlayKekka::doNext()
{
    GameManager* gm = GameManager::sharedGameManager();
    const int g = gm->Hyoka;
    switch (Step) {
    case kekka::Step_SetUp:
        initShow();
        gm->PlayBGM();
        waitFor(kekka::Step_Score, kekka::kSetUpWait);
        break;
    case kekka::Step_Score:
        ShowPunchAccuracy();
        // These reveals have keys of their own and run beside the step tick. The judgement and
        // chart times and the length of the whole step depend on the grade g, so they have to be
        // changed together.
        scheduleOnce([this](float dt) { ShowPunchSpeed(dt); }, "ShowPunchSpeed", kekka::kSpeedRowAt);
        scheduleOnce([this](float dt) { ShowStar(dt); }, "ShowStar", kekka::kStarsAt);
        scheduleOnce([this](float dt) { ShowHantei(dt); }, "ShowHantei", kekka::judgementAt(g));
        scheduleOnce([this](float dt) { ShowGraph(dt); }, "ShowGraph", kekka::chartAt(g));
        waitFor(kekka::stepAfterScore(gm->PlayMode), kekka::scoreWait(g));
        break;
    case kekka::Step_Ranking:
        HideGraph();
        ShowRecord();
        waitFor(kekka::Step_News, kekka::kRankingWait);
        break;
    case kekka::Step_News:
        // The stored lock state is part of the test. When no unlock is due, this step shows
        // nothing new and simply waits for the tap.
        if (kekka::hardUnlockDue(gm->PlayMode, g, gm->LoadLockInfo_HardMode(Mode_Challenge, gm->CrsNum))) {
            // Stored before the pictures come, so leaving during the news keeps it.
            gm->SaveLockInfo_HardMode(Mode_Challenge, gm->CrsNum, true);
            // Tells beginLeaving() that the unlock is already saved, so it does not check and save
            // again.
            HardOpenStored = true;
            HideGraph();
            Show_Info_HardModeOpen_Rival();
            scheduleOnce([this](float dt) { Show_Info_HardModeOpen_Fukidashi(dt); }, "Show_Info_HardModeOpen_Fukidashi",
                         kekka::kBalloonAt);
            scheduleOnce([this](float dt) { Show_Info_HardModeOpen_Info(dt); }, "Show_Info_HardModeOpen_Info",
                         kekka::kNewsInfoAt);
        }
        break; // waits for a tap
    case kekka::Step_Review:
        HideInfo();
        Hide(getChildByTag(Tag_Judgement));
        // The judgement fades out, while the stars and ranking lines vanish at once. Tags whose
        // nodes were not made in this mode may be in the list too.
        for (int tag : std::initializer_list<int>{Tag_StarCentre, Tag_StarLeft, Tag_StarRight, Tag_RankingCaption, Tag_RankingLine1,
                        Tag_RankingLine1 + 1, Tag_RankingLine1 + 2})
            removeChildByTag(tag);
        HideGraph();
        scheduleOnce([this](float dt) { ShowHanseiKai(dt); }, "ShowHanseiKai", kekka::kReviewAt);
        waitFor(kekka::Step_Leave, kekka::kReviewWait);
        break;
    default: break; // 60: waits for a tap
    }
}

void PlayKekka::initShow()
{
    GameManager* gm = GameManager::sharedGameManager();
    NativeCodeLauncher::trackView(("Runel PlayKekka_" + std::to_string(gm->PlayMode)).c_str());

    const kekka::Background bg = kekka::background(gm->PlayMode);
    eng::Sprite* back = eng::Sprite::create(bg.picture);
    coverWindow(back, WinSize);
    back->setOpacity(0);
    addChild(back, 10);
    // The picture stays invisible for 0.5 s, then fades to the opacity chosen for the mode, which
    // need not be 255.
    back->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::FadeTo::create(0.5f, bg.opacity)));

    MyMenuItem* quit = MyMenuItem::create("Mrk_BtnQuit.png", this, &PlayKekka::onExitButtonPressed);
    quit->setSeNo(SeNo_Exit);
    quit->setTag(Tag_QuitButton);
    eng::Menu* menu = eng::Menu::createWithItem(quit);
    const eng::Size qs = quit->getContentSize();
    // The button keeps clear of the left edge and of the banner strip at the top. With a button of
    // 100 by 100 and a banner of 50, its centre lies 75 from the left and 125 below the top.
    menu->setPosition(0.75f * qs.width, WinSize.height - BannerHeight - 0.75f * qs.height);
    addChild(menu, 50, Tag_QuitMenu);
}

// Removal is part of the action, so the node can still be found by its tag until the 0.2 s fade
// has ended.
void PlayKekka::Hide(eng::Node* node)
{
    if (!node)
        return;
    node->runAction(eng::Sequence::create(eng::FadeTo::create(0.2f, 0), eng::RemoveSelf::create()));
}

eng::Color3B PlayKekka::GetLabelCol() const
{
    return kekka::labelColour(GameManager::sharedGameManager()->PlayMode);
}

// A one-by-one listener gets the end of a touch only if it claimed the beginning, so this has to
// return true for taps to work.
bool PlayKekka::onTouchBegan(eng::Touch*, eng::Event*) { return true; }

void PlayKekka::onTouchEnded(eng::Touch*, eng::Event*)
{
    if (Leaving)
        return;
    // Taps count only in the two steps that wait for one; during the score, ranking and review
    // steps they are ignored. Since Step stays at news until the wait ends, another tap in that
    // time starts the wait afresh.
    if (Step == kekka::Step_News)
        waitFor(kekka::Step_Review, kekka::kTapWait);
    else if (Step == kekka::Step_Leave)
        leaveByTap();
}

// Both exits call this first and go on only if it returns true, so the route change, the unlock
// and the advertisement happen once even if a tap and the quit button come close together.
bool PlayKekka::beginLeaving()
{
    if (Leaving)
        return false;
    Leaving = true;
    // No step runs during the fade: the screen is gone for the player.
    unschedule(kStepTick);
    GameManager* gm = GameManager::sharedGameManager();
    // A 3-star challenge play opens the hard variant even when the player
    // leaves before the news would have said so.
    if (!HardOpenStored &&
        kekka::hardUnlockDue(gm->PlayMode, gm->Hyoka, gm->LoadLockInfo_HardMode(Mode_Challenge, gm->CrsNum))) {
        gm->SaveLockInfo_HardMode(Mode_Challenge, gm->CrsNum, true);
        HardOpenStored = true;
    }
    if (!adsOff(gm))
        gm->ShowInter();
    return true;
}

void PlayKekka::leaveByTap()
{
    if (!beginLeaving())
        return;
    // The tap has no menu item to make a sound, so it plays one here; the quit button was given
    // its own through setSeNo().
    sound("decision4.mp3");
    Routes::go(Route::Menu);
}

void PlayKekka::onExitButtonPressed(eng::Ref*)
{
    if (!beginLeaving())
        return;
    NativeCodeLauncher::trackView("Runel PlayKekkaExit");
    Routes::go(Route::Menu);
}

void PlayKekka::sound(const char* file)
{
    if (GameManager::sharedGameManager()->SoundStatus)
        eng::AudioEngine::play2d(file, false, 1.0f);
}

void PlayKekka::sndLabelTojo() { sound("decision16.mp3"); }
void PlayKekka::sndLabelOnaji() { sound("decision8.mp3"); }
void PlayKekka::sndLabelJosho() { sound("decision24.mp3"); }
void PlayKekka::sndLabelSagaru() { sound("decision27.mp3"); }
void PlayKekka::sndKidsYeah() { sound("kids_yeah.mp3"); }
void PlayKekka::sndKidsAh() { sound("kids_ah.mp3"); }
void PlayKekka::sndStar() { sound("tm2_metalhit000.mp3"); }
void PlayKekka::sndAppear() { sound("button25.mp3"); }
