/*
 * Builds the cat from four layered sprites and changes its look by swapping the frame of the cat
 * sprite alone. initWithImage() fixes RoboNum first, because sheet and frame names are made from
 * it. Still poses go through showPose(), while fight() plays a cached animation; both stop the
 * running animation before they start.
 */
#include "fighters/RoboNekoSprite.hpp"

#include "engine/action/Hide.hpp"
#include "engine/action/JumpTo.hpp"
#include "engine/action/Sequence.hpp"
#include "engine/base/InitAutoreleased.hpp"
#include "engine/render/Animate.hpp"
#include "engine/render/AnimationCache.hpp"
#include "fighters/SheetLoader.hpp"

#include <cstdio>
#include <new>

RoboNekoSprite* RoboNekoSprite::create() { return eng::initAutoreleased(new (std::nothrow) RoboNekoSprite()); }

// The pose is padded to two digits: robot 2 with pose 7 gives "RoboNeko20007".
std::string RoboNekoSprite::nekoFrame(int pose) const
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "RoboNeko%d00%02d", RoboNum, pose);
    return buf;
}

void RoboNekoSprite::ChkFrameCache(const std::string& frame)
{
    char sheet[48];
    std::snprintf(sheet, sizeof sheet, "RoboNeko%d.plist", RoboNum);
    SheetLoader::ensureFrame(sheet, frame);
}

RoboNekoSprite* RoboNekoSprite::initWithImage(int roboNum)
{
    RoboNum = roboNum >= 1 && roboNum <= 5 ? roboNum : 1;
    (void)initWithFile("Dummy64.png");
    setBodyParts();
    return this;
}

void RoboNekoSprite::setBodyParts()
{
    // One frame is asked for per sheet; the cover and milk frames below have no check of their own
    // and rely on this sheet.
    SheetLoader::ensureFrame("Neko.plist", "Neko_Sheet0000");
    ChkFrameCache(nekoFrame(0));

    auto add = [this](const std::string& frame, int tag, int z, float fy) {
        eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(frame);
        s->setPosition(0.2f * s->getContentSize().width, fy * s->getContentSize().height);
        addChild(s, z, tag);
    };
    // The z values put the cat (40) in front of the seat (30) and behind the cover and milk (50).
    add("Neko_Sheet0000", kTagSeat, 30, 0.4f);
    add(nekoFrame(0), kTagNeko, 40, 0.5f);
    add("Neko_Pit0000", kTagPit, 50, 0.2f);
    add("Neko_Milk0000", kTagMilk, 50, 0.4f);
}

void RoboNekoSprite::showPose(int pose)
{
    auto* neko = dynamic_cast<eng::Sprite*>(getChildByTag(kTagNeko));
    if (!neko)
        return;
    // An animation left running would overwrite the pose with its next frame.
    neko->stopActionByTag(kActionNeko);
    const std::string frame = nekoFrame(pose);
    ChkFrameCache(frame);
    neko->setSpriteFrame(frame);
}

void RoboNekoSprite::fight()
{
    neko_anime("RoboNeko_Slow");
}

void RoboNekoSprite::gaurd()
{
    showPose(1);
}

void RoboNekoSprite::damage()
{
    showPose(3);
}

void RoboNekoSprite::escape()
{
    showPose(7);
    eng::Node* neko = getChildByTag(kTagNeko);
    if (!neko)
        return;
    // The target is absolute: a 100 by 60 cat at (20, 30) lands at (-180, -30). It is then hidden,
    // not removed, so its tag still finds it.
    const eng::Vec2 p = neko->getPosition();
    const float w = neko->getContentSize().width;
    const float h = neko->getContentSize().height;
    neko->runAction(
        eng::Sequence::create(eng::JumpTo::create(0.5f, eng::Vec2(p.x - 2.f * w, p.y - h), h, 1), eng::Hide::create()));
}

void RoboNekoSprite::neko_anime(const char* name)
{
    eng::Node* neko = getChildByTag(kTagNeko);
    if (!neko)
        return;
    // This comes before the lookup, so a null or unregistered name still ends the old animation
    // and leaves the cat on its current frame.
    neko->stopActionByTag(kActionNeko);
    eng::Animation* a = name ? eng::AnimationCache::getInstance().getAnimation(name) : nullptr;
    if (!a)
        return;
    eng::Action* play = eng::Animate::create(a);
    play->setTag(kActionNeko);
    neko->runAction(play);
}
