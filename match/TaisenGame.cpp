// Life cycle, step machine and quitting of the battle.
#include "match/TaisenGame.hpp"

#include "core/Banner.hpp"
#include "core/GameManager.hpp"
#include "core/NativeCodeLauncher.hpp"
#include "core/Routes.hpp"
#include "engine/action/CallFunc.hpp"
#include "engine/action/DelayTime.hpp"
#include "engine/action/Sequence.hpp"
#include "engine/audio/AudioEngine.hpp"
#include "engine/base/InitAutoreleased.hpp"
#include "engine/base/Log.hpp"
#include "engine/director/Director.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/input/EventListenerTouchOneByOne.hpp"
#include "engine/input/Touch.hpp"
#include "engine/platform/Clock.hpp"
#include "engine/platform/Device.hpp"
#include "engine/render/AnimationCache.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/text/Label.hpp"
#include "fighters/GaugeSprite.hpp"
#include "fighters/MondaiSprite.hpp"
#include "fighters/PunchSprite.hpp"
#include "fighters/RivalSprite.hpp"
#include "fighters/RoboSprite.hpp"
#include "fighters/SandbagSprite.hpp"
#include "fighters/SecondSprite.hpp"
#include "match/TaisenRules.hpp"

#include <new>
#include <utility>

using namespace TaisenRules;

namespace {

// Timers are started and stopped by these strings, so a timer can be stopped alone only under the
// exact key it was started with; doNextTimer depends on this when it unschedules kStepTimer.
const char* const kStepTimer = "doNextTimer";
const char* const kRoundTimer = "roundTimer";
const char* const kKaifukuTimer = "KaifukuTimer";
const char* const kDownTimer = "chkDownTimer";
const char* const kSetMondai = "act_setMondai";
const char* const kRestartClock = "restartRoundTimer";

// The animations this scene registers; they go with it.
const char* const kOwnAnimations[] = {"ani_punchBG1", "ani_baku", "ani_biri", "Robo_Punch_Hidari",
                                      "Robo_Punch_Migi", "RoboNeko_Slow", "RoboNeko_Fast"};

GameManager* gm() { return GameManager::sharedGameManager(); }

} // namespace

// When the layer cannot be created the caller still gets a scene, but an empty one.
eng::Scene* TaisenGame::scene()
{
    eng::Scene* s = eng::Scene::create();
    if (TaisenGame* layer = TaisenGame::create())
        s->addChild(layer);
    return s;
}

TaisenGame* TaisenGame::create()
{
    return eng::initAutoreleased(new (std::nothrow) TaisenGame());
}

TaisenGame::~TaisenGame()
{
    // Only what this scene registered: the next screen, already built during
    // the fade, keeps its own animations.
    for (const char* name : kOwnAnimations)
        eng::AnimationCache::getInstance().removeAnimation(name);
    eng::Director::getInstance().purgeCachedData();
    eng::TextureCache::getInstance().removeAllTextures();
    eng::TextureCache::getInstance().removeUnusedTextures();
    removeAllChildrenWithCleanup(true);
}

bool TaisenGame::init()
{
    if (!eng::Layer::init())
        return false;
    GameManager* g = gm();
    winSize = eng::Director::getInstance().getWinSize();
    const bool pad = eng::Device::getTargetPlatform() == eng::TargetPlatform::IPad;
    BannerHeight = ::bannerHeight(winSize.width, pad);
    // This only picks the first step. The machine stands still until onEnter calls doNext, once
    // the layer is on the stage.
    Step = Step_SetUp;
    RoundClock = roundTimeTenths(g->GetRoundTime(), g->PlayMode);
    KeisokuTime = 0.0;
    CurrentMondai.reset();
    IsTrainingLogSaved = false;
    PlayDate.clear();
    PlayTimeSec = 0.f;
    SyutudaiCnt = 0;
    SeikaiCnt = 0;
    g->playInit();
    return true;
}

