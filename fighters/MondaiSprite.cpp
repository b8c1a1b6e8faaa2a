/*
 * Shows a question as a row of letters with a marker on the one that is due, and checks punches
 * against it. initWithImage() fixes the mode and the board, setMondai() lays out letters, reading,
 * meaning and marker, and punchHit() then compares, animates, marks the place as right and moves
 * on. TargetIndex links these steps: it counts from 0, while the question's own lookups count from
 * 1, hence the many + 1. Child tags are built from the same index, so later steps find their
 * letter without stored pointers. showClear() reveals what was hidden and brings in the
 * illustration.
 */
#include "fighters/MondaiSprite.hpp"

#include "core/GameManager.hpp"
#include "core/Moji.hpp"
#include "core/PlayModes.hpp"
#include "engine/action/DelayTime.hpp"
#include "engine/action/EaseInOut.hpp"
#include "engine/action/FadeTo.hpp"
#include "engine/action/MoveTo.hpp"
#include "engine/action/RepeatForever.hpp"
#include "engine/action/ScaleTo.hpp"
#include "engine/action/Sequence.hpp"
#include "engine/action/Spawn.hpp"
#include "engine/action/TintTo.hpp"
#include "engine/base/InitAutoreleased.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/text/Label.hpp"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

bool isWordMode(int mode) { return PlayModes::isWordMode(mode); }

bool isSpellMode(int mode) { return PlayModes::isSpell(mode); }

bool isTimeAttack(int mode)
{
    return PlayModes::groupOf(mode) == PlayModes::Group::TimeAttack;
}

// Characters that stay visible in spelling modes.
bool isShownMark(const std::string& ch)
{
    return ch == "." || ch == "?" || ch == "," || ch == "!";
}

// Characters the marker jumps over.
bool isSkipped(const std::string& ch)
{
    // The full stop and the comma are not in this set: they stay visible in spelling modes, yet
    // the marker stops on them and they have to be punched.
    return ch == " " || ch == "?" || ch == "!";
}

const eng::Color3B kRed(255, 0, 0);
const eng::Color3B kBlack(0, 0, 0);
const eng::Color3B kClearColor(102, 255, 153);

eng::Label* makeLabel(const std::string& text, float size, const eng::Color3B& color)
{
    eng::Label* l = eng::Label::createWithTTF(text, GameManager::GetTTFfontName(), size);
    l->setColor(color);
    return l;
}

std::string formatPicture(const char* format, int n)
{
    char buf[64];
    // The number is padded to three digits, so 7 turns "Mrk_illustMondai10%03d.png" into
    // "Mrk_illustMondai10007.png". A longer result would be cut at 63 characters.
    std::snprintf(buf, sizeof buf, format, n);
    return buf;
}

} // namespace

MondaiSprite* MondaiSprite::create()
{
    return eng::initAutoreleased(new (std::nothrow) MondaiSprite());
}

MondaiSprite::~MondaiSprite()
{
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
}

void MondaiSprite::onExit()
{
    eng::Sprite::onExit();
}

bool MondaiSprite::init()
{
    if (!eng::Sprite::init())
        return false;
    TargetIndex = 0;
    return true;
}

std::string MondaiSprite::boardPicture(int mode)
{
    using PlayModes::Group;
    switch (PlayModes::groupOf(mode)) {
    case Group::Challenge: case Group::NoLimit: case Group::Sparring: return "Mrk_mondaiwaku1.png";
    case Group::Training: return "Mrk_mondaiwakuNull1.png";
    case Group::Street: return "Mrk_mondaiwakuStreet1.png";
    case Group::TimeAttack: return "Mrk_mondaiwakuTimeAttack1.png";
    case Group::None: break;
    }
    // An empty name tells initWithImage() to build a plain sprite without a picture.
    return "";
}

std::string MondaiSprite::illustFramePicture(int mode)
{
    using PlayModes::Group;
    switch (PlayModes::groupOf(mode)) {
    case Group::Challenge: case Group::NoLimit: case Group::Sparring: return "Mrk_mondaiwaku_illust1.png";
    case Group::Street: return "Mrk_mondaiwakuStreet_illust1.png";
    case Group::TimeAttack: return "Mrk_mondaiwakuTimeAttack_illust1.png";
    case Group::Training: case Group::None: break;
    }
    // An empty name makes AddWaku_illustMode() return before it creates a frame or hides the
    // board, and ShowIllust() then stops for lack of a frame.
    return "";
}

