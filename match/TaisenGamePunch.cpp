// Touches, punches and the question clear.
#include "match/TaisenGame.hpp"

#include "core/GameManager.hpp"
#include "core/NativeCodeLauncher.hpp"
#include "engine/action/CallFunc.hpp"
#include "engine/action/DelayTime.hpp"
#include "engine/action/EaseInOut.hpp"
#include "engine/action/FadeOut.hpp"
#include "engine/action/FadeTo.hpp"
#include "engine/action/JumpBy.hpp"
#include "engine/action/JumpTo.hpp"
#include "engine/action/MoveBy.hpp"
#include "engine/action/MoveTo.hpp"
#include "engine/action/RemoveSelf.hpp"
#include "engine/action/RotateBy.hpp"
#include "engine/action/ScaleBy.hpp"
#include "engine/action/ScaleTo.hpp"
#include "engine/action/Sequence.hpp"
#include "engine/action/Spawn.hpp"
#include "engine/input/Touch.hpp"
#include "engine/platform/Clock.hpp"
#include "engine/platform/RandomSource.hpp"
#include "engine/text/Label.hpp"
#include "fighters/GaugeSprite.hpp"
#include "fighters/MondaiSprite.hpp"
#include "fighters/PunchSprite.hpp"
#include "fighters/RivalSprite.hpp"
#include "fighters/RoboSprite.hpp"
#include "fighters/SandbagSprite.hpp"
#include "fighters/SecondSprite.hpp"
#include "match/TaisenRules.hpp"

#include <cstdio>

using namespace TaisenRules;

namespace {

// Timers are stopped by name, so scheduling and unscheduling must use the same key.
const char* const kRoundTimer = "roundTimer";
const char* const kDownTimer = "chkDownTimer";

GameManager* gm() { return GameManager::sharedGameManager(); }

// Touch area centred on the node, at its current scale but without its rotation. A glove of 100 x
// 80 at (320, 200), squashed to 1.2 x 0.8, gives a box of 120 x 64 starting at (260, 168).
eng::Rect gloveBox(const eng::Node* n)
{
    const eng::Size s = n->getContentSize();
    const float w = s.width * n->getScaleX(), h = s.height * n->getScaleY();
    return eng::Rect(n->getPositionX() - w / 2, n->getPositionY() - h / 2, w, h);
}

// punch, 0.3 s, kamae, 0.02 s, fight (the boxer's and the robot's own meaning of each).
void punchMove(RivalSprite* b, void (RivalSprite::*first)(), bool fightAfter)
{
    // Callers pass hero() or opponent() directly, so a missing boxer is accepted here.
    if (!b)
        return;
    (b->*first)();
    // The raw pointer relies on the sequence running on b itself.
    eng::FiniteTimeAction* k = eng::CallFunc::create([b] { b->kamae(); });
    if (fightAfter)
        b->runAction(eng::Sequence::create(eng::DelayTime::create(0.3f), k, eng::DelayTime::create(0.02f),
                                           eng::CallFunc::create([b] { b->fight(); })));
    else
        b->runAction(eng::Sequence::create(eng::DelayTime::create(0.3f), k));
}

} // namespace

