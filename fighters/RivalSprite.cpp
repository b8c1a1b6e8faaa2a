/*
 * Assembles a boxer from part pictures and animates it through its fighting poses. Initialising
 * fixes the figure's number and kind, and these two choose the file names, the layout and the
 * punch animations used from then on. Pose methods swap textures on children found by tag, while
 * movement runs as actions on the whole figure. The idle bounce and the win hop share one action
 * tag, so a new pose can stop whichever is running. step() relies on OrgPos, so setOrgPos() has to
 * be called after the figure is placed and before fight() or step().
 */
#include "fighters/RivalSprite.hpp"

#include "core/GameManager.hpp"
#include "engine/action/CallFunc.hpp"
#include "engine/action/DelayTime.hpp"
#include "engine/action/JumpBy.hpp"
#include "engine/action/MoveTo.hpp"
#include "engine/action/RepeatForever.hpp"
#include "engine/action/ScaleTo.hpp"
#include "engine/action/Sequence.hpp"
#include "engine/base/InitAutoreleased.hpp"
#include "engine/director/Director.hpp"
#include "engine/platform/RandomSource.hpp"
#include "engine/render/Animate.hpp"
#include "engine/render/Animation.hpp"
#include "engine/render/AnimationCache.hpp"
#include "engine/render/TextureCache.hpp"
#include "fighters/GaugeSprite.hpp"

#include <cstdio>
#include <new>
#include <vector>

