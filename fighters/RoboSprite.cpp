/*
 * Builds a robot from separate sprites and takes it apart as it is hit. initWithImage() settles
 * the robot number, marks the six armour parts as present and has setBodyParts() place the
 * sprites, which are later found by tag. damage() shows the hit at once but schedules bakuhatsu(),
 * which picks the next part still marked in PartsFlg for throwOff() to fling away. Once
 * bakuhatsuAll() sets RoboState to down, kamae(), guard() and punch() return at once, so calls
 * queued earlier have no effect. The poses also drive the cat pilot, reached through getNeko().
 */
#include "fighters/RoboSprite.hpp"

#include "core/GameManager.hpp"
#include "engine/action/CallFunc.hpp"
#include "engine/action/DelayTime.hpp"
#include "engine/action/JumpBy.hpp"
#include "engine/action/JumpTo.hpp"
#include "engine/action/MoveTo.hpp"
#include "engine/action/RemoveSelf.hpp"
#include "engine/action/RotateTo.hpp"
#include "engine/action/ScaleTo.hpp"
#include "engine/action/Sequence.hpp"
#include "engine/action/Spawn.hpp"
#include "engine/action/TintTo.hpp"
#include "engine/audio/AudioEngine.hpp"
#include "engine/base/InitAutoreleased.hpp"
#include "engine/platform/RandomSource.hpp"
#include "engine/render/Animate.hpp"
#include "engine/render/AnimationCache.hpp"
#include "fighters/RoboNekoSprite.hpp"
#include "fighters/SheetLoader.hpp"

#include <cstdio>
#include <new>

namespace {

// The format must hold exactly one int conversion. Results longer than 63 characters are cut off.
std::string format(const char* fmt, int n)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, n);
    return buf;
}

// Tag of each armour part of PartsFlg (the helmet sits inside the head).
const int kArmourTag[6] = {RoboSprite::kTagKabuto,     RoboSprite::kTagKataMigi,   RoboSprite::kTagMuneMigi,
                           RoboSprite::kTagMuneHidari, RoboSprite::kTagKataHidari, RoboSprite::kTagHara};

// Parts lost in turn, by order.
const int kOrderL[6] = {RoboSprite::Parts_KataMigi,   RoboSprite::Parts_MuneMigi, RoboSprite::Parts_MuneHidari,
                        RoboSprite::Parts_Hara,       RoboSprite::Parts_KataHidari, RoboSprite::Parts_Kabuto};
// Mirror of kOrderL: shoulders and chest halves change places, belly and helmet keep theirs. All
// three tables list the six parts once, so any order can strip the robot bare.
const int kOrderR[6] = {RoboSprite::Parts_KataHidari, RoboSprite::Parts_MuneHidari, RoboSprite::Parts_MuneMigi,
                        RoboSprite::Parts_Hara,       RoboSprite::Parts_KataMigi,   RoboSprite::Parts_Kabuto};
const int kOrderU[6] = {RoboSprite::Parts_Kabuto,     RoboSprite::Parts_MuneMigi,   RoboSprite::Parts_MuneHidari,
                        RoboSprite::Parts_Hara,       RoboSprite::Parts_KataHidari, RoboSprite::Parts_KataMigi};

// Takes 0.3 s and ends at an absolute scale of 1.0, so repeated pops do not add up. A new action
// is built per call because a running action belongs to one node.
eng::FiniteTimeAction* popAction()
{
    return eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.2f), eng::ScaleTo::create(0.1f, 0.9f),
                                 eng::ScaleTo::create(0.1f, 1.0f));
}

} // namespace

RoboSprite* RoboSprite::create() { return eng::initAutoreleased(new (std::nothrow) RoboSprite()); }

void RoboSprite::ChkFrameCache(const std::string& sheet, const std::string& frame)
{
    SheetLoader::ensureFrame(sheet, frame);
}

RoboSprite* RoboSprite::initWithImage(int course)
{
    RoboNum = course;
    // Courses from 6 up reuse robots 1 to 5: course 7 gives 2, and course 10 leaves 0, which
    // becomes 5. RoboNum must be settled before setBodyParts(), which builds picture names from
    // it.
    if (course >= 6) {
        RoboNum = course % 5;
        if (RoboNum == 0)
            RoboNum = 5;
    }
    for (bool& f : PartsFlg)
        f = true;
    (void)initWithFile("Obj_Rival_bodyNull1.png");
    setBodyParts();
    RoboState = BoxerState_Fight;
    return this;
}

