// Round clock, rounds, the recovery tick, knock-downs and the count.
#include "match/TaisenGame.hpp"

#include "core/GameManager.hpp"
#include "engine/action/FadeTo.hpp"
#include "engine/platform/RandomSource.hpp"
#include "engine/text/Label.hpp"
#include "fighters/GaugeSprite.hpp"
#include "fighters/RivalSprite.hpp"
#include "fighters/SecondSprite.hpp"
#include "match/TaisenRules.hpp"

#include <cstdio>

using namespace TaisenRules;

namespace {
// The step timer is started by startStepTimer in TaisenGame.cpp and only stopped here, when a time
// out or a stand-up cuts a wait short.
const char* const kStepTimer = "doNextTimer";
const char* const kRoundTimer = "roundTimer";
const char* const kDownTimer = "chkDownTimer";
GameManager* gm() { return GameManager::sharedGameManager(); }
} // namespace

void TaisenGame::roundTimer(float)
{
    if (Leaving)
        return;
    GameManager* g = gm();
    const int mode = g->PlayMode;
    // RoundClock stays in whole tenths, so the comparison with zero below is exact and needs no
    // rounding margin.
    RoundClock = tickClock(RoundClock, mode);
    if (eng::Label* l = clockLabel())
        l->setString(clockText(RoundClock));
    // Modes that count up have no time out; the clock just runs on.
    if (countsUp(mode) || RoundClock > 0)
        return;
    g->StopBGM();
    g->BgmPlayingFlg = false;
    unschedule(kRoundTimer);
    // A knock-out being announced goes on; its own next step follows.
    if (Step == Step_HeroTko || Step == Step_KnockOut || Step == Step_OppTko)
        return;
    // The old wait is stopped first, or its next tick would move the machine again. doNext is
    // called directly instead of moveTo, so the time-out step runs within this tick.
    unschedule(kStepTimer);
    Step = NextStep = Step_TimeOut;
    doNext();
}

void TaisenGame::restartRoundTimer(float)
{
    // Only for the question now coming or live: a restart left pending from
    // step 30 must not start the clock again after a time out (a second time
    // out of the round) or during a knock-down.
    if (Leaving || (Step != Step_NextQuestion && Step != Step_Live))
        return;
    // Stopping before starting keeps a single clock timer and begins a fresh 0.1 s interval.
    // RoundClock is untouched, so the round goes on from the time it had.
    unschedule(kRoundTimer);
    schedule([this](float dt) { roundTimer(dt); }, kRoundTimer, 0.1f);
}

// Puts the full round time back but does not start the clock; restartRoundTimer does that once a
// question is coming.
void TaisenGame::startGong()
{
    if (Leaving)
        return;
    sndGong();
    RoundClock = roundTimeTenths(gm()->GetRoundTime(), gm()->PlayMode);
}

// Each boxer on his feet regains one point per tick. Ticks outside Step_Live are lost, not saved
// up: 20 s of unbroken live play give about 4 points, and a count or a banner gives none.
void TaisenGame::KaifukuTimer(float)
{
    if (Leaving || Step != Step_Live)
        return;
    if (RivalSprite* h = hero(); h && !h->isDown())
        if (GaugeSprite* gauge = heroGauge())
            gauge->UpVol(1);
    if (RivalSprite* o = opponent(); o && !o->isDown())
        if (GaugeSprite* gauge = oppGauge())
            gauge->UpVol(1);
}

// Covers a hero who goes down while a question is live; step30_NextQuestion makes the matching
// check between questions. Both lead into heroKnockDownPath.
void TaisenGame::DorvDownChkTimer()
{
    if (Leaving || Step != Step_Live || !isBoxing(gm()->PlayMode))
        return;
    RivalSprite* h = hero();
    if (!h || !h->isDown())
        return;
    heroKnockDownPath();
}

void TaisenGame::heroKnockDownPath()
{
    RivalSprite* h = hero();
    if (!h)
        return;
    if (SecondSprite* s = second())
        s->zanen_hanasu();
    h->down();
    DownedBoxer = Downed::Hero;
    // The rules choose from the mode and the hero's down count, read after down() has run.
    const int next = stepAfterHeroDown(gm()->PlayMode, h->getDownCount());
    // Only a knock-down with a count can end in standing up, so only then does the check start; it
    // looks every 0.1 s.
    if (next == Step_HeroDown)
        schedule([this](float dt) { chkDownTimer(dt); }, kDownTimer, 0.1f);
    // Two ticks, 0.2 s, pass before the chosen step's handler runs and stops the round clock. The
    // clock can reach zero in that gap, which is why roundTimer lets a pending Step_HeroTko go on.
    moveTo(next, 2);
}