MondaiSprite* MondaiSprite::initWithImage(int mode)
{
    PlayMode = mode;
    const std::string picture = boardPicture(mode);
    if (picture.empty())
        eng::Sprite::init();
    else
        (void)initWithFile(picture); // a missing picture draws nothing
    // Children inherit this scale, while getContentSize() stays unscaled, so the layout in
    // setMondai() works in unscaled units.
    setScale(1.2f);
    return this;
}

// Lays out the question once. It neither resets TargetIndex nor removes earlier letters, so it
// counts on a board that holds no question yet. The question is stored before the checks below, so
// it stays set even when nothing gets drawn.
void MondaiSprite::setMondai(Mondai* q)
{
    if (!q)
        return;
    CurrentMondai = q;
    const int n = q->getMondaiMojiCnt();
    // The letters without the blanks. Only the condensing below uses k; the spacing uses n,
    // because blanks take up a place too.
    const int k = n - q->getMondaiKuhakuCnt();
    if (k < 1)
        return;

    // Long words are narrowed in X only, keeping their height: 7 to 9 letters to 0.8, 10 or 11 to
    // 0.6, 12 and more to 0.5.
    float s = 1.f;
    if (k >= 12)
        s = 0.5f;
    else if (k >= 10)
        s = 0.6f;
    else if (k >= 7)
        s = 0.8f;

    // This has to happen before W and H are read, since the letters are spread over the new width.
    // Blanks count here: 7 letters and 2 blanks make 9 and take the wide frame.
    if (PlayModes::groupOf(PlayMode) == PlayModes::Group::Street && n > 8)
        (void)initWithFile("Mrk_mondaiwakuStreet2.png"); // the wider street frame, with its size

    const bool word = isWordMode(PlayMode);
    const bool training = PlayMode == Mode_Training;
    // In other modes the board stays without letters and marker. punchHit() still advances, as it
    // checks each child before using it.
    if (!word && !training)
        return;

    const float W = getContentSize().width;
    const float H = getContentSize().height;
    float step = 0.f;
    float firstX = 0.f;
    if (word) {
        // n letters leave n + 1 equal gaps, margins included: a width of 600 and 5 letters give a
        // step of 100 and places at 100 to 500.
        step = W / static_cast<float>(n + 1);
        firstX = step;
    } else {
        // Created only to read its width; it is not added to the board. The row covers four such
        // widths around the middle: with F = 100, W = 600 and 3 letters, the step is 100 and the
        // letters stand at 200, 300 and 400.
        eng::Sprite* measure = eng::Sprite::create("Mrk_mondaiwaku_single1.png");
        const float F = measure->getContentSize().width;
        step = 4.f * F / static_cast<float>(n + 1);
        firstX = W / 2.f - 2.f * F + step;
    }

    const bool spell = isSpellMode(PlayMode);
    const bool timeAttack = isTimeAttack(PlayMode);
    for (int i = 0; i < n; ++i) {
        const float x = firstX + step * static_cast<float>(i);
        if (word) {
            const std::string ch = q->getMondaiMojiChar(i + 1);
            eng::Label* l = makeLabel(ch, 72.f, timeAttack ? eng::Color3B(102, 255, 255) : kBlack);
            l->setPosition(x, H / 2.f);
            l->setScaleX(s);
            // The hidden letter keeps its place and tag, so punchHit() can fade it in when it is
            // hit.
            if (spell && !isShownMark(ch))
                l->setOpacity(0);
            addChild(l, kZMoji, kTagMoji + i);

            // Reading and meaning exist once per word. They are made with the first letter because
            // its height sets their distance from the row: the reading goes below, the meaning
            // above.
            if (i == 0) {
                const float h = l->getContentSize().height;
                const std::string yomi =
                    GameManager::sharedGameManager()->isYomiMoji_Kana() ? q->getKanaYomi() : q->getRomaYomi();
                eng::Label* reading =
                    makeLabel(yomi, 32.f, timeAttack ? eng::Color3B(255, 153, 255) : eng::Color3B(255, 51, 51));
                reading->setPosition(W / 2.f, H / 2.f - h / 2.f - reading->getContentSize().height / 2.f);
                reading->setOpacity(0);
                addChild(reading, kZLabel, kTagTangoYomi);

                eng::Label* imi =
                    makeLabel(q->getImi(), 32.f, timeAttack ? eng::Color3B(51, 255, 0) : eng::Color3B(255, 0, 128));
                imi->setPosition(W / 2.f, H / 2.f + h / 2.f + imi->getContentSize().height / 2.f);
                const float iw = imi->getContentSize().width;
                // A meaning wider than 90% of the board is squeezed to fit: 720 on a board of 600
                // gets the scale 540 / 720 = 0.75.
                if (iw > 0.9f * W)
                    imi->setScaleX(0.9f * W / iw);
                // Spelling modes show the meaning from the start, as their letters are hidden.
                // Other word modes keep it back until showImi() or showClear().
                if (!spell)
                    imi->setOpacity(0);
                addChild(imi, kZLabel, kTagImi);
            }
        } else {
            const Moji* m = q->getKaitoMoji(i + 1);
            // A place without a Moji uses picture number 0.
            const int no = m ? m->MojiSpriteNum() : 0;
            eng::Sprite* pic = eng::Sprite::create(formatPicture("Moji_hangiri10%03d.png", no));
            pic->setPosition(x, H / 2.f);
            addChild(pic, kZMoji, kTagMoji + i);
            eng::Sprite* waku = eng::Sprite::create("Mrk_mondaiwaku_single1.png");
            waku->setPosition(x, H / 2.f);
            addChild(waku, kZMojiWaku, kTagMojiWaku + i);
        }
    }

    eng::Sprite* marker = eng::Sprite::create("Mrk_mojiWaku1.png");
    marker->setPosition(firstX, H / 2.f);
    addChild(marker, kZTarget, kTagTarget);
    // Pulse and colour change are two separate endless actions, so they run side by side. They
    // carry no tag, and stopping the marker's move in punchHit() leaves them running.
    marker->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.5f, 1.1f), eng::ScaleTo::create(0.5f, 1.0f))));
    marker->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::TintTo::create(0.5f, 102, 255, 0), eng::TintTo::create(0.5f, 255, 204, 0))));
}