void TaisenGame::onEnter()
{
    eng::Layer::onEnter();
    GameManager* g = gm();
    NativeCodeLauncher::trackView("Runel TaisenGame");
    // The listener is made once, so entering the layer again does not register a second one that
    // would report the same touch twice.
    if (!TouchListener) {
        TouchListener = eng::EventListenerTouchOneByOne::create();
        // Claiming the touch at its start is what lets the matching end reach onTouchEnded, where
        // the class reacts.
        TouchListener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
        TouchListener->onTouchEnded = [this](eng::Touch* t, eng::Event*) { onTouchEnded(t); };
        eng::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(TouchListener.get(), this);
    }
    // This has to come before doNext below, which runs the set-up step in the same call;
    // quitCentreY, for one, takes the banner height off the top of the screen.
    if (g->KidsFlg || g->RewardAdFreeFlg)
        BannerHeight = 0.f;
    if (!g->KidsFlg)
        NativeCodeLauncher::startAdmob();
    g->SetScene_Taisen();
    doNext();
}

void TaisenGame::onExit()
{
    // With the question dropped, showPunch, hidePunch and PlayVoice_Mondai find null and do
    // nothing.
    CurrentMondai.reset();
    gm()->ResumeAdsOnExit();
    eng::Layer::onExit();
}

// --- step machine -------------------------------------------------------------

TaisenGame::Handler TaisenGame::handlerOf(int step)
{
    // The table is built on the first call and searched from the top. A step number without an
    // entry yields nullptr, and doNext then stops without starting a timer.
    static const std::pair<int, Handler> kTable[] = {
        {Step_SetUp, &TaisenGame::step10_SetUp},
        {Step_RoundStart, &TaisenGame::step20_RoundStart},
        {Step_NextQuestion, &TaisenGame::step30_NextQuestion},
        {Step_Live, &TaisenGame::step40_Live},
        {Step_HeroDown, &TaisenGame::step70_HeroDown},
        {Step_HeroTko, &TaisenGame::step80_HeroTko},
        {Step_OppDown, &TaisenGame::step90_OppDown},
        {Step_TimeOut, &TaisenGame::step100_TimeOut},
        {Step_NewSandbag, &TaisenGame::step105_NewSandbag},
        {Step_NextRobot, &TaisenGame::step108_NextRobot},
        {Step_Count1, &TaisenGame::step110_Count1},
        {Step_Count2, &TaisenGame::step120_Count2},
        {Step_Count3, &TaisenGame::step130_Count3},
        {Step_KnockOut, &TaisenGame::step140_KnockOut},
        {Step_OppTko, &TaisenGame::step150_OppTko},
        {Step_HeroUp, &TaisenGame::step160_HeroUp},
        {Step_OppUp, &TaisenGame::step170_OppUp},
        {Step_Lose, &TaisenGame::step180_Lose},
        {Step_Win, &TaisenGame::step190_Win},
        {Step_Clear, &TaisenGame::step200_Clear},
        {Step_GameOver, &TaisenGame::step210_GameOver},
        {Step_Leave, &TaisenGame::step220_Leave},
    };
    for (const auto& [s, h] : kTable)
        if (s == step)
            return h;
    return nullptr;
}

// Runs the handler of the current step, then lets the step timer count down the wait before the
// next one. The cycle is doNext, startStepTimer, doNextTimer until the wait is used up, then
// doNext again with Step set to NextStep.
void TaisenGame::doNext()
{
    if (Leaving)
        return;
    const Handler h = handlerOf(Step);
    if (!h)
        return;
    const int step = Step;
    const StepRow row = stepRow(step, gm()->PlayMode);
    // Stored before the handler runs so that the handler can overrule it: step100_TimeOut replaces
    // NextStep according to the round and the hits. Set afterwards, the row would undo that
    // choice.
    NextStep = row.next;
    StepWait = row.waitTenths;
    (this->*h)();
    // A handler that moved the machine itself (or left) has started what follows.
    if (Leaving || Step != step || row.waitTenths < 0)
        return;
    // A negative wait in the row never gets here, so such a step lasts until something else moves
    // the machine, for example moveTo.
    startStepTimer();
}

void TaisenGame::startStepTimer()
{
    if (Leaving)
        return;
    schedule([this](float dt) { doNextTimer(dt); }, kStepTimer, 0.1f);
}

void TaisenGame::doNextTimer(float)
{
    if (Leaving)
        return;
    // A wait of 5 falls to 0 on the fifth tick, about 0.5 s after the start. Waits of 0 and 1 both
    // end on the first tick, so a step change through the timer takes at least one tick.
    StepWait -= 1;
    if (StepWait > 0)
        return;
    // The timer is stopped before doNext, because doNext may start it again under the same key; in
    // the other order the fresh timer would be the one removed.
    unschedule(kStepTimer);
    Step = NextStep;
    doNext();
}