// Tests gloves first, then the opponent's area, then the second. The first match takes the touch,
// so overlapping areas cannot set off two reactions.
void TaisenGame::onTouchEnded(eng::Touch* touch)
{
    if (Leaving || !touch || Step != Step_Live)
        return;
    GameManager* g = gm();
    // shake and counter move this whole node, so the touch must be converted to its space to match
    // what is drawn.
    const eng::Vec2 p = convertToNodeSpace(touch->getLocation());
    const float W = winSize.width, H = winSize.height;

    // The gloves (none before the first deal).
    if (Mondai* q = CurrentMondai.get())
        for (int i = 0; i < q->getKaitoCnt(); ++i)
            if (PunchSprite* gl = glove(i); gl && gloveBox(gl).containsPoint(p)) {
                onPunch(i + 1);
                return;
            }

    // A free punch at the opponent: moves and sounds only.
    const float z = W * 230.f / 640.f;
    // For a 640 x 960 screen z is 230, so the area runs from x = 141 to 371 and from y = 269 to
    // 769.
    if (eng::Rect(0.4f * W - z / 2, 0.4f * H - z / 2, z, W * 500.f / 640.f).containsPoint(p)) {
        g->FreePunchCnt += 1;
        punchMove(hero(), &RivalSprite::punch, true);
        // In time attack the opponent stays in the kamae pose after guarding; elsewhere he goes on
        // to fight.
        if (RivalSprite* o = opponent())
            punchMove(o, &RivalSprite::guard, groupOf(g->PlayMode) != Group::TimeAttack);
        sndPunchSwing();
        sndPunchGuard();
        return;
    }

    // The corner second gives help.
    if (SecondSprite* s = second(); s && s->getBoundingBox().containsPoint(p)) {
        // The text takes at most 23 bytes even for the longest int, terminator included.
        char tag[48];
        std::snprintf(tag, sizeof tag, "Runel Help %d", g->PlayMode);
        NativeCodeLauncher::trackView(tag);
        s->runAction(eng::JumpBy::create(0.4f, eng::Vec2(0.f, 0.f), 0.2f * s->getContentSize().height, 1));
        s->yoroko_hanasu();
        // Between a clear and the next question there is no current board; the second still jumps
        // and speaks, but gives no help.
        if (MondaiSprite* b = board()) {
            switch (helpKind(g->PlayMode)) {
            case Help::Meaning: b->showImi(); break;
            case Help::Reading: b->showTangoYomi(0.f); break;
            case Help::None: break;
            }
            if (b->CurrentMondai)
                b->CurrentMondai->play_Voice();
            playSe("tm2_metalhit000.mp3");
        }
    }
}

// Fades the other gloves to 60, holds, and brings them back: 0.8 s in total after a right punch,
// 2.3 s after a wrong one. Only their look changes; the touch test does not consult it.
void TaisenGame::dimOtherGloves(PunchSprite* pressed, float hold)
{
    for (int i = 0; i < 4; ++i)
        if (PunchSprite* p = glove(i); p && p != pressed)
            p->runAction(eng::Sequence::create(eng::FadeTo::create(0.1f, 60), eng::DelayTime::create(hold),
                                               eng::FadeTo::create(0.2f, 255)));
}

// Runs two sequences side by side: one flies to the target and back, the other swaps the picture
// and squashes the glove. Both are timed by o, so the squash starts as the glove arrives.
void TaisenGame::flyGlove(PunchSprite* p, int index, const eng::Vec2& target, float o, float hold)
{
    // Back to its rest place, not to where it was: a second punch with the
    // same glove may come while it is still flying.
    const eng::Size gs = p->getContentSize();
    const GloveLayout lay = gloveLayout(index, winSize.width, winSize.height, gs.width, gs.height);
    // The layout's rest places are used for slots 0 to 3 only; a higher index returns to where the
    // glove is now.
    const eng::Vec2 home = index >= 0 && index < 4 ? eng::Vec2(lay.restX, lay.restY) : p->getPosition();
    p->runAction(eng::Sequence::create(eng::MoveTo::create(o, target), eng::DelayTime::create(hold),
                                       eng::EaseInOut::create(eng::MoveTo::create(o, home), 2.f)));
    p->setImage_move();
    p->runAction(eng::Sequence::create(eng::DelayTime::create(o), eng::CallFunc::create([p] { p->setImage_normal(); }),
                                       eng::ScaleTo::create(0.06f, 1.2f, 0.8f), eng::ScaleTo::create(0.05f, 1.f, 1.f)));
}

