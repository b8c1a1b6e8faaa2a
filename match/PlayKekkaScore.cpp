// Result screen: the statistics rows, the stars, the judgement and the
// time-attack ranking.
#include "match/PlayKekka.hpp"

#include "core/GameManager.hpp"
#include "engine/action/CallFunc.hpp"
#include "engine/action/DelayTime.hpp"
#include "engine/action/EaseBackInOut.hpp"
#include "engine/action/FadeTo.hpp"
#include "engine/action/JumpTo.hpp"
#include "engine/action/MoveTo.hpp"
#include "engine/action/RotateTo.hpp"
#include "engine/action/ScaleTo.hpp"
#include "engine/action/Sequence.hpp"
#include "engine/action/Show.hpp"
#include "engine/action/Spawn.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "match/PlayKekkaRules.hpp"

namespace {
kekka::ScreenLang lang() { return prematch::screenLangOf(GameManager::sharedGameManager()->GetLangType()); }

eng::Label* ttf(const std::string& text, float size)
{
    return eng::Label::createWithTTF(text, GameManager::GetTTFfontName(), size);
}
} // namespace

void PlayKekka::ShowPunchAccuracy() { showStatRow(true); }

void PlayKekka::ShowPunchSpeed(float) { showStatRow(false); }

// Builds one row from caption, value, unit, arrow and previous value, places all of them at their
// final spots, then moves them to their starting spots and runs the entrance. Both rows share this
// code and differ in data, tags and vertical anchor.
void PlayKekka::showStatRow(bool accuracy)
{
    GameManager* gm = GameManager::sharedGameManager();
    const kekka::Row row = accuracy ? kekka::Row::Accuracy : kekka::Row::Speed;
    const float current = accuracy ? gm->Kekka_CurrentAccuracy() : gm->Kekka_CurrentSpeed();
    const float previous = accuracy ? gm->Kekka_ZenkaiAccuracy() : gm->Kekka_ZenkaiSpeed();
    const bool hasPrevious = gm->Kekka_Zenkai_Ari();
    // First of five consecutive tags: base is the caption, +1 the value, +2 the arrow, +3 the
    // previous value and +4 the unit. The two bases must therefore lie at least five apart.
    const int base = accuracy ? Tag_AccuracyCaption : Tag_SpeedCaption;

    // y0 is the edge the row hangs from. The accuracy row hangs below the quit button, or below
    // the banner band if there is no button.
    float y0 = 0.f;
    if (accuracy) {
        eng::Node* menu = getChildByTag(Tag_QuitMenu);
        eng::Node* button = menu ? menu->getChildByTag(Tag_QuitButton) : nullptr;
        y0 = button ? menu->getPositionY() - button->getContentSize().height / 2 : WinSize.height - BannerHeight;
    } else {
        // The speed row hangs from the accuracy caption, so the accuracy row has to be added
        // first; otherwise a fixed height is used. Reading the caption while it still slides is
        // fine, since that movement changes only x.
        eng::Node* caption = getChildByTag(Tag_AccuracyCaption);
        y0 = caption ? caption->getPositionY() - caption->getContentSize().height / 2
                     : 0.8f * WinSize.height - BannerHeight;
    }

    eng::Sprite* caption = eng::Sprite::create(kekka::rowCaption(row, lang()));
    const eng::Size cs = caption->getContentSize();
    const eng::Vec2 capAt(0.55f * cs.width, y0 - (accuracy ? 1.0f : 1.2f) * cs.height);
    caption->setPosition(capAt);
    caption->setVisible(false);
    addChild(caption, 40, base);

    const kekka::Arrow dir = kekka::arrowFor(current, previous);
    eng::Sprite* arrow = eng::Sprite::create(kekka::arrowPicture(dir));
    const eng::Size as = arrow->getContentSize();
    // The right-hand side is laid out from the arrow leftwards, so the arrow's final place is
    // fixed before the value, unit and previous value.
    const eng::Vec2 arrowAt(WinSize.width - 0.6f * as.width, capAt.y);
    arrow->setPosition(arrowAt);
    arrow->setOpacity(0);
    addChild(arrow, 40, base + 2);

    eng::Label* value = eng::Label::createWithBMFont("Box_Score_Moji72.fnt", kekka::valueText(current));
    value->setOpacity(0);
    addChild(value, 50, base + 1);
    eng::Label* unit = ttf(kekka::rowUnit(row, lang()), kekka::rowUnitSize(row));
    unit->setOpacity(0);
    const eng::Size vs = value->getContentSize();
    const eng::Size us = unit->getContentSize();
    // The unit is a child of the value and is placed in the value's own coordinates, starting at
    // its right edge. It thus follows the jump without a movement of its own.
    unit->setPosition(vs.width + us.width / 2, us.height / 2);
    value->addChild(unit, 0, base + 4);
    // Leaves room for the unit between number and arrow. With the arrow's left edge at 500, a
    // number 100 wide and a unit 40 wide, the centre is 500 - 50 - 40 = 410: the number spans 360
    // to 460 and the unit 460 to 500.
    const eng::Vec2 valueAt(arrowAt.x - as.width / 2 - vs.width / 2 - us.width, capAt.y);

    eng::Label* prev = ttf(kekka::previousText(row, lang(), hasPrevious, previous), 30);
    prev->setOpacity(0);
    const eng::Size ps = prev->getContentSize();
    // Right-aligned to the arrow's left edge, the same edge at which the unit ends, and set below
    // the caption.
    prev->setPosition(arrowAt.x - as.width / 2 - ps.width / 2, capAt.y - cs.height / 2 - 0.6f * ps.height);
    addChild(prev, 50, base + 3);

    // Caption slides in from the right, the previous value fades in, the
    // number jumps up into place, then the arrow comes.
    caption->setPosition(capAt.x + WinSize.width, capAt.y);
    caption->runAction(eng::Sequence::create(eng::Show::create(),
                                             eng::EaseBackInOut::create(eng::MoveTo::create(0.2f, capAt)),
                                             eng::CallFunc::create([this] { sndLabelTojo(); })));
    prev->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::FadeTo::create(0.2f, 255)));
    value->setPosition(valueAt.x, valueAt.y - vs.height);
    // Jump and fade run as two actions side by side on the same label. Both wait 1.5 s and last
    // 0.2 s, so their delays must be changed together; the sound follows at 1.7 s.
    value->runAction(eng::Sequence::create(eng::DelayTime::create(1.5f),
                                           eng::JumpTo::create(0.2f, valueAt, vs.height, 1)));
    value->runAction(eng::Sequence::create(eng::DelayTime::create(1.5f), eng::FadeTo::create(0.2f, 255),
                                           eng::CallFunc::create([this] { sndLabelTojo(); })));
    // The unit was made transparent separately, so it gets its own fade, timed like the number's.
    unit->runAction(eng::Sequence::create(eng::DelayTime::create(1.5f), eng::FadeTo::create(0.2f, 255)));

    // The starting side tells the direction: a rise comes from below, a fall from above and an
    // unchanged value from the left. The sound is the last part of the movement, so it plays on
    // arrival.
    eng::FiniteTimeAction* move = nullptr;
    if (dir == kekka::Arrow::Up) {
        arrow->setPosition(arrowAt.x, arrowAt.y - as.height);
        move = eng::Sequence::create(eng::EaseBackInOut::create(eng::MoveTo::create(0.4f, arrowAt)),
                                     eng::CallFunc::create([this] { sndLabelJosho(); }));
    } else if (dir == kekka::Arrow::Down) {
        arrow->setPosition(arrowAt.x, arrowAt.y + as.height);
        move = eng::Sequence::create(eng::EaseBackInOut::create(eng::MoveTo::create(0.4f, arrowAt)),
                                     eng::CallFunc::create([this] { sndLabelSagaru(); }));
    } else {
        arrow->setPosition(arrowAt.x - as.width, arrowAt.y);
        move = eng::Sequence::create(eng::EaseBackInOut::create(eng::MoveTo::create(0.5f, arrowAt)),
                                     eng::CallFunc::create([this] { sndLabelOnaji(); }));
    }
    // Fade and movement start together after 2.5 s. The arrow is opaque at 2.7 s but still moving;
    // it arrives at 2.9 s, or at 3.0 s when the value is unchanged.
    arrow->runAction(eng::Sequence::create(eng::DelayTime::create(2.5f),
                                           eng::Spawn::create(eng::FadeTo::create(0.2f, 255), move)));
}

