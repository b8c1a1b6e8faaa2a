// Hits, counters, knock-down and getting up of a boxer.
#include "fighters/RivalSprite.hpp"

#include "core/GameManager.hpp"
#include "engine/action/CallFunc.hpp"
#include "engine/action/DelayTime.hpp"
#include "engine/action/JumpBy.hpp"
#include "engine/action/RotateTo.hpp"
#include "engine/action/Sequence.hpp"
#include "engine/action/Spawn.hpp"
#include "engine/audio/AudioEngine.hpp"
#include "engine/platform/RandomSource.hpp"
#include "fighters/GaugeSprite.hpp"
#include "fighters/HitRecoil.hpp"

namespace {

// Parts that down() hides and stand() shows again; one list keeps the two in step. The body is
// left out because it carries the whole-figure picture while the boxer lies down.
const int kHiddenWhenDown[] = {RivalSprite::kTagKao,   RivalSprite::kTagLeftHand,  RivalSprite::kTagRightHand,
                               RivalSprite::kTagPants, RivalSprite::kTagRightFoot, RivalSprite::kTagLeftFoot};

} // namespace

// Side 1 shows frame 2, side 2 frame 3 and any other value frame 4. The gauge is lowered before
// isDown() is asked, so the hit that brings the boxer down queues no return to fight(). The delay
// postpones just the knock-back, not the picture or the gauge loss.
void RivalSprite::damage(int power, int side, float delay)
{
    stopActionByTag(kActionStep);
    const int frame = side == 1 ? 2 : side == 2 ? 3 : 4;
    showPose(kTagKao, "kao", frame);
    if (isSparringMode()) {
        // Hand pictures are of picture 1 for every kind.
        showPose(kTagLeftHand, "leftHand", frame);
        showPose(kTagRightHand, "rightHand", frame);
        pop(getChildByTag(kTagLeftHand));
        pop(getChildByTag(kTagRightHand));
    }

    const eng::Node* kao = getChildByTag(kTagKao);
    const float fw = kao ? kao->getContentSize().width : 0.f;
    const float fh = kao ? kao->getContentSize().height : 0.f;
    if (!isSparringMode()) {
        // The push is a fifth of the face's size: with a face 100 wide, side 1 gives -20 and side
        // 2 gives +20 along x. Other hits push along y by a fifth of its height.
        const eng::Vec2 knock = side == 1 ? eng::Vec2(-0.2f * fw, 0.f)
                              : side == 2 ? eng::Vec2(0.2f * fw, 0.f)
                                          : eng::Vec2(0.f, 0.2f * fh);
        eng::Action* recoil =
            eng::Sequence::create(eng::DelayTime::create(delay), HitRecoil::create(knock, OrgPos, 0.1f * fh));
        recoil->setTag(kActionRecoil);
        runAction(recoil);
    } else {
        runAction(eng::JumpBy::create(0.2f, eng::Vec2(0.f, 0.f), 0.05f * fh, 1));
    }

    if (Gauge) {
        Gauge->DownStamina(1);
        Gauge->DownVol(power);
    }
    pop(getChildByTag(kTagKao));

    if (!Gauge || !Gauge->isDown())
        runAfter(1.f, [this] { fight(); });
    else
        stopActionByTag(kActionStep);
}

// The power runs from 7 to 11: a draw of 13 leaves 3, so 10 is taken. The early return keeps a
// boxer who is down from going back to fight() a second later.
void RivalSprite::counterDamage()
{
    stopActionByTag(kActionStep);
    showPose(kTagKao, "kao", IsDorv ? 2 : 4);
    if (Gauge) {
        Gauge->DownVol(7 + int(eng::RandomSource::draw() % 5u));
        Gauge->DownStamina(1);
        if (Gauge->isDown())
            return;
    }
    runAfter(1.f, [this] { fight(); });
}

void RivalSprite::counterattack(float delay)
{
    runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([this] { guard(); }),
                                    eng::DelayTime::create(0.6f), eng::CallFunc::create([this] { punch(); }),
                                    eng::DelayTime::create(1.0f), eng::CallFunc::create([this] { kamae(); }),
                                    eng::DelayTime::create(0.1f), eng::CallFunc::create([this] { fight(); })));
}

bool RivalSprite::isDown() const
{
    // Without a gauge only the state counts.
    return State == BoxerState_Down || (Gauge && Gauge->isDown());
}

