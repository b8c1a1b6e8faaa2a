// Result screen: the news that the hard variant of a challenge course has
// opened, and the clearing of the score reveal before the letter review.
#include "match/PlayKekka.hpp"

#include "core/GameManager.hpp"
#include "engine/action/EaseBackInOut.hpp"
#include "engine/action/MoveTo.hpp"
#include "engine/action/ScaleTo.hpp"
#include "engine/action/Spawn.hpp"
#include "engine/render/Sprite.hpp"
#include "match/PlayKekkaRules.hpp"

namespace {
kekka::ScreenLang lang() { return prematch::screenLangOf(GameManager::sharedGameManager()->GetLangType()); }
} // namespace

void PlayKekka::Show_Info_HardModeOpen_Rival()
{
    eng::Sprite* rival = eng::Sprite::create(kekka::newsRivalPicture(GameManager::sharedGameManager()->CrsNum));
    const eng::Size rs = rival->getContentSize();
    // The same x serves start and end, so the rival rises straight up, left of the middle. A
    // picture 200 wide stands 120 left of it, leaving room for the balloon.
    const float x = WinSize.width / 2 - 0.6f * rs.width;
    rival->setPosition(x, -rs.height);
    addChild(rival, 50, Tag_NewsRival);
    rival->runAction(eng::EaseBackInOut::create(eng::MoveTo::create(0.5f, {x, rs.height / 2})));
    sound("punch-swing1.mp3");
}

void PlayKekka::Show_Info_HardModeOpen_Fukidashi(float)
{
    eng::Node* rival = getChildByTag(Tag_NewsRival);
    // A tap may already have cleared the news (step 50): then nothing comes.
    if (!rival || Step != kekka::Step_News)
        return;
    eng::Sprite* balloon = eng::Sprite::create(kekka::newsBalloonPicture(lang()));
    const eng::Size bs = balloon->getContentSize();
    const eng::Vec2 r = rival->getPosition();
    // Starts tiny on the rival's position and behind it, at z order 40 against 50, so it seems to
    // come out of the figure.
    balloon->setPosition(r);
    balloon->setScale(0.1f);
    addChild(balloon, 40, Tag_NewsBalloon);
    // Measured from the rival's position, not from the window. A rival 200 wide and a balloon of
    // 300 by 100 give a target 160 to the right and 30 up.
    const eng::Vec2 to(r.x + rival->getContentSize().width / 2 + 0.2f * bs.width, r.y + 0.3f * bs.height);
    balloon->runAction(
        eng::Spawn::create(eng::ScaleTo::create(0.5f, 1.f), eng::EaseBackInOut::create(eng::MoveTo::create(0.5f, to))));
    sound("punch-high1.mp3");
}

void PlayKekka::Show_Info_HardModeOpen_Info(float)
{
    // The rival's node shows that the news was really started, and Step that it is still current;
    // both are needed because this call was scheduled earlier.
    if (!getChildByTag(Tag_NewsRival) || Step != kekka::Step_News)
        return;
    eng::Sprite* info = eng::Sprite::create(kekka::newsInfoPicture(lang()));
    info->setPosition(WinSize.width / 2, 0.75f * info->getContentSize().height);
    addChild(info, 50, Tag_NewsInfo);
    sound("decision5.mp3");
}

// Runs at the start of the review even if no news was shown, so the news nodes may be missing;
// Hide() accepts null for them.
void PlayKekka::HideInfo()
{
    for (int tag : {Tag_NewsRival, Tag_NewsBalloon, Tag_NewsInfo, Tag_AccuracyCaption, Tag_AccuracyArrow,
                    Tag_SpeedCaption, Tag_SpeedArrow})
        Hide(getChildByTag(tag));
    // These number labels go at once, without the 0.2 s fade given to the nodes above.
    for (int tag : {Tag_AccuracyValue, Tag_AccuracyPrevious, Tag_SpeedValue, Tag_SpeedPrevious})
        removeChildByTag(tag);
}