namespace {

// The parts that have punch frames; pants and feet keep their picture during a punch. punch()
// looks animations up by these same names, so a change here needs the same change there.
const char* const kPunchParts[] = {"leftHand", "rightHand", "body", "kao"};

std::string twoDigits(int n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

} // namespace

RivalSprite* RivalSprite::create() { return eng::initAutoreleased(new (std::nothrow) RivalSprite()); }

RivalSprite::~RivalSprite() = default;

// Reads the play mode at each call, unlike kind_, which stays as it was when the figure was built.
bool RivalSprite::isSparringMode()
{
    const int mode = GameManager::sharedGameManager()->PlayMode;
    return mode == Mode_Sparring || mode == Mode_SparringSpell;
}

bool RivalSprite::isHardMode()
{
    return GameManager::sharedGameManager()->PlayMode == Mode_ChallengeHard;
}

RivalSprite* RivalSprite::initWithDorvImage()
{
    // Set before initWithImage, which reads it to choose the number, the kind and the base
    // picture.
    IsDorv = true;
    return initWithImage(1);
}

RivalSprite* RivalSprite::initWithRivalImage(int course)
{
    IsDorv = false;
    return initWithImage(course);
}

RivalSprite* RivalSprite::initWithImage(int n)
{
    WinSize = eng::Director::getInstance().getVisibleSize();
    // Initialising drops the gauge, so setGauge has to come after it.
    Gauge.reset();
    if (IsDorv) {
        RivalNum = 1;
    } else {
        RivalNum = n;
        // Courses above 5 reuse the five rivals in turn: 7 gives 7 % 5 = 2, while 10 gives 0,
        // which becomes 5. Numbers up to 5 are used as they are.
        if (n > 5) {
            RivalNum = n % 5;
            if (RivalNum == 0)
                RivalNum = 5;
        }
    }
    // The kind follows the play mode at building time.
    const int mode = GameManager::sharedGameManager()->PlayMode;
    // The player's boxer is tested first, so it stays Hero in whatever mode is played.
    if (IsDorv)
        kind_ = Kind::Hero;
    else if (mode == Mode_Sparring || mode == Mode_SparringSpell)
        kind_ = Kind::Kirari;
    else if (mode == Mode_Street || mode == Mode_StreetSpell)
        kind_ = Kind::Street;
    else if (mode == Mode_ChallengeHard)
        kind_ = Kind::Hard;
    else
        kind_ = Kind::Rival;

    // A missing base picture leaves an empty (0 x 0) figure that still works.
    (void)initWithFile(IsDorv ? "Obj_Dorv_bodyNull1.png" : "Obj_Rival_bodyNull1.png");
    // Needs the base picture loaded, since the parts are placed by its content size, and kind_ and
    // RivalNum set, since they choose the part pictures.
    setBodyParts();
    DownCount = 0;
    State = BoxerState_Fight;
    return this;
}

// Joins prefix, part, suffix, figure number, "00" and a two-digit frame. Rival 3's body in frame 1
// is "Obj_Rival_body30001.png"; in street mode it is "Obj_Rival_bodyStreet30001.png". Hard mode
// changes the face alone, as in "Obj_Rival_kaoHard30005.png". The sparring partner has numbered
// faces, but its other parts use number 1.
std::string RivalSprite::partPicture(const std::string& partName, int frame) const
{
    std::string prefix = "Obj_Rival";
    std::string name = partName;
    std::string suffix;
    int number = RivalNum;
    switch (kind_) {
    case Kind::Hero:
        prefix = "Obj_Dorv";
        number = 1;
        break;
    case Kind::Kirari:
        prefix = "Obj_Kirari";
        if (partName != "kao")
            number = 1;
        break;
    case Kind::Street:
        suffix = "Street";
        break;
    case Kind::Hard:
        if (partName == "kao")
            name = "kaoHard";
        break;
    case Kind::Rival:
        break;
    }
    return prefix + "_" + name + suffix + std::to_string(number) + "00" + twoDigits(frame) + ".png";
}

std::string RivalSprite::animationFrame(const std::string& partName, int frame) const
{
    // The sparring partner punches with the face of picture 1.
    if (kind_ == Kind::Kirari && partName == "kao")
        return "Obj_Kirari_kao100" + twoDigits(frame) + ".png";
    return partPicture(partName, frame);
}

// The name holds no rival number, and Street, Hard and Rival share the key "rival". Two such
// figures therefore use the same cache names, although their frames come from different files.
std::string RivalSprite::punchAnimationName(bool left, const std::string& partName) const
{
    const char* key = kind_ == Kind::Hero ? "dorv" : kind_ == Kind::Kirari ? "kirari" : "rival";
    return std::string(key) + (left ? "_punchL_" : "_punchR_") + partName;
}

void RivalSprite::registerPunchAnimations()
{
    // The middle frame is listed twice to hold it: at 0.1 s a frame, 6, 7, 7, 8 shows frame 7 for
    // 0.2 s of a 0.4 s punch.
    static const int kLeft[] = {6, 7, 7, 8};
    static const int kRight[] = {9, 10, 10, 11};
    for (const char* p : kPunchParts) {
        for (bool left : {true, false}) {
            std::vector<std::string> names;
            for (int f : left ? kLeft : kRight)
                names.push_back(animationFrame(p, f));
            // With no animation made, nothing is registered; punch() then finds none under that
            // name and leaves the part still.
            eng::Animation* a = eng::Animation::createWithFrameNames(names, 0.1f, 1);
            if (a)
                eng::AnimationCache::getInstance().addAnimation(a, punchAnimationName(left, p));
        }
    }
}

void RivalSprite::setBodyParts()
{
    const float W = getContentSize().width;
    const float H = getContentSize().height;

    auto make = [this](const char* partName) { return eng::Sprite::create(partPicture(partName, 1)); };
    eng::Sprite* body = make("body");
    eng::Sprite* pants = make("pants");
    eng::Sprite* kao = make("kao");
    eng::Sprite* rightHand = make("rightHand");
    eng::Sprite* leftHand = make("leftHand");
    // The hero has no feet, so both pointers stay null. The hero layout must not touch them; the
    // other layouts use them unchecked.
    const bool hasFeet = kind_ != Kind::Hero;
    eng::Sprite* rightFoot = hasFeet ? make("rightFoot") : nullptr;
    eng::Sprite* leftFoot = hasFeet ? make("leftFoot") : nullptr;

    auto w = [](eng::Sprite* s) { return s->getContentSize().width; };
    auto h = [](eng::Sprite* s) { return s->getContentSize().height; };
    const float pantsH = h(pants);
    auto add = [this](eng::Sprite* s, int tag, float x, float y) {
        s->setPosition(x, y);
        addChild(s, kPartZ, tag);
    };
    auto addFoot = [&](eng::Sprite* s, int tag, float x, float y) {
        // Anchors the foot at its top centre, so the y given is where the foot begins and the
        // picture hangs down from there.
        s->setAnchorPoint(eng::Vec2(0.5f, 1.f));
        add(s, tag, x, y);
    };

    // The parts share one z, so the order of the add calls is the drawing order, back to front.
    // Moving a line changes which part covers which: the street layout adds the pants before the
    // body, while the other layouts add them after it.
    switch (kind_) {
    case Kind::Hero:
        add(rightHand, kTagRightHand, 0.4f * W, 0.5f * H + 0.12f * h(rightHand));
        add(body, kTagBody, 0.5f * W, 0.5f * H);
        add(pants, kTagPants, 0.5f * W + 0.1f * w(pants), 0.06f * h(pants));
        add(leftHand, kTagLeftHand, 0.f, 0.5f * H + 0.07f * h(leftHand));
        add(kao, kTagKao, 0.5f * W + 0.05f * w(kao), 0.5f * H + 0.5f * h(body) + 0.28f * h(kao));
        break;
    case Kind::Rival:
    case Kind::Hard:
        add(body, kTagBody, 0.5f * W, 0.5f * H);
        addFoot(rightFoot, kTagRightFoot, W - 0.8f * w(rightFoot), -0.5f * pantsH);
        addFoot(leftFoot, kTagLeftFoot, 0.8f * w(leftFoot), -0.5f * pantsH);
        add(pants, kTagPants, 0.5f * W, -0.3f * h(pants));
        // Anchored at the bottom centre, so 0.7 * H is the lower edge of the face, whatever the
        // height of its picture.
        kao->setAnchorPoint(eng::Vec2(0.5f, 0.f));
        add(kao, kTagKao, 0.425f * W, 0.7f * H);
        add(rightHand, kTagRightHand, W, H - 0.3f * h(rightHand));
        add(leftHand, kTagLeftHand, 0.15f * w(leftHand), H - 0.35f * h(leftHand));
        break;
    case Kind::Kirari:
        add(body, kTagBody, 0.45f * W, 0.45f * H);
        addFoot(rightFoot, kTagRightFoot, W - 0.8f * w(rightFoot), -0.5f * pantsH);
        addFoot(leftFoot, kTagLeftFoot, 0.55f * w(leftFoot), -0.6f * pantsH);
        add(pants, kTagPants, 0.405f * W, -0.3f * h(pants));
        add(kao, kTagKao, 0.5f * W, H + 0.2f * h(kao));
        add(rightHand, kTagRightHand, 0.94f * W, H - 0.27f * h(rightHand));
        add(leftHand, kTagLeftHand, 0.2f * w(leftHand), H - 0.2f * h(leftHand));
        break;
    case Kind::Street:
        addFoot(rightFoot, kTagRightFoot, W - 0.8f * w(rightFoot), -0.5f * pantsH);
        addFoot(leftFoot, kTagLeftFoot, 0.8f * w(leftFoot), -0.5f * pantsH);
        add(pants, kTagPants, 0.5f * W, -0.3f * h(pants));
        add(body, kTagBody, 0.5f * W, 0.5f * H);
        // The face height term is the figure's own, as the street layout has it.
        add(kao, kTagKao, 0.425f * W, H + 0.325f * H);
        add(rightHand, kTagRightHand, 1.1f * W, H - 0.28f * h(rightHand));
        add(leftHand, kTagLeftHand, 0.1f * w(leftHand), H - 0.28f * h(leftHand));
        break;
    }
    registerPunchAnimations();
}

void RivalSprite::setOrgPos()
{
    OrgPos = getPosition();
}

void RivalSprite::setGauge(GaugeSprite* g)
{
    if (g)
        Gauge = g;
}

eng::Sprite* RivalSprite::part(int tag) const
{
    return dynamic_cast<eng::Sprite*>(getChildByTag(tag));
}

void RivalSprite::showPicture(eng::Sprite* s, const std::string& file)
{
    if (!s)
        return;
    // Null (a missing file, logged once by the cache) shows nothing; the size stays.
    s->setTexture(eng::TextureCache::getInstance().addImage(file));
}

void RivalSprite::showPose(int tag, const std::string& partName, int frame)
{
    showPicture(part(tag), partPicture(partName, frame));
}

void RivalSprite::pop(eng::Node* n)
{
    if (!n)
        return;
    n->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.2f), eng::ScaleTo::create(0.1f, 0.9f),
                                       eng::ScaleTo::create(0.1f, 1.0f)));
}