// Hangs the stars below the speed caption, so the speed row should already be there; without it
// they hang from mid-screen.
void PlayKekka::ShowStar(float)
{
    const kekka::StarPlan plan = kekka::starPlan(GameManager::sharedGameManager()->Hyoka);
    // No stars also means no sound times, so leaving here avoids running an empty sequence below.
    if (plan.stars.empty())
        return;
    eng::Node* speedCaption = getChildByTag(Tag_SpeedCaption);
    const float y1 = speedCaption ? speedCaption->getPositionY() - speedCaption->getContentSize().height
                                  : WinSize.height / 2;
    for (const kekka::StarShow& s : plan.stars) {
        eng::Sprite* star = eng::Sprite::create("StartMrk.png");
        const eng::Size ss = star->getContentSize();
        // Slots -1, 0 and 1 put the centres 1.1 star widths apart, with slot 0 in the middle of
        // the screen.
        star->setPosition(WinSize.width / 2 + 1.1f * ss.width * static_cast<float>(s.slot), y1 - 0.6f * ss.height);
        // Each star starts invisible, three times its size and turned by -90 degrees, then reaches
        // its normal state in all three respects within plan.duration.
        star->setOpacity(0);
        star->setScale(3.f);
        star->setRotation(-90.f);
        addChild(star, 50, s.tag);
        star->runAction(eng::Sequence::create(
            eng::DelayTime::create(s.delay),
            eng::Spawn::create(eng::FadeTo::create(plan.duration, 255), eng::ScaleTo::create(plan.duration, 1.f),
                               eng::RotateTo::create(plan.duration, 0.f))));
    }
    std::vector<eng::FiniteTimeAction*> sounds;
    float at = 0.f;
    for (float t : plan.soundTimes) {
        // The plan gives times from the start of the reveal, while a sequence needs the wait since
        // its previous step. Times 0.2, 0.4, 0.6 become three waits of 0.2 s.
        sounds.push_back(eng::DelayTime::create(t - at));
        sounds.push_back(eng::CallFunc::create([this] { sndStar(); }));
        at = t;
    }
    // One sequence on the layer itself plays all the sounds, independent of the actions on the
    // stars.
    runAction(eng::Sequence::create(sounds));
}