Moji* MondaiSprite::dueMoji() const
{
    // Null without a question; the callers check for it.
    return CurrentMondai ? CurrentMondai->getMondaiMoji(static_cast<int>(TargetIndex) + 1) : nullptr;
}

eng::Node* MondaiSprite::letter(unsigned index) const
{
    return getChildByTag(kTagMoji + static_cast<int>(index));
}

// A wrong punch returns before anything has changed, so the same letter stays due. After a right
// one the order matters: the letter's animation, its reading and setPunchSeikai() all need the old
// TargetIndex, and the marker needs the new one.
bool MondaiSprite::punchHit(const char* text)
{
    Moji* m = dueMoji();
    if (!m || !text)
        return false; // no letter due, or nothing punched: never right
    GameManager* gm = GameManager::sharedGameManager();
    // The comparison follows the game manager's mode, while the look of the hit below follows this
    // board's PlayMode.
    const char* expected = gm->IsSpellMode() ? m->getRunel() : m->getYomi();
    if (std::strcmp(expected, text) != 0)
        return false;

    const float H = getContentSize().height;
    if (eng::Node* l = letter(TargetIndex)) {
        // A condensed letter must return to its own width: the pulse ends on this X scale, for
        // example 0.5 for a word of 12 letters, and on a Y scale of 1.
        const float oldScaleX = l->getScaleX();
        l->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, 1.2f), eng::ScaleTo::create(0.2f, 0.9f),
                                           eng::ScaleTo::create(0.2f, 1.2f), eng::ScaleTo::create(0.2f, 0.9f),
                                           eng::ScaleTo::create(0.2f, oldScaleX, 1.0f)));
        const eng::Size ls = l->getContentSize();
        // One tag per letter position, so that hidePunchiYomi() can find the readings again.
        const int tag = kTagPunchYomi + static_cast<int>(TargetIndex);
        auto addReading = [&](const eng::Color3B& color, float y, bool narrow) {
            eng::Label* r = makeLabel(m->getYomi(), 32.f, color);
            r->setPosition(l->getPositionX(), y - ls.height / 2.f - r->getContentSize().height / 2.f);
            const float rw = r->getContentSize().width;
            // The target is 90% of the width at which the letter is drawn: a letter 80 wide at
            // scale 0.5 covers 40, so a reading of 100 gets the scale 0.36 and covers 36.
            if (narrow && rw > 0.9f * ls.width)
                r->setScaleX(ls.width * oldScaleX * 0.9f / rw);
            addChild(r, kZPunchYomi, tag);
        };
        using PlayModes::Group;
        if (isSpellMode(PlayMode)) {
            l->runAction(eng::FadeTo::create(0.2f, 255)); // the hidden letter is revealed
        } else {
            switch (PlayModes::groupOf(PlayMode)) {
            case Group::Challenge: case Group::NoLimit: case Group::Sparring: case Group::Street:
                addReading(kRed, H / 2.f, true);
                break;
            case Group::TimeAttack:
                addReading(eng::Color3B(255, 153, 255), H / 2.f, true);
                break;
            case Group::Training:
                addReading(kRed, l->getPositionY(), false);
                break;
            case Group::None:
                break;
            }
        }
    }

    CurrentMondai->setPunchSeikai(static_cast<int>(TargetIndex) + 1);

    ++TargetIndex;
    // In "A B?" a hit on A moves the index from 0 over the blank to 2, and a hit on B moves it
    // over the question mark to 4, the length. The places jumped over get no setPunchSeikai() call
    // here.
    while (isSkipped(CurrentMondai->getMondaiMojiChar(static_cast<int>(TargetIndex) + 1)))
        ++TargetIndex;

    const int n = CurrentMondai->getMondaiMojiCnt();
    if (eng::Node* marker = getChildByTag(kTagTarget)) {
        if (static_cast<int>(TargetIndex) >= n) {
            // No letter is left, so the marker is only made invisible; it remains a child.
            marker->setOpacity(0);
        } else if (isWordMode(PlayMode) || PlayMode == Mode_Training) {
            if (eng::Node* next = letter(TargetIndex)) {
                // Moves add up in the engine: a move still running from a quick
                // earlier hit would carry the marker past its letter.
                marker->stopActionByTag(kActionTargetMove);
                // Only X changes, so the marker slides along the row. The tag goes on the easing
                // action because that is the one running on the marker.
                eng::Action* move = eng::EaseInOut::create(
                    eng::MoveTo::create(0.5f, eng::Vec2(next->getPositionX(), marker->getPositionY())), 2.f);
                move->setTag(kActionTargetMove);
                marker->runAction(move);
            }
        }
    }
    return true;
}