void RoboSprite::setBodyParts()
{
    // Sheets must be loaded before sprites are created by frame name. One frame stands for its
    // whole sheet here; the other parts' frames are not checked one by one.
    ChkFrameCache("Robo_Parts.plist", "Robo_Asi0000");
    ChkFrameCache("Robo_Ude.plist", "Robo_Ude_Migi0000");
    ChkFrameCache(format("Robo_Atama%d.plist", RoboNum), format("Robo_Atama%d0000", RoboNum));

    const float H = getContentSize().height;
    auto w = [](const eng::Node* n) { return n->getContentSize().width; };
    auto h = [](const eng::Node* n) { return n->getContentSize().height; };
    // The position is worked out by a callback because it may need the sprite's size, which is
    // known only after creation.
    auto add = [this](const std::string& frame, int tag, int z, float x, float y, auto&& place) {
        eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(frame);
        place(s, x, y);
        addChild(s, z, tag);
        return s;
    };
    // Positions of most parts depend on the part's own size.
    auto at = [&](float fx, float fy) {
        // Captures by copy, since the returned function is called after fx and fy have gone out of
        // scope. With fx 1.2, x 100 and a part 50 wide, the part lands at x 160.
        return [=](eng::Sprite* s, float x, float y) { s->setPosition(x + fx * w(s), y + fy * h(s)); };
    };

    // The legs are the anchor: the frame is placed from them, and shoulders, chest, cat and arms
    // from the frame. Moving the legs therefore shifts the whole figure.
    eng::Sprite* asi = add("Robo_Asi0000", kTagAsi, 30, 0.f, -0.4f * H, at(0.2f, 0.f));
    const eng::Vec2 legs = asi->getPosition();
    eng::Sprite* frame = add("Robo_Frame0000", kTagFrame, 30, legs.x, legs.y, at(0.f, 0.6f));
    const eng::Vec2 fp = frame->getPosition();

    RoboNekoSprite* neko = RoboNekoSprite::create();
    if (neko) {
        neko->initWithImage(RoboNum);
        neko->setPosition(fp.x + 0.5f * w(neko), fp.y - 0.9f * h(neko));
        // At z 40 the cat is in front of the frame (30) but behind the armour (50), so it comes
        // into view as armour is lost.
        addChild(neko, 40, kTagNeko);
    }

    add("Robo_Hara0000", kTagHara, 50, legs.x, legs.y, at(0.f, 0.65f));
    add("Robo_Kata_Migi0000", kTagKataMigi, 50, fp.x, fp.y, at(1.2f, 0.45f));
    add("Robo_Mune_Migi0000", kTagMuneMigi, 50, fp.x, fp.y, at(0.6f, 0.35f));
    add("Robo_Mune_Hidari0000", kTagMuneHidari, 50, fp.x, fp.y, at(-0.35f, 0.32f));
    add("Robo_Kata_Hidari0000", kTagKataHidari, 50, fp.x, fp.y, at(-1.2f, 0.22f));
    eng::Sprite* atama = add(format("Robo_Atama%d0000", RoboNum), kTagAtama, 50, legs.x,
                             fp.y + 0.5f * h(frame), at(-0.05f, 0.2f));
    // The head's x term is its own width, its y term its own height.
    eng::Sprite* kabuto = eng::Sprite::create(format("Robo_Kabuto000%d.png", RoboNum));
    // As a child of the head, the helmet is placed in the head's own coordinates and follows its
    // pops. It has to be looked up through the head, not through the robot.
    kabuto->setPosition(0.52f * w(atama), 0.65f * h(atama));
    atama->addChild(kabuto, 50, kTagKabuto);

    // The arms ignore their own size and hang from the frame: with a frame 200 wide they sit at
    // +82 and -10 from its x. Their z of 70 keeps them in front of the armour.
    auto plain = [](eng::Sprite* s, float x, float y) { s->setPosition(x, y); };
    add("Robo_Ude_Migi0000", kTagUdeMigi, 70, fp.x + 0.41f * w(frame), fp.y, plain);
    add("Robo_Ude_Hidari0000", kTagUdeHidari, 70, fp.x - 0.05f * w(frame), fp.y, plain);
}