// Both moves have absolute goals, so the scene ends at the origin even if a shake starts while
// another is running.
void TaisenGame::shake()
{
    const float H = winSize.height;
    runAction(eng::Sequence::create(eng::MoveTo::create(0.1f, eng::Vec2(0.f, 0.01f * H)),
                                    eng::MoveTo::create(0.1f, eng::Vec2(0.f, 0.f))));
}

// Judges one punch by glove number, counted from 1. Right: damage, new letters and perhaps the
// clear. Wrong: a miss and the penalty the mode calls for. Most effects are delayed to fit the
// glove's flight, while counters and logs change at once.
void TaisenGame::onPunch(int n)
{
    if (Leaving || n < 1 || n > 6)
        return;
    GameManager* g = gm();
    const int mode = g->PlayMode;
    const Group group = groupOf(mode);
    PunchSprite* p = glove(n - 1);
    MondaiSprite* b = board();
    // After a clear the gloves stay for another second, but the board has given up its tag, so
    // further punches end here uncounted.
    if (!p || !b)
        return;

    punchMove(hero(), &RivalSprite::punch, true);
    p->play_voice();

    // Where the glove flies.
    const bool training = group == Group::Training;
    // Used as it is when there is no bag or opponent to aim at.
    eng::Vec2 target(0.4f * winSize.width, 0.4f * winSize.height);
    if (training) {
        if (SandbagSprite* bag = sandbag())
            target = bag->getPosition();
    } else if (RivalSprite* o = opponent()) {
        target = o->getPosition() + eng::Vec2(0.f, o->getContentSize().height / 2);
    }
    const float o = flightTime(n, training);
    const int side = punchSide(p->getPositionX(), winSize.width);

    // Logged before punchHit, which may move the board on to its next letter; the log must pair
    // the glove with the letter it was thrown at.
    g->KaitoPunchLog_Add(b->TargetMojiNum(), p->getMojiNum());
    const char* text = isSpell(mode) ? p->getMojiRunel()
                                     : (g->isYomiMoji_Kana() ? p->getMojiYomiKana() : p->getMojiYomiRoma());
    // A glove without text counts as a wrong punch, and the board is not asked.
    const bool right = text && b->punchHit(text);

    if (right) {
        // Runs after punchHit, so the new choices follow the board's target as it stands after the
        // hit.
        if (!training)
            ChgPunchMoji_All(0);
        p->setSeikai();
        dimOtherGloves(p, 0.5f);
        sndPunchSwing();
        sndPunchHit();
        later(0.5f, [this] { sndSeikai(); });
        flyGlove(p, n - 1, target, o, 0.1f);
        show_HitShogeki(2, target.x, target.y);
        // Power depends on the time since the deal or the last right punch. A wrong punch does not
        // restart this clock, so the time lost on it also counts against the next hit.
        const int w = punchPower(eng::Clock::now() - KeisokuTime);
        g->HitCnt += 1;
        shake();
        // Flight time plus the 0.1 s the glove rests on the target: a flight of 0.2 s lets the
        // damage show at 0.3 s.
        const float delay = o + 0.1f;
        if (eng::Label* hits = dynamic_cast<eng::Label*>(getChildByTag(Tag_HitCnt)); hits && isQuotaMode(mode))
            hits->setString(std::to_string(g->HitCnt));
        // Challenge, NoLimit and Training scale the power by mode; the other groups pass it on
        // unscaled. In time attack the robot takes the damage, not the opponent.
        switch (group) {
        case Group::Challenge: case Group::NoLimit:
            if (GaugeSprite* hg = heroGauge())
                hg->UpVol(2);
            if (RivalSprite* r = opponent())
                r->damage(powerForMode(w, mode), side, delay);
            break;
        case Group::Training:
            if (SandbagSprite* bag = sandbag())
                bag->damage(powerForMode(w, mode), side, delay);
            break;
        case Group::Sparring: case Group::Street:
            if (RivalSprite* r = opponent()) {
                r->damage(w, side, delay);
                // The opponent is looked up again when the delay is over, as the fighter may have
                // changed by then.
                later(0.3f, [this] { if (RivalSprite* rr = opponent()) rr->kamae_yorokobi(0.f); }, r);
            }
            break;
        case Group::TimeAttack:
            if (RoboSprite* r = robo())
                r->damage(w, side, delay);
            break;
        case Group::None: break;
        }
        // The answer is logged as right only when the whole question is done, whereas each wrong
        // punch is logged on its own. Returning here skips the timer restart, which the next
        // showPunch does.
        if (b->isClear()) {
            g->MondaiKaitoLog_Seikai();
            do_OnClear();
            return;
        }
        if (eng::Node* t = getChildByTag(Tag_Target))
            t->runAction(eng::Sequence::create(eng::ScaleTo::create(0.3f, 1.5f), eng::ScaleTo::create(0.3f, 0.9f),
                                               eng::ScaleTo::create(0.3f, 1.2f), eng::ScaleTo::create(0.3f, 1.0f)));
        // The label pulses for 1.2 s and its letter changes at 1.0 s, near the end of the pulse.
        later(1.0f, [this] { chgTarget(); });
        KeisokuTime = eng::Clock::now();
        return;
    }

    // A wrong punch.
    g->MisCnt += 1;
    g->MondaiKaitoLog_Machigai();
    IsNoMiss = false;
    dimOtherGloves(p, 2.0f);
    show_HitShogeki(1, target.x, target.y);
    flyGlove(p, n - 1, target, o, 0.2f);
    switch (wrongAnswer(mode)) {
    case WrongAnswer::Counter:
        counter(o);
        // Only boxing modes reward the opponent's gauge; the other counter modes just show the
        // blow.
        if (isBoxing(mode))
            if (GaugeSprite* og = oppGauge())
                og->UpVol(2);
        break;
    case WrongAnswer::Sounds:
        sndPunchSwing();
        sndPunchGuard();
        break;
    case WrongAnswer::Guard:
        // One miss was already added above, so only the rest is added here: if the mode charges 3
        // per wrong punch, this adds 2.
        g->MisCnt += missesPerWrong(mode) - 1;
        if (RivalSprite* r = opponent())
            punchMove(r, &RivalSprite::guard, true);
        sndPunchSwing();
        sndPunchGuard();
        break;
    case WrongAnswer::RoboCounter:
        g->MisCnt += missesPerWrong(mode) - 1;
        counter(o);
        // Each wrong punch has its own delayed penalty, so none is lost.
        later(o + 1.4f, [this] { addPenaltyTime(0.f); });
        break;
    }
}