void RivalSprite::runAfter(float delay, std::function<void()> fn, int tag)
{
    eng::Action* a = eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create(std::move(fn)));
    if (tag != -1)
        a->setTag(tag);
    runAction(a);
}

void RivalSprite::fight()
{
    // Must be set before step(), which starts no bounce in any other state.
    State = BoxerState_Fight;
    step();
    showPose(kTagKao, "kao", 1);
}

void RivalSprite::step()
{
    // A bounce may have been stopped in mid-air, so the figure first returns to its base position.
    // Without this, each restart would begin from the last offset and the boxer would drift.
    setPosition(OrgPos);
    stopActionByTag(kActionStep);
    if (State != BoxerState_Fight || isSparringMode())
        return;
    const float u = WinSize.width;
    // The second jump undoes the first one's shift, so each 0.8 s round ends where it began. On a
    // screen 1000 wide the figure goes by (-10, 10) and back, with jumps 30 high.
    auto* bounce = eng::RepeatForever::create(
        eng::Sequence::create(eng::JumpBy::create(0.4f, eng::Vec2(-0.01f * u, 0.01f * u), 0.03f * u, 1),
                              eng::JumpBy::create(0.4f, eng::Vec2(0.01f * u, -0.01f * u), 0.03f * u, 1)));
    bounce->setTag(kActionStep);
    runAction(bounce);
}