RoboNekoSprite* RoboSprite::getNeko() const
{
    return dynamic_cast<RoboNekoSprite*>(getChildByTag(kTagNeko));
}

void RoboSprite::showAtama(int pose)
{
    auto* atama = dynamic_cast<eng::Sprite*>(getChildByTag(kTagAtama));
    if (!atama)
        return;
    // Two calls, because format() takes one number: robot 2 with pose 4 gives "Robo_Atama200" and
    // "04", joined to "Robo_Atama20004".
    const std::string frame = format("Robo_Atama%d00", RoboNum) + format("%02d", pose);
    ChkFrameCache(format("Robo_Atama%d.plist", RoboNum), frame);
    atama->setSpriteFrame(frame);
}

// A tag other than kTagUdeMigi selects the left arm's frames. Once the arms have been removed the
// lookup fails and the call does nothing.
void RoboSprite::showUde(int tag, int pose)
{
    auto* ude = dynamic_cast<eng::Sprite*>(getChildByTag(tag));
    if (!ude)
        return;
    const std::string frame = std::string(tag == kTagUdeMigi ? "Robo_Ude_Migi00" : "Robo_Ude_Hidari00") +
                              format("%02d", pose);
    ChkFrameCache("Robo_Ude.plist", frame);
    ude->setSpriteFrame(frame);
}

// A pose queued before the wreck (a counter, a stance after a hit) no longer
// applies once the robot is wrecked: its arms are gone by then.
void RoboSprite::kamae()
{
    if (isWrecked())
        return;
    showAtama(0);
    showUde(kTagUdeMigi, 0);
    showUde(kTagUdeHidari, 0);
    if (RoboNekoSprite* neko = getNeko())
        neko->fight();
}

void RoboSprite::guard()
{
    if (isWrecked())
        return;
    showAtama(4);
    for (int tag : {kTagUdeMigi, kTagUdeHidari}) {
        showUde(tag, 2);
        if (eng::Node* ude = getChildByTag(tag))
            ude->runAction(popAction());
    }
    const eng::Node* atama = getChildByTag(kTagAtama);
    const float ah = atama ? atama->getContentSize().height : 0.f;
    // A jump with no offset: the robot hops by 5% of the head's height and lands where it started.
    runAction(eng::JumpBy::create(0.2f, eng::Vec2(0.f, 0.f), 0.05f * ah, 1));
    if (RoboNekoSprite* neko = getNeko())
        neko->gaurd();
}

void RoboSprite::punch()
{
    if (isWrecked())
        return;
    // An even draw punches with the right arm, an odd one with the left.
    const bool right = (eng::RandomSource::draw() & 1u) == 0u;
    eng::Node* ude = getChildByTag(right ? kTagUdeMigi : kTagUdeHidari);
    eng::Animation* a = eng::AnimationCache::getInstance().getAnimation(right ? "Robo_Punch_Migi" : "Robo_Punch_Hidari");
    if (ude && a)
        ude->runAction(eng::Animate::create(a));
    showAtama(5);
    // The lunge returns to this absolute position, so it should be read while the robot is at
    // rest. In counterattack() the 0.6 s wait lets guard()'s 0.2 s hop finish first.
    const eng::Vec2 p = getPosition();
    const eng::Node* atama = getChildByTag(kTagAtama);
    const eng::Size as = atama ? atama->getContentSize() : eng::Size();
    runAction(eng::Sequence::create(eng::MoveTo::create(0.1f, eng::Vec2(p.x + 0.2f * as.width, p.y - 0.2f * as.height)),
                                    eng::DelayTime::create(0.1f), eng::MoveTo::create(0.1f, p)));
    if (RoboNekoSprite* neko = getNeko())
        neko->fight();
}

// With a delay of 0.5 s, guard() comes at 0.5, punch() at 1.1 and kamae() at 2.1. A wreck in
// between does not cancel the sequence; the three calls check for it themselves.
void RoboSprite::counterattack(float delay)
{
    runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([this] { guard(); }),
                                    eng::DelayTime::create(0.6f), eng::CallFunc::create([this] { punch(); }),
                                    eng::DelayTime::create(1.0f), eng::CallFunc::create([this] { kamae(); })));
}