bool MondaiSprite::isClear() const
{
    return CurrentMondai && CurrentMondai->isAllSeikai();
}

int MondaiSprite::TargetMojiNum() const
{
    const Moji* m = dueMoji();
    // 0 stands for no letter due.
    return m ? m->getMojiNum() : 0;
}

std::string MondaiSprite::TargetMojiRunel() const
{
    const Moji* m = dueMoji();
    return m ? m->getRunel() : "";
}

std::string MondaiSprite::TargetMojiYomi() const
{
    const Moji* m = dueMoji();
    return m ? m->getYomi() : "";
}

std::string MondaiSprite::NextTargetMojiRunel() const
{
    // This is the place straight after the due one, without the jump that punchHit() makes, so it
    // can be a blank or a mark.
    const Moji* m = CurrentMondai ? CurrentMondai->getMondaiMoji(static_cast<int>(TargetIndex) + 2) : nullptr;
    return m ? m->getRunel() : "";
}

std::string MondaiSprite::getNowRunel() const
{
    return CurrentMondai ? CurrentMondai->getMondaiMojiChar(static_cast<int>(TargetIndex) + 1) : "";
}

void MondaiSprite::showImi()
{
    // Training boards have no meaning label, and the call then does nothing.
    if (eng::Node* imi = getChildByTag(kTagImi))
        imi->runAction(eng::FadeTo::create(0.2f, 255));
}

void MondaiSprite::showTangoYomi(float)
{
    if (eng::Node* yomi = getChildByTag(kTagTangoYomi))
        yomi->runAction(eng::FadeTo::create(0.1f, 255));
}