// Plays the opponent's blow on several timelines. With o = 0.2 the hero takes damage at 1.1 s and
// the down check follows at 1.3 s; the sway of hero and scene starts at a fixed 0.8 s.
void TaisenGame::counter(float o)
{
    GameManager* g = gm();
    const int mode = g->PlayMode;
    const float v = o + 0.9f;
    if (RivalSprite* r = opponent())
        r->counterattack(o);
    if (RivalSprite* h = hero()) {
        // From its home, so that two counters in a row cannot walk it off.
        const eng::Vec2 at = h->OrgPos;
        const float hw = h->getContentSize().width;
        h->runAction(eng::Sequence::create(eng::DelayTime::create(0.8f),
                                           eng::MoveTo::create(0.1f, eng::Vec2(at.x + 0.2f * hw, at.y)),
                                           eng::MoveTo::create(0.1f, eng::Vec2(at.x - 0.1f * hw, at.y)),
                                           eng::MoveTo::create(0.1f, at)));
        // Time attack skips the down check; there a wrong punch costs time instead.
        const bool check = groupOf(mode) != Group::TimeAttack;
        later(v, [this, check] {
            if (RivalSprite* hh = hero())
                hh->counterDamage();
            if (check)
                later(0.2f, [this] { DorvDownChkTimer(); });
        }, h);
        show_HitShogeki(0, h->getPositionX() - 0.5f * hw, h->getPositionY() + 0.7f * h->getContentSize().height);
    }
    const eng::Vec2 s = getPosition();
    const float W = winSize.width;
    // The last move goes to the origin, not back to s, so a counter that begins in mid-shake
    // cannot leave the scene displaced.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.8f),
                                    eng::MoveTo::create(0.1f, eng::Vec2(s.x + 0.02f * W, s.y)),
                                    eng::MoveTo::create(0.1f, eng::Vec2(s.x - 0.01f * W, s.y)),
                                    eng::MoveTo::create(0.1f, eng::Vec2(0.f, 0.f))));
    sndPunchSwing();
    sndPunchGuard();
    // Nested delays add up: the hit sounds at 0.7 s and the wrong-answer sound at 1.7 s.
    later(0.7f, [this] {
        sndPunchHit();
        later(1.0f, [this] { sndFuseikai(); });
    });
}