void RivalSprite::kamae()
{
    stopActionByTag(kActionStep);
    showPose(kTagKao, "kao", 1);
    showPose(kTagLeftHand, "leftHand", 1);
    showPose(kTagRightHand, "rightHand", 1);
    if (IsDorv) {
        showPose(kTagBody, "body", 1);
        // Gives the hero's parts the drawing order they were built in, undoing the one set by
        // win(), which brings the right hand to the front.
        const int order[][2] = {{kTagRightHand, 1}, {kTagBody, 2}, {kTagPants, 3}, {kTagLeftHand, 4}, {kTagKao, 5}};
        for (const auto& o : order)
            if (eng::Node* n = getChildByTag(o[0]))
                reorderChild(n, o[1]);
    }
}

void RivalSprite::guard()
{
    stopActionByTag(kActionStep);
    showPose(kTagKao, "kao", 5);
    showPose(kTagLeftHand, "leftHand", 5);
    showPose(kTagRightHand, "rightHand", 5);
    pop(getChildByTag(kTagRightHand));
    pop(getChildByTag(kTagLeftHand));
    const eng::Node* kao = getChildByTag(kTagKao);
    const float fh = kao ? kao->getContentSize().height : 0.f;
    // A hop on the spot: the shift is zero and the height is 5% of the face's, so 10 for a face
    // 200 high. Without a face the height is 0.
    runAction(eng::JumpBy::create(0.2f, eng::Vec2(0.f, 0.f), 0.05f * fh, 1));
}