void RoboSprite::damage(int, int side, float)
{
    // Side 1 gives head pose 1 and order L, side 2 pose 2 and order R, anything else pose 3 and
    // order U. The order is part of the schedule's key, so hits from different sides run their
    // explosions side by side.
    const int pose = side == 1 ? 1 : side == 2 ? 2 : 3;
    const char order = side == 1 ? 'L' : side == 2 ? 'R' : 'U';
    // Two explosions per hit; a second hit of the same order restarts them.
    schedule([this, order](float) { bakuhatsu(order); }, std::string("bakuhatsu") + order, 0.2f, 1, 0.5f);

    for (int tag : {kTagUdeMigi, kTagUdeHidari}) {
        showUde(tag, 1);
        if (eng::Node* ude = getChildByTag(tag))
            ude->runAction(popAction());
    }
    showAtama(pose);
    eng::Node* atama = getChildByTag(kTagAtama);
    if (atama)
        atama->runAction(popAction());

    // A wreck can still happen within this second; kamae() checks again when it is called.
    if (!isWrecked())
        runAfter(1.0f, [this] { kamae(); });

    if (RoboNekoSprite* neko = getNeko())
        neko->damage();
    const float ah = atama ? atama->getContentSize().height : 0.f;
    runAction(eng::JumpBy::create(0.3f, eng::Vec2(0.f, 0.f), 0.1f * ah, 1));

    std::vector<eng::Node*> flash;
    for (int tag : {kTagAtama, kTagKataMigi, kTagMuneMigi, kTagMuneHidari, kTagKataHidari, kTagHara, kTagAsi,
                    kTagFrame, kTagUdeMigi, kTagUdeHidari})
        if (eng::Node* n = getChildByTag(tag))
            flash.push_back(n);
    // The helmet is not a direct child of the robot, so the loop above cannot collect it.
    if (atama)
        if (eng::Node* kabuto = atama->getChildByTag(kTagKabuto))
            flash.push_back(kabuto);
    // The tint ends on plain white, which restores the normal colours after 0.3 s. Armour already
    // removed was not found and is skipped.
    for (eng::Node* n : flash)
        n->runAction(eng::Sequence::create(eng::TintTo::create(0.1f, 200, 0, 0), eng::DelayTime::create(0.1f),
                                           eng::TintTo::create(0.1f, 255, 255, 255)));
}

// Throws off one part per call, the first in the order still marked. For L with the right shoulder
// gone, that is the right chest; with all six gone, nothing happens.
void RoboSprite::bakuhatsu(char order)
{
    const int* parts = order == 'L' ? kOrderL : order == 'R' ? kOrderR : kOrderU;
    for (int i = 0; i < 6; ++i)
        if (PartsFlg[parts[i]]) {
            throwOff(parts[i]);
            return;
        }
}

void RoboSprite::throwOff(int armour)
{
    // Cleared before the node is looked up, so the next explosion moves on to another part, even
    // while this one is still flying or if its node is missing.
    PartsFlg[armour] = false;
    eng::Node* atama = getChildByTag(kTagAtama);
    eng::Node* p = armour == Parts_Kabuto ? (atama ? atama->getChildByTag(kTagKabuto) : nullptr)
                                          : getChildByTag(kArmourTag[armour]);
    if (!p)
        return;
    // The explosion is added to the robot, but the helmet's position is relative to the head, so
    // the head's position is used instead.
    const eng::Vec2 at = armour == Parts_Kabuto ? atama->getPosition() : p->getPosition();
    if (eng::Node* parent = p->getParent())
        parent->reorderChild(p, 80);
    p->setColor(eng::Color3B(51, 0, 0));
    const float w = p->getContentSize().width;
    const float h = p->getContentSize().height;
    const bool right = (eng::RandomSource::draw() & 1u) == 0u;
    // Three actions run together for 0.5 s, and this one removes the part at the end. Spin and
    // flight share a direction: a 40 by 30 part going right moves by (80, -30) with a jump height
    // of 60.
    p->runAction(eng::Sequence::create(eng::ScaleTo::create(0.5f, 3.0f), eng::RemoveSelf::create()));
    p->runAction(eng::RotateTo::create(0.5f, right ? 240.f : -240.f));
    p->runAction(eng::JumpBy::create(0.5f, eng::Vec2(right ? 2.f * w : -2.f * w, -h), 2.f * h, 1));
    showBakuha(at.x, at.y);
}