// Jumps to a step chosen by the caller. NextStep gets the same value because doNextTimer copies it
// into Step when the wait ends, and doNext then runs that step's handler. Step changes at once,
// which tells a doNext still on the call stack that its handler has moved the machine.
void TaisenGame::moveTo(int step, int waitTenths)
{
    Step = NextStep = step;
    StepWait = waitTenths;
    startStepTimer();
}

// Stops the timers and actions of the layer itself. Actions running on child nodes are not
// touched, so callbacks placed there must test Leaving on their own.
void TaisenGame::stopTimers()
{
    unscheduleAllCallbacks();
    stopAllActions();
    setPosition(0.f, 0.f); // a shake stopped half-way
}

// Leaving is tested twice: now, to refuse new calls, and again when the delay is over, for a call
// already waiting on a child node. Because the call is an action of `node`, stopping that node's
// actions cancels it too.
void TaisenGame::later(float delay, std::function<void()> fn, eng::Node* node)
{
    if (Leaving)
        return;
    eng::Node* on = node ? node : this;
    on->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([this, fn = std::move(fn)] {
                                            if (!Leaving)
                                                fn();
                                        })));
}

void TaisenGame::playSe(const std::string& file) const
{
    if (!file.empty() && gm()->SoundStatus)
        eng::AudioEngine::play2d(file, false, 1.0f);
}

void TaisenGame::leaveFor(Route route)
{
    // Set before anything else, so that whatever the lines below trigger can no longer start a
    // timer or a delayed call. There is no test for a second call here; abandon,
    // onExitButtonPressed and step220_Leave make it before calling.
    Leaving = true;
    stopTimers();
    GameManager* g = gm();
    g->StopBGM();
    g->BgmPlayingFlg = false;
    // A play mode without a menu to return to goes to the title screen instead.
    if (route == Route::Menu && returnMenu(g->PlayMode) == Menu::None)
        route = Route::Title;
    // Before the match has ended PlayCounted is still false, and uncountPlay changes nothing.
    if (route != Route::Result)
        uncountPlay(); // a quit does not count the play
    Routes::go(route);
}

// Callers must return right after this, since it does not end the step they are in. Called from a
// handler, it leaves Leaving set, so doNext starts no timer afterwards.
void TaisenGame::abandon(const std::string& why)
{
    if (Leaving)
        return;
    Broken = true;
    eng::Log::error("TaisenGame", why + "; back to the course menu");
    leaveFor(Route::Menu);
}

void TaisenGame::onExitButtonPressed(eng::Ref*)
{
    if (Leaving)
        return;
    NativeCodeLauncher::trackView("Runel TaisenGameExit");
    leaveFor(Route::Menu);
}

// --- steps of the round -----------------------------------------------------------

void TaisenGame::step10_SetUp()
{
    GameManager* g = gm();
    const int mode = g->PlayMode;
    if (!isPlayMode(mode)) {
        abandon("no battle for play mode " + std::to_string(mode));
        return;
    }
    const int courses = courseCount(mode, g->TrainingMenuCnt());
    // Courses count from 1: with 12 courses, 0 and 13 are both turned away. The test stands before
    // initShow, so a bad course builds no stage.
    if (g->CrsNum < 1 || g->CrsNum > courses) {
        abandon("course " + std::to_string(g->CrsNum) + " is out of range 1.." + std::to_string(courses) +
                " for play mode " + std::to_string(mode));
        return;
    }
    initShow();
    // Comes after initShow because it looks up the boxers by tag to list their end poses, and a
    // boxer not yet on the stage would be skipped.
    readEndAhead();
    if (isBoxing(mode))
        schedule([this](float dt) { KaifukuTimer(dt); }, kKaifukuTimer, 5.0f);
    g->SetLastPlay_Crs(g->CrsNum);
    PlayDate = g->TimeStampStr();
    PlayTimeSec = 0.f;
    // The end steps subtract this from the clock to get the playing time for the training log.
    PlayStartTime = eng::Clock::now();
    if (groupOf(mode) == Group::Training)
        ShowNorma();
}

