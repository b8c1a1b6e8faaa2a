/*
 * Turns a play mode into a sprite sheet, a set of named animations and a first frame, then plays
 * those animations by name. The gesture methods go through anime(), which looks the name up in the
 * shared cache and runs the result under one fixed tag, so a new gesture can find and replace the
 * old one. The cache is keyed by name alone, so registrations are shared between sprites.
 * initWithImage() has to come before the first gesture, since an unregistered name only stops what
 * is running.
 */
#include "fighters/SecondSprite.hpp"

#include "core/GameManager.hpp"
#include "engine/base/InitAutoreleased.hpp"
#include "engine/platform/RandomSource.hpp"
#include "engine/render/Animate.hpp"
#include "engine/render/Animation.hpp"
#include "engine/render/AnimationCache.hpp"
#include "engine/render/SpriteFrameCache.hpp"

#include <initializer_list>
#include <new>
#include <vector>

namespace {
// Frame numbers become names in the order given, repeats included: {10008, 10006} gives
// "Mrk_second10008", then "Mrk_second10006".
void registerGesture(const char* name, std::initializer_list<int> frames, float delay, int loops)
{
    std::vector<std::string> names;
    for (int f : frames)
        names.push_back(SecondSprite::frameName(f));
    eng::AnimationCache::getInstance().addAnimation(eng::Animation::createWithFrameNames(names, delay, loops),
                                                    name);
}

// b, b+1, b+2, b+3, b, b+1, b+22, b+3 and the last frame.
void registerTalk(const char* name, int b, int last)
{
    registerGesture(name, {b, b + 1, b + 2, b + 3, b, b + 1, b + 22, b + 3, last}, 0.2f, 1);
}
} // namespace

SecondSprite* SecondSprite::create() { return eng::initAutoreleased(new (std::nothrow) SecondSprite()); }

SecondSprite::~SecondSprite()
{
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
}

void SecondSprite::onExit()
{
    eng::Sprite::onExit();
}

bool SecondSprite::init()
{
    return eng::Sprite::init();
}

std::string SecondSprite::sheetFor(int playMode)
{
    if (playMode == Mode_TimeAttack)
        return "Mrk_secondTimeAttack.plist";
    if (playMode == Mode_Dic)
        return "Mrk_secondDic.plist";
    return "Mrk_second1.plist"; // time-attack spelling included
}

std::string SecondSprite::frameName(int digits)
{
    return "Mrk_second" + std::to_string(digits);
}

SecondSprite* SecondSprite::initWithImage()
{
    // The mode is read once and decides sheet, gesture set and first frame together; a later
    // change of PlayMode does not reach this sprite.
    const int mode = GameManager::sharedGameManager()->PlayMode;
    // A missing sheet is logged by the frame store; the gestures then show nothing.
    (void)eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheetFor(mode));
    if (mode == Mode_Dic) {
        setAnime_Dic();
        (void)initWithSpriteFrameName(frameName(10000));
    } else {
        // Time attack comes here too: it has its own sheet but shares the talk set and the resting
        // frame 10004, which also closes "futu_hanasu".
        setAnime();
        (void)initWithSpriteFrameName(frameName(10004));
    }
    return this;
}

void SecondSprite::setAnime()
{
    registerTalk("futu_hanasu", 10000, 10004);
    registerTalk("geki_hanasu", 10005, 10009);
    registerTalk("yoroko_hanasu", 10010, 10013); // ends on 10013 twice: no 10014 exists
    registerTalk("zanen_hanasu", 10015, 10019);
}

void SecondSprite::setAnime_Dic()
{
    registerGesture("miteru", {10000}, 0.2f, 1);
    registerGesture("sagasu", {10001, 10002, 10003}, 0.1f, eng::Animation::kForever);
    registerGesture("hanasu", {10004, 10005, 10006, 10007, 10008}, 0.2f, 1);
    registerGesture("yokumiru", {10009, 10010, 10011, 10012, 10013}, 0.2f, 2);
    registerGesture("hoo", {10008, 10006}, 1.0f, 1);
    registerGesture("eee", {10008, 10005}, 2.0f, 1);
    registerGesture("hatsuon", {10005, 10006, 10008}, 0.2f, 1);
    registerGesture("hee", {10008, 10007}, 1.0f, 1);
    registerGesture("mumu", {10008, 10009}, 2.0f, 1);
}

void SecondSprite::anime(const char* name)
{
    // Stopping comes before the checks, so a null or unknown name still ends the running gesture.
    stopActionByTag(kActionGesture);
    if (!name)
        return;
    eng::Animation* a = eng::AnimationCache::getInstance().getAnimation(name);
    if (!a)
        return;
    eng::Animate* act = eng::Animate::create(a);
    act->setTag(kActionGesture);
    runAction(act);
}

void SecondSprite::rand_reaction_dic()
{
    static const char* const kReactions[] = {"hanasu", "yokumiru", "hoo", "eee", "hee", "mumu", "miteru"};
    // The divisor must equal the number of names in the table, or the index would skip entries or
    // run past the end. A draw of 16 gives index 2, "hoo".
    anime(kReactions[eng::RandomSource::draw() % 7u]);
}