void RivalSprite::down()
{
    // Must come before the sequence below, which it would otherwise cancel. It also drops counters
    // and recoils still to come, which would move a boxer lying on the floor.
    stopAllActions();
    State = BoxerState_Down;
    ++DownCount;
    for (int tag : kHiddenWhenDown)
        if (eng::Node* n = getChildByTag(tag))
            n->setVisible(false);
    // The falling picture comes with the hidden parts, in the same frame.
    anime_downChu();
    runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create([this] { anime_down(); })));
}

// The hero uses one picture for both falling and lying. A rival's name is put together from
// moment, mode and number: "Down" for number 3 in hard mode gives Obj_RivalDownHard3.png.
std::string RivalSprite::wholeFigurePicture(const char* moment) const
{
    // moment: "DownChu" falling, "Down" on the floor, "Recover" getting up.
    if (kind() == Kind::Hero)
        return std::string(moment) == "Recover" ? "Obj_DorvRecover1.png" : "Obj_DorvDown1.png";
    const std::string hard = isHardMode() ? "Hard" : "";
    return "Obj_Rival" + std::string(moment) + hard + std::to_string(RivalNum) + ".png";
}

void RivalSprite::anime_downChu()
{
    eng::Sprite* body = part(kTagBody);
    if (!body)
        return;
    showPicture(body, wholeFigurePicture("DownChu"));
    const float W = getContentSize().width;
    // Position and scale set here still hold in anime_down() and are undone by stand(). The hero's
    // height is read from the body after its picture change, the rival's from this sprite's own
    // size.
    if (kind() == Kind::Hero) {
        body->setPosition(0.5f * W, 0.45f * body->getContentSize().height);
        body->setScale(1.75f, 0.91f);
    } else {
        body->setPosition(0.5f * W, -0.7f * getContentSize().height);
        body->setScale(2.06f, 2.16f);
    }
}

void RivalSprite::anime_down()
{
    eng::Sprite* body = part(kTagBody);
    if (!body)
        return;
    showPicture(body, wholeFigurePicture("Down"));
    body->runAction(eng::JumpBy::create(0.2f, eng::Vec2(0.f, 0.f), 0.1f * body->getContentSize().height, 2));
}

void RivalSprite::recover()
{
    // Without a gauge there is no stamina to run out.
    if (Gauge && !Gauge->isRecover())
        return;
    showPicture(part(kTagBody), wholeFigurePicture("Recover"));
    // Waits 1.0 to 2.6 s in steps of 0.4: a draw of 7 leaves 2, so 1.8 s. The tag lets
    // StopStanding() cancel the rise.
    const float wait = 1.0f + 0.4f * float(eng::RandomSource::draw() % 5u);
    runAfter(wait, [this] { stand(); }, kActionStandUp);
}

void RivalSprite::recoverAfter(float delay)
{
    runAfter(delay, [this] { recover(); }, kActionStandUp);
}

void RivalSprite::stand()
{
    if (GameManager::sharedGameManager()->SoundStatus)
        eng::AudioEngine::play2d("heal02.mp3", false, 1.0f);
    if (Gauge)
        Gauge->recover();
    State = BoxerState_Standing;
    for (int tag : kHiddenWhenDown)
        if (eng::Node* n = getChildByTag(tag))
            n->setVisible(true);
    showPose(kTagKao, "kao", 1);
    showPose(kTagBody, "body", 1);
    // The body was not hidden but moved and stretched by anime_downChu(); without this reset the
    // upright pose would keep the fallen figure's place and scale.
    if (eng::Node* body = getChildByTag(kTagBody)) {
        body->setVisible(true);
        body->setScale(1.f);
        body->setPosition(0.5f * getContentSize().width, 0.5f * getContentSize().height);
    }
    runAction(eng::Spawn::create(
        eng::Sequence::create(eng::DelayTime::create(3.f), eng::CallFunc::create([this] { fight(); })),
        eng::RotateTo::create(3.f, 0.f)));
}

// Without a pending kActionStandUp action nothing changes. Otherwise the whole of down() runs
// again, so DownCount rises by one more and getting up needs a new call of recover() or
// recoverAfter().
void RivalSprite::StopStanding()
{
    if (!getActionByTag(kActionStandUp))
        return;
    stopActionByTag(kActionStandUp);
    if (State == BoxerState_Standing || State == BoxerState_Down)
        down();
}