void TaisenGame::addPenaltyTime(float)
{
    if (Leaving)
        return;
    // The board matters only for the label; without it the penalty is still added below. The label
    // text is fixed, so changing kPenaltyTenths means changing it as well.
    if (eng::Node* board = roundBoard()) {
        eng::Label* l = eng::Label::createWithTTF("+5.0", GameManager::GetTTFfontName(), 32.f);
        l->setColor(eng::Color3B::yellow());
        const float bh = board->getContentSize().height;
        l->setPosition(board->getPositionX(), board->getPositionY() + bh / 2);
        addChild(l, 60);
        // Fade and rise both end at 1.5 s, after which the label removes itself.
        l->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::FadeOut::create(0.5f)),
                               eng::MoveBy::create(1.5f, eng::Vec2(0.f, bh))),
            eng::RemoveSelf::create()));
    }
    RoundClock += kPenaltyTenths;
}

// The second is only parked beyond the right edge, not removed, so act_setMondai can bring the
// same one back.
void TaisenGame::secondSlideOut()
{
    if (SecondSprite* s = second())
        s->runAction(eng::Sequence::create(
            eng::DelayTime::create(1.0f),
            eng::MoveTo::create(0.5f, eng::Vec2(winSize.width + s->getContentSize().width, s->getPositionY()))));
}

void TaisenGame::sandbagFliesOff()
{
    SandbagSprite* bag = sandbag();
    if (!bag)
        return;
    playSe("bakuha.mp3");
    // The destroyed bag and its gauge give up their tags: the next bag comes before they are gone.
    bag->setTag(eng::Node::kInvalidTag);
    bag->down();
    const float W = winSize.width, H = winSize.height;
    const float bh = bag->getContentSize().height;
    // The bag needs 1.8 s to jump, wait and fade, then removes itself.
    bag->runAction(eng::Sequence::create(eng::JumpTo::create(0.4f, eng::Vec2(0.01f * W, 0.7f * H), 0.2f * bh, 1),
                                         eng::DelayTime::create(1.0f), eng::FadeOut::create(0.4f),
                                         eng::RemoveSelf::create()));
    const int k = int(eng::RandomSource::draw() % 10u);
    const bool positive = (eng::RandomSource::draw() & 1u) != 0;
    // k runs from 0 to 9, giving a turn of 5 to 50 degrees. A first draw of 17 makes k = 7 and the
    // angle 40; an even second draw turns it to -40.
    const float angle = float((k + 1) * 5) * (positive ? 1.f : -1.f);
    bag->runAction(eng::Spawn::create(eng::ScaleBy::create(0.4f, 0.5f), eng::RotateBy::create(0.4f, angle)));
    if (eng::Node* gauge = getChildByTag(Tag_DorvGauge)) {
        gauge->setTag(eng::Node::kInvalidTag);
        gauge->runAction(eng::Sequence::create(eng::FadeOut::create(0.5f), eng::RemoveSelf::create()));
    }
    // The delay equals the length of the jump, so the scene shakes as the bag lands.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.4f), eng::MoveTo::create(0.1f, eng::Vec2(0.f, 0.01f * H)),
                                    eng::MoveTo::create(0.1f, eng::Vec2(0.f, 0.f))));
}