// Takes a point in the robot's coordinates. The picture removes itself after its animation, or
// straight away if none is registered, so explosions do not pile up as children.
void RoboSprite::showBakuha(float x, float y)
{
    ChkFrameCache("RoboBaku.plist", "Bakuhatsu0000");
    eng::Sprite* baku = eng::Sprite::createWithSpriteFrameName("Bakuhatsu0000");
    baku->setScale(2.0f);
    baku->setPosition(x, y);
    addChild(baku, 50);
    eng::Animation* a = eng::AnimationCache::getInstance().getAnimation("ani_baku");
    if (a)
        baku->runAction(eng::Sequence::create(eng::Animate::create(a), eng::RemoveSelf::create()));
    else
        baku->runAction(eng::RemoveSelf::create());

    const GameManager* gm = GameManager::sharedGameManager();
    if (gm->SoundStatus)
        eng::AudioEngine::play2d(gm->BgmStatus ? "explosion09.mp3" : "explosion09_low.mp3", false, 1.0f);
}

void RoboSprite::bakuhatsuAll()
{
    // In damage() a repeat of 1 makes two explosions; by the same count 5 makes six, one for each
    // armour part. The random order does not matter for that, since bakuhatsu() goes on to
    // whatever part is left.
    schedule(
        [this](float) {
            const unsigned r = eng::RandomSource::draw() % 3u;
            bakuhatsu(r == 0 ? 'U' : r == 1 ? 'L' : 'R');
        },
        "bakuhatsuAll", 0.1f, 5);
    // Disarms poses still queued from earlier hits or counters, which would otherwise bring back
    // the fighting stance during the wreck.
    RoboState = BoxerState_Down;

    ChkFrameCache("RoboBaku.plist", "Biribiri0000");
    eng::Sprite* biri = eng::Sprite::createWithSpriteFrameName("Biribiri0000");
    biri->setPosition(0.f, 0.f);
    addChild(biri, 50);
    eng::Animation* a = eng::AnimationCache::getInstance().getAnimation("ani_biri");
    if (a)
        biri->runAction(eng::Sequence::create(eng::Animate::create(a), eng::RemoveSelf::create()));
    else
        biri->runAction(eng::RemoveSelf::create());

    showAtama(7);
    if (RoboNekoSprite* neko = getNeko())
        neko->escape();

    for (int tag : {kTagUdeMigi, kTagUdeHidari}) {
        eng::Node* ude = getChildByTag(tag);
        if (!ude)
            continue;
        // Mirrors the two arms: for an arm 40 wide and 90 high, the right one flies by (80, -90)
        // and the left one by (-80, -90). Both are removed after 0.3 s.
        const float sign = tag == kTagUdeMigi ? 1.f : -1.f;
        const float w = ude->getContentSize().width;
        const float h = ude->getContentSize().height;
        ude->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::RotateTo::create(0.3f, 150.f * sign),
                               eng::JumpBy::create(0.3f, eng::Vec2(2.f * w * sign, -h), 2.f * h, 1)),
            eng::RemoveSelf::create()));
    }

    // Movement and spin both last 1.3 s, split at 0.5 s into a shudder on the spot and the flight
    // away; the shrinking starts with the flight. From (100, 50) with a size of 200 by 300, the
    // robot ends at (-50, 80).
    const eng::Vec2 p = getPosition();
    const float W = getContentSize().width;
    const float H = getContentSize().height;
    runAction(eng::Sequence::create(eng::JumpTo::create(0.5f, p, 0.1f * H, 1),
                                    eng::JumpTo::create(0.8f, eng::Vec2(p.x - 0.75f * W, p.y + 0.1f * H), 1.5f * H, 1)));
    runAction(eng::Sequence::create(eng::RotateTo::create(0.25f, 10.f), eng::RotateTo::create(0.25f, -10.f),
                                    eng::RotateTo::create(0.8f, 720.f)));
    runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::ScaleTo::create(0.7f, 0.2f)));
    // By 0.7 s the 0.3 s flash of a hit taken before the wreck has ended; a tint still running
    // would paint over the dark colour. The arms are usually gone by now, hence the null check.
    runAfter(0.7f, [this] {
        for (int tag : {kTagAtama, kTagKataMigi, kTagMuneMigi, kTagMuneHidari, kTagKataHidari, kTagHara, kTagAsi,
                        kTagFrame, kTagUdeMigi, kTagUdeHidari})
            if (eng::Node* n = getChildByTag(tag))
                n->setColor(eng::Color3B(50, 50, 50));
    });
}