void TaisenGame::step20_RoundStart()
{
    // Clears what the previous round left behind. In the first round there is no question yet, and
    // hidePunch returns at once.
    hideMondai();
    hidePunch();
    removeTarget();
    if (groupOf(gm()->PlayMode) == Group::Challenge)
        Update_RoundCnt();
    Set_Boxer();
    showRoundStart(3.0f);
}

void TaisenGame::step30_NextQuestion()
{
    GameManager* g = gm();
    // A counter that floored the hero just after the clear still knocks it down.
    if (isBoxing(g->PlayMode)) {
        // A hero whose State is already BoxerState_Down passes this test, so the same knock-down
        // is not started twice. When the path is taken, the return keeps the new question and the
        // clock from being scheduled.
        RivalSprite* h = hero();
        if (h && h->isDown() && h->State != BoxerState_Down) {
            heroKnockDownPath();
            return;
        }
        if (g->BgmStatus)
            eng::AudioEngine::play2d("ArenaCrowdCheer.mp3", false, 1.0f);
    }
    // The question comes after 0.5 s and the clock runs on at 2.0 s, so the 1.5 s in between cost
    // no round time. Both calls can outlast this step, which is why act_setMondai checks Step
    // itself.
    scheduleOnce([this](float dt) { act_setMondai(dt); }, kSetMondai, 0.5f);
    scheduleOnce([this](float dt) { restartRoundTimer(dt); }, kRestartClock, 2.0f);
}

// Empty, but its table entry is needed: without a handler doNext would return before reading the
// step's row.
void TaisenGame::step40_Live() {}

void TaisenGame::step105_NewSandbag() { show_NewSandBag(); }

void TaisenGame::step108_NextRobot()
{
    // The robot appears after 1.5 s, while the hero ends the winning pose after 1.0 s and so has
    // half a second to take its stance.
    later(1.5f, [this] { show_Robo(0.f); });
    if (RivalSprite* h = hero()) {
        h->win();
        // Runs as an action on the hero and looks it up again by tag, so no pointer is kept across
        // the delay.
        later(1.0f, [this] {
            if (RivalSprite* hh = hero()) {
                hh->kamae();
                hh->fight();
            }
        }, h);
    }
}

// --- nodes ------------------------------------------------------------------------------

RivalSprite* TaisenGame::hero() const { return dynamic_cast<RivalSprite*>(getChildByTag(Tag_Dorv)); }
// The lookups below go by the tag a node has now, so a node whose tag was cleared on its way out
// is not found. A missing node or one of another type gives null, which callers have to test.
RivalSprite* TaisenGame::opponent() const { return dynamic_cast<RivalSprite*>(getChildByTag(Tag_Rival)); }
// Robots share Tag_Rival with the boxers and only the cast tells them apart; readEndAhead uses
// this to leave a robot out when it collects end poses.
RoboSprite* TaisenGame::robo() const { return dynamic_cast<RoboSprite*>(getChildByTag(Tag_Rival)); }
SandbagSprite* TaisenGame::sandbag() const { return dynamic_cast<SandbagSprite*>(getChildByTag(Tag_Sandbag)); }
SecondSprite* TaisenGame::second() const { return dynamic_cast<SecondSprite*>(getChildByTag(Tag_Second)); }
MondaiSprite* TaisenGame::board() const { return dynamic_cast<MondaiSprite*>(getChildByTag(Tag_Mondai)); }
// Glove 2 has tag 304 and its glow 404. The two ranges lie 100 apart, so an index must stay below
// 100.
PunchSprite* TaisenGame::glove(int i) const { return dynamic_cast<PunchSprite*>(getChildByTag(Tag_Punch + i)); }
eng::Node* TaisenGame::glow(int i) const { return getChildByTag(Tag_PunchGlow + i); }
GaugeSprite* TaisenGame::heroGauge() const { return dynamic_cast<GaugeSprite*>(getChildByTag(Tag_DorvGauge)); }
GaugeSprite* TaisenGame::oppGauge() const { return dynamic_cast<GaugeSprite*>(getChildByTag(Tag_RivalGauge)); }
eng::Label* TaisenGame::clockLabel() const { return dynamic_cast<eng::Label*>(getChildByTag(Tag_Clock)); }
eng::Node* TaisenGame::roundBoard() const { return getChildByTag(Tag_RoundBoard); }