void TaisenGame::chkDownTimer(float)
{
    if (Leaving)
        return;
    // Outside these steps the timer stays scheduled but does nothing.
    const bool counting = Step == Step_HeroDown || Step == Step_OppDown || Step == Step_Count1 ||
                          Step == Step_Count2 || Step == Step_Count3 || NextStep == Step_KnockOut;
    if (!counting)
        return;
    // Only the boxer on the floor in this count can stand up from it.
    int next = 0;
    if (RivalSprite* o = opponent(); DownedBoxer == Downed::Opponent && o && o->isStanding())
        next = Step_OppUp;
    else if (RivalSprite* h = hero(); DownedBoxer == Downed::Hero && h && h->isStanding())
        next = Step_HeroUp;
    // Zero means the counted boxer is still down, so the count goes on by its own step timer.
    if (!next)
        return;
    // Both timers stop before the move, so the rest of the count is dropped: a boxer who stands
    // during Step_Count2 goes to his stand-up step one tick later and Step_Count3 does not come.
    unschedule(kDownTimer);
    unschedule(kStepTimer);
    DownedBoxer = Downed::None;
    moveTo(next, 1);
}

void TaisenGame::Update_RoundCnt()
{
    RoundCnt += 1;
    if (eng::Label* l = dynamic_cast<eng::Label*>(getChildByTag(Tag_RoundNum))) {
        l->setString(std::to_string(RoundCnt));
        // Fades in only from fully transparent; on later rounds a visible number simply changes.
        if (l->getOpacity() == 0)
            l->runAction(eng::FadeTo::create(0.5f, 255));
    }
}

void TaisenGame::Set_Boxer()
{
    const int mode = gm()->PlayMode;
    const Group group = groupOf(mode);
    RivalSprite* h = hero();
    RivalSprite* o = opponent();
    // Gauge top-ups between rounds belong to Challenge alone, and their size depends on the round
    // number.
    if (group == Group::Challenge) {
        if (GaugeSprite* gauge = heroGauge())
            gauge->UpVol(heroTopUp(RoundCnt));
        if (GaugeSprite* gauge = oppGauge())
            gauge->UpVol(opponentTopUp(RoundCnt, mode));
    }
    if (group == Group::Challenge || group == Group::Sparring || group == Group::Street) {
        if (h)
            h->corner();
        if (o)
            o->corner();
    }
    if (group == Group::Challenge || group == Group::NoLimit || group == Group::Sparring || group == Group::Street) {
        // The opponent starts to fight 0.1 s before the hero. NoLimit shares these delays although
        // it skips corner() above. In the remaining groups only the hero is started, after 4.6 s.
        if (o)
            later(5.5f, [this] { if (RivalSprite* b = opponent()) b->fight(); }, o);
        if (h)
            later(5.6f, [this] { if (RivalSprite* b = hero()) b->fight(); }, h);
    } else if (h) {
        later(4.6f, [this] { if (RivalSprite* b = hero()) b->fight(); }, h);
    }
}

// --- the knock-down steps --------------------------------------------------------

void TaisenGame::downStep(RivalSprite* boxer)
{
    // The clock stands still during the count. Banner and clearing happen even when the boxer is
    // missing; only the recovery needs him.
    unschedule(kRoundTimer);
    hidePunch();
    hideMondai();
    showMoji(Banner_Down);
    removeTarget();
    if (!boxer)
        return;
    GaugeSprite* gauge = boxer->getGauge();
    // A boxer without a gauge counts as having full stamina. The rate and a random draw together
    // give the delay, after which chkDownTimer can find him standing.
    const float s = gauge ? gauge->GetStaminaRate() : 1.f;
    boxer->recoverAfter(standUpDelay(s, eng::RandomSource::draw()));
}

void TaisenGame::step70_HeroDown() { downStep(hero()); }

void TaisenGame::step90_OppDown() { downStep(opponent()); }

void TaisenGame::step80_HeroTko()
{
    // Clears the ring as downStep does but schedules no recovery, since a TKO has no count to
    // beat.
    unschedule(kRoundTimer);
    hidePunch();
    hideMondai();
    removeTarget();
    showMoji_TKO();
    playSe("gong3.mp3");
}

void TaisenGame::step110_Count1() { showMoji_Count(1); }
void TaisenGame::step120_Count2() { showMoji_Count(2); }
void TaisenGame::step130_Count3() { showMoji_Count(3); }

void TaisenGame::step140_KnockOut()
{
    if (SecondSprite* s = second())
        s->yoroko_hanasu();
    showMoji_KO();
    playSe("gong3.mp3");
    // The pending stand-up delay is action 301 too, so a boxer counted out
    // stays down even when its delay had not run out yet.
    RivalSprite* o = opponent();
    RivalSprite* h = hero();
    if (o)
        o->StopStanding();
    if (h)
        h->StopStanding();
    // With nobody marked as counted, a stand-up check that is still scheduled can no longer pull
    // the match out of the knock-out.
    DownedBoxer = Downed::None;
    // Replaces the next step doNext took from the table, while the table's wait stays. A missing
    // boxer counts as not down.
    NextStep = stepAfterKnockOut(o && o->isDown(), h && h->isDown());
}

void TaisenGame::step150_OppTko()
{
    unschedule(kRoundTimer);
    if (SecondSprite* s = second())
        s->yoroko_hanasu();
    showMoji_TKO();
    playSe("gong3.mp3");
}

// The step's own wait starts at once and runs beside this 1 s delay; the banner does not hold the
// machine back.
void TaisenGame::step160_HeroUp() { later(1.0f, [this] { showMoji_Fight(); }); }

void TaisenGame::step170_OppUp() { later(1.0f, [this] { showMoji_Fight(); }); }