// Places the verdict below the centre star, so it must run after ShowStar. A rating of 0 has no
// star and takes the fixed height instead.
void PlayKekka::ShowHantei(float)
{
    const int g = GameManager::sharedGameManager()->Hyoka;
    eng::Node* centre = getChildByTag(Tag_StarCentre);
    const float y2 = centre ? centre->getPositionY() - centre->getContentSize().height : 0.35f * WinSize.height;
    eng::Sprite* pic = eng::Sprite::create(kekka::judgementPicture(lang(), g));
    pic->setPosition(WinSize.width / 2, y2);
    pic->setOpacity(0);
    addChild(pic, 50, Tag_Judgement);
    // Without a star the picture just fades in, with sounds at 0.3 s and 1.3 s. The return keeps
    // it from also getting the stamp effect below.
    if (g <= 0) {
        pic->runAction(eng::Sequence::create(eng::FadeTo::create(0.3f, 255),
                                             eng::CallFunc::create([this] { sndLabelTojo(); }),
                                             eng::DelayTime::create(1.0f),
                                             eng::CallFunc::create([this] { sndKidsAh(); })));
        return;
    }
    // Starts at four times the size and tilted, and lands upright at 1.5 times the size in 0.3 s.
    // The sounds hang on the rotation, so they come at 0.3 s and 1.3 s here too.
    pic->setScale(4.f);
    pic->setRotation(-30.f);
    pic->runAction(eng::Spawn::create(
        eng::FadeTo::create(0.3f, 255), eng::ScaleTo::create(0.3f, 1.5f),
        eng::Sequence::create(eng::RotateTo::create(0.3f, 0.f), eng::CallFunc::create([this] { sndLabelTojo(); }),
                              eng::DelayTime::create(1.0f), eng::CallFunc::create([this] { sndKidsYeah(); }))));
}

// Stacks a caption and three rows below the verdict picture, or from a fixed height when that
// picture is absent.
void PlayKekka::ShowRecord()
{
    GameManager* gm = GameManager::sharedGameManager();
    eng::Node* judgement = getChildByTag(Tag_Judgement);
    const float y3 = judgement ? judgement->getPositionY() - judgement->getContentSize().height / 2
                               : 0.2f * WinSize.height;
    eng::Label* caption = ttf("~RANKING~", 24);
    caption->setColor(GetLabelCol());
    caption->setOpacity(0);
    caption->setPosition(WinSize.width / 2, y3 - 2 * caption->getContentSize().height);
    addChild(caption, 50, Tag_RankingCaption);
    caption->runAction(eng::Sequence::create(eng::DelayTime::create(0.2f), eng::FadeTo::create(0.5f, 255)));

    // Rows are spaced by the height of a normal line: spaced by its own, the
    // larger line of a new record would run into the line below it.
    const float rowH = ttf(kekka::rankingLine(lang(), 1, 0.f), 40.f)->getContentSize().height;
    for (int v = 1; v <= 3; ++v) {
        // A NewRecordRank outside 1 to 3 matches no row, so nothing is highlighted.
        const bool fresh = gm->NewRecordRank == v;
        eng::Label* line = ttf(kekka::rankingLine(lang(), v, gm->LoadTimeAttackRecord(v)), fresh ? 48.f : 40.f);
        line->setColor(fresh ? eng::Color3B::yellow() : GetLabelCol());
        line->setOpacity(0);
        // Measured from the caption rather than the row above: rows 1, 2 and 3 lie 1.1, 2.2 and
        // 3.3 line heights below it.
        line->setPosition(WinSize.width / 2, caption->getPositionY() - 1.1f * rowH * static_cast<float>(v));
        addChild(line, 50, Tag_RankingLine1 + v - 1);
        // Rows start at 0.5, 1.0 and 1.5 s and fade for 0.5 s, so each is fully visible just as
        // the next begins, and the last at 2.0 s.
        line->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f * static_cast<float>(v)),
                                              eng::CallFunc::create([this] { sndAppear(); }),
                                              eng::FadeTo::create(0.5f, 255)));
    }
}