void MondaiSprite::hidePunchiYomi(float)
{
    // Not every index has a reading: places that were jumped over and hits in spelling modes leave
    // none, hence the null check. After the last hit TargetIndex lies past the last letter, so the
    // loop covers the whole word.
    for (unsigned i = 0; i <= TargetIndex; ++i) {
        eng::Node* r = getChildByTag(kTagPunchYomi + static_cast<int>(i));
        if (!r)
            continue;
        r->runAction(eng::Spawn::create(eng::FadeTo::create(0.2f, 0),
                                        eng::MoveTo::create(0.2f, eng::Vec2(getPositionX(), r->getPositionY()))));
    }
}

void MondaiSprite::showClear()
{
    // Spelling is tested before the general word case: its meaning is already visible and its hits
    // added no readings, so only the word's reading has to appear.
    if (isSpellMode(PlayMode)) {
        if (eng::Node* yomi = getChildByTag(kTagTangoYomi))
            yomi->runAction(eng::FadeTo::create(0.1f, 255));
    } else if (isWordMode(PlayMode)) {
        if (eng::Node* imi = getChildByTag(kTagImi))
            imi->runAction(eng::FadeTo::create(0.2f, 255));
        // The two delays fit together: the letters' readings start to go at 0.8 s and need 0.2 s,
        // so the word's reading appears below the row at 1.0 s, once they are gone.
        scheduleOnce([this](float dt) { hidePunchiYomi(dt); }, "hidePunchiYomi", 0.8f);
        scheduleOnce([this](float dt) { showTangoYomi(dt); }, "showTangoYomi", 1.0f);
    }
    ShowIllust();
    if (eng::Node* marker = getChildByTag(kTagTarget))
        marker->setOpacity(0);
    // This tint is seen only when no illustration came up. Otherwise the board's picture is
    // already transparent and the illustration frame carries the same colour.
    setColor(kClearColor);
}

void MondaiSprite::ShowIllust()
{
    const int j = CurrentMondai ? CurrentMondai->IllustNum() : 0;
    if (j <= 0)
        return;
    const std::string picture = formatPicture("Mrk_illustMondai10%03d.png", j);
    // Checked before the frame is requested, because AddWaku_illustMode() hides the board's
    // picture; a question without an illustration keeps its board.
    if (!eng::FileUtils::getInstance().isFileExist(picture))
        return;
    AddWaku_illustMode();
    auto* frame = static_cast<eng::Sprite*>(getChildByTag(kTagIllustWaku));
    if (!frame)
        return;
    // A repeated call changes the texture of the existing child, so pictures don't pile up under
    // one tag.
    auto* pic = static_cast<eng::Sprite*>(frame->getChildByTag(kTagIllust));
    if (pic) {
        pic->setTexture(picture);
    } else {
        pic = eng::Sprite::create(picture);
        frame->addChild(pic, kZIllust, kTagIllust);
    }
    const eng::Size fs = frame->getContentSize();
    // With a centred anchor this puts the picture's top edge at 60% of the frame's height: for a
    // frame of 400 and a picture of 200 the centre is at 140 and the top at 240.
    pic->setPosition(fs.width / 2.f, fs.height * 0.6f - pic->getContentSize().height / 2.f);
    pic->setOpacity(0);
    pic->runAction(eng::Sequence::create(eng::DelayTime::create(0.2f), eng::FadeTo::create(0.3f, 255)));
}

void MondaiSprite::AddWaku_illustMode()
{
    const std::string picture = illustFramePicture(PlayMode);
    if (picture.empty())
        return; // training: no frame
    auto* frame = static_cast<eng::Sprite*>(getChildByTag(kTagIllustWaku));
    if (frame) {
        frame->setTexture(picture);
    } else {
        frame = eng::Sprite::create(picture);
        // Anchored at the middle of its top edge, the frame hangs down from the point set below,
        // whatever its own height.
        frame->setAnchorPoint(eng::Vec2(0.5f, 1.f));
        // Placed with the board's scale, as the stage layout expects.
        const eng::Size bs = getContentSize();
        frame->setPosition(bs.width / 2.f * getScaleX(), bs.height * getScaleY());
        addChild(frame, kZIllustWaku, kTagIllustWaku);
    }
    frame->setColor(kClearColor);
    setOpacity(0); // the board's own picture only; children keep theirs
}