void TaisenGame::roboExplodes()
{
    RoboSprite* r = robo();
    if (!r)
        return;
    // Without its tag the robot is no longer found as the current one while it blows up over the
    // next 2.2 s.
    r->setTag(eng::Node::kInvalidTag);
    r->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::CallFunc::create([r] { r->bakuhatsuAll(); }),
                                       eng::DelayTime::create(1.0f), eng::FadeOut::create(0.2f),
                                       eng::RemoveSelf::create()));
}

// Ends a question: stops the round clock, plays the clear display, counts the result and picks the
// next step by group. Called from onPunch after the last letter is hit.
void TaisenGame::do_OnClear()
{
    MondaiSprite* b = board();
    if (!b || Leaving)
        return;
    GameManager* g = gm();
    const int mode = g->PlayMode;
    const Group group = groupOf(mode);
    if (SecondSprite* s = second())
        s->yoroko_hanasu();
    // Stopped here so that the clear display does not cost round time.
    unschedule(kRoundTimer);

    // The clear display runs on this board, which gives up its tag to the next question's.
    b->setTag(Tag_ClearedMondai);
    // The display starts at once and the word is spoken after 1 s. The board leaves after a pause
    // set by the mode. Both later callbacks check Leaving, since the scene may be closing by then.
    b->runAction(eng::Sequence::create(
        eng::CallFunc::create([b] { b->showClear(); }), eng::DelayTime::create(1.0f),
        eng::CallFunc::create([this, b] {
            if (!Leaving && b->CurrentMondai)
                b->CurrentMondai->play_Voice();
        }),
        eng::DelayTime::create(clearBoardPause(mode)), eng::CallFunc::create([this, b] {
            if (!Leaving)
                hideBoard(b);
        })));

    removeTarget();
    // The delay lets the last glove finish its punch before the gloves are swept away.
    later(1.0f, [this] { hidePunch(); });
    // Raised before the switch, because stepAfterClear compares it with ClearNorma and must
    // include this question.
    g->ClearCnt += 1;
    if (IsNoMiss)
        SeikaiCnt += 1;

    // Defaults kept by Sparring and Street, and by a boxing opponent who is still standing.
    int next = Step_NextQuestion;
    int wait = 10;
    switch (group) {
    case Group::Challenge: case Group::NoLimit: {
        RivalSprite* o = opponent();
        if (o && o->isDown()) {
            // The fall comes before getDownCount() is read, and the down timer then ticks every
            // 0.1 s. The second stays in view, as only the other branch slides it out.
            o->down();
            DownedBoxer = Downed::Opponent;
            schedule([this](float dt) { chkDownTimer(dt); }, kDownTimer, 0.1f);
            next = stepAfterClear(mode, true, o->getDownCount(), g->ClearCnt, g->ClearNorma);
        } else {
            secondSlideOut();
        }
        break;
    }
    case Group::Training: {
        SandbagSprite* bag = sandbag();
        // A missing bag counts as not down, so the step is still chosen from the clear count.
        const bool down = bag && bag->isDown();
        if (down)
            sandbagFliesOff();
        next = stepAfterClear(mode, down, 0, g->ClearCnt, g->ClearNorma);
        break;
    }
    case Group::Sparring: case Group::Street:
        secondSlideOut();
        break;
    case Group::TimeAttack:
        secondSlideOut();
        roboExplodes();
        later(1.5f, [this] { show_UpdateDots(0.f); });
        next = stepAfterClear(mode, false, 0, g->ClearCnt, g->ClearNorma);
        // The last robot gets a longer wait before the time-out step takes over.
        if (next == Step_TimeOut)
            wait = 20;
        break;
    case Group::None: break;
    }
    moveTo(next, wait);
}