void RivalSprite::punch()
{
    // The bounce has to end first, or it and the lunge below would both be moving the figure.
    stopActionByTag(kActionStep);
    // The lowest bit of the draw picks the side once for all four parts, so hands, face and body
    // play the same punch.
    const bool left = (eng::RandomSource::draw() & 1u) == 1u;
    const std::pair<int, const char*> parts[] = {
        {kTagLeftHand, "leftHand"}, {kTagRightHand, "rightHand"}, {kTagKao, "kao"}, {kTagBody, "body"}};
    for (const auto& [tag, partName] : parts) {
        eng::Node* n = getChildByTag(tag);
        eng::Animation* a = eng::AnimationCache::getInstance().getAnimation(punchAnimationName(left, partName));
        if (n && a)
            n->runAction(eng::Animate::create(a));
    }
    if (!IsDorv) {
        // The lunge goes out from the current position and back to it, not to OrgPos; if the
        // bounce was cut short, the offset remains until step() runs. With a 100 x 120 face at
        // (300, 400), the figure moves to (320, 376), waits 0.1 s and returns.
        const eng::Vec2 p = getPosition();
        const eng::Node* kao = getChildByTag(kTagKao);
        const eng::Size fs = kao ? kao->getContentSize() : eng::Size();
        runAction(eng::Sequence::create(
            eng::MoveTo::create(0.1f, eng::Vec2(p.x + 0.2f * fs.width, p.y - 0.2f * fs.height)),
            eng::DelayTime::create(0.1f), eng::MoveTo::create(0.1f, p)));
    }
}

void RivalSprite::kamae_yorokobi(float)
{
    if (!isSparringMode())
        return;
    // The face follows RivalNum, giving "Obj_Kirari_kao30002.png" for 3, while both hands use
    // number 1 as in partPicture.
    showPicture(part(kTagKao), "Obj_Kirari_kao" + std::to_string(RivalNum) + "0002.png");
    showPicture(part(kTagLeftHand), "Obj_Kirari_leftHand10001.png");
    showPicture(part(kTagRightHand), "Obj_Kirari_rightHand10001.png");
}

void RivalSprite::win()
{
    stopActionByTag(kActionStep);
    showPose(kTagKao, "kao", 12);
    showPose(kTagLeftHand, "leftHand", 12);
    showPose(kTagRightHand, "rightHand", 12);
    if (IsDorv) {
        showPose(kTagBody, "body", 12);
        showPose(kTagPants, "pants", 12);
        // Raises the right hand from the back of the hero to the front and puts the left hand at
        // the back; kamae() restores the order.
        const int order[][2] = {{kTagLeftHand, 1}, {kTagBody, 2}, {kTagPants, 3}, {kTagKao, 4}, {kTagRightHand, 5}};
        for (const auto& o : order)
            if (eng::Node* n = getChildByTag(o[0]))
                reorderChild(n, o[1]);
    }
    if (isSparringMode())
        return;
    const float u = WinSize.width;
    eng::Action* hop = eng::Sequence::create(eng::JumpBy::create(0.4f, eng::Vec2(0.f, 0.f), 0.06f * u, 1),
                                             eng::JumpBy::create(0.4f, eng::Vec2(0.f, 0.f), 0.03f * u, 1),
                                             eng::DelayTime::create(0.5f));
    // Shares the bounce's tag, so the next pose or step() also ends a hop still running. The hop
    // plays once and lasts 1.3 s, its final pause included.
    hop->setTag(kActionStep);
    runAction(hop);
}

// Has to match the frames used in win() and lose(): a picture added there must be added here too.
// The hero yields nine names, other figures six.
std::vector<std::string> RivalSprite::endPosePictures() const
{
    std::vector<std::string> out;
    for (const int frame : {12, 13}) { // win, lose
        for (const char* p : {"kao", "leftHand", "rightHand"})
            out.push_back(partPicture(p, frame));
        if (IsDorv) {
            // lose() leaves the hero's body picture alone, so the body is listed for the win frame
            // only.
            if (frame == 12)
                out.push_back(partPicture("body", frame));
            out.push_back(partPicture("pants", frame));
        }
    }
    return out;
}

void RivalSprite::lose()
{
    stopActionByTag(kActionStep);
    showPose(kTagKao, "kao", 13);
    showPose(kTagLeftHand, "leftHand", 13);
    showPose(kTagRightHand, "rightHand", 13);
    if (IsDorv)
        showPose(kTagPants, "pants", 13);
}
