/*
 * Draws a word card: a frame, one label per letter, and a reading and a meaning that can be shown
 * or hidden. initWithImage comes first, since it creates the word object, empties the letter list
 * and sets the mode that selects the colours. SetTangoRunel then splits the word and lays out the
 * letters, and the reading and meaning follow because their height can depend on the first
 * letter's label. Afterwards labels are found by tag, and a letter's tag offset is its index in
 * MojiArray, which ties a tapped label to its sound.
 */
#include "screens/TangoCardSprite.hpp"

#include "core/GameManager.hpp"
#include "core/TextUtil.hpp"
#include "engine/action/FadeTo.hpp"
#include "engine/action/ScaleTo.hpp"
#include "engine/action/Sequence.hpp"
#include "engine/base/InitAutoreleased.hpp"
#include "engine/platform/Device.hpp"
#include "engine/text/Label.hpp"
#include "screens/TangoCardLayout.hpp"

#include <new>
#include <string_view>

namespace {

constexpr float kLetterFontSize = 64.f;
constexpr float kTextFontSize = 30.f;
constexpr int kLetterZ = 30;
constexpr int kTextZ = 40;

const eng::Color3B kDicLetter(102, 102, 102);
const eng::Color3B kYomiColor(255, 153, 102);
const eng::Color3B kImiColor(102, 255, 255);
const eng::Color3B kDicYomiColor(255, 102, 0);
const eng::Color3B kDicImiColor(51, 102, 255);

// The reading and the meaning hug the letters on the iPhone and iPad; elsewhere
// they sit at the card's bottom and top edges.
bool textNextToLetters()
{
    const eng::TargetPlatform p = eng::Device::getTargetPlatform();
    return p == eng::TargetPlatform::IPhone || p == eng::TargetPlatform::IPad;
}

} // namespace

TangoCardSprite* TangoCardSprite::create()
{
    return eng::initAutoreleased(new (std::nothrow) TangoCardSprite());
}

TangoCardSprite::~TangoCardSprite() { removeAllChildrenWithCleanup(true); }

void TangoCardSprite::onExit() { eng::Sprite::onExit(); }

bool TangoCardSprite::init() { return eng::Sprite::init(); }

bool TangoCardSprite::initWithImage(int mode)
{
    TangoObj = Tango::create();
    MojiArray.clear();
    MojiArray.reserve(20);
    CardMode = mode;
    // Modes other than kModeDic share the second frame. The result of loading the frame is the
    // result of the whole call.
    return initWithFile(mode == kModeDic ? "Waku_TangoCardforDic.png" : "Waku_TangoCard0001.png");
}

// This setter and the two below do nothing until initWithImage has created the word object.
void TangoCardSprite::SetTangoNum(int n)
{
    if (TangoObj)
        TangoObj->setTangoNum(n);
}

void TangoCardSprite::SetGroupNum(int n)
{
    if (TangoObj)
        TangoObj->setGroupNum(n);
}

void TangoCardSprite::SetModeNum(int n)
{
    if (TangoObj)
        TangoObj->SetModeNum(n);
}

// Walks the text one UTF-8 character at a time; null counts as empty. For "a bc" with every
// character known, MojiCnt becomes 4, KuhakuCnt 1 and MojiArray gets 4 entries, so the type size
// is chosen for 3 letters while the row is spaced for 4 characters.
void TangoCardSprite::SetTangoRunel(const char* text)
{
    const GameManager* gm = GameManager::sharedGameManager();
    const std::string_view s(text ? text : "");
    for (std::size_t pos = 0; pos < s.size();) {
        // Never steps past the end of a text cut off inside a character.
        const std::size_t len = Utf8StepAt(s, pos);
        const std::string ch(s.substr(pos, len));
        pos += len;
        ++MojiCnt;
        if (Moji* m = gm->GetMojiObj(ch.c_str())) {
            MojiArray.pushBack(m);
            if (std::string_view(m->getRunel()) == " ")
                ++KuhakuCnt;
        } else if (ch == " ") {
            // A blank missing from the lookup still takes an entry, so the letters after it keep
            // their place in the row.
            MojiArray.pushBack(gm->GetMojiObjKuhaku());
            ++KuhakuCnt;
        }
    }
    layoutMoji();
}

void TangoCardSprite::layoutMoji()
{
    const int letters = MojiCnt - KuhakuCnt;
    // An empty word or one of blanks alone gets no labels.
    if (letters < 1)
        return;
    MojiScale = tangocard::LetterScale(letters);
    const eng::Size size = getContentSize();
    for (std::size_t i = 0; i < MojiArray.size(); ++i) {
        eng::Label* label =
            eng::Label::createWithTTF(MojiArray.at(i)->getRunel(), GameManager::GetTTFfontName(), kLetterFontSize);
        label->setPosition(tangocard::LetterPosition(size.width, size.height, MojiCnt, int(i)));
        label->setScale(MojiScale);
        if (CardMode == kModeDic)
            label->setColor(kDicLetter);
        // touch_Moji finds the label again by this tag and uses the same index for the sound, so
        // the numbering must follow MojiArray.
        addChild(label, kLetterZ, kTagMoji + int(i));
    }
}

// Shared by the reading, placed below the letters, and the meaning, placed above. The tag selects
// the colour and is also how the fade methods find the label later.
void TangoCardSprite::addTextLabel(const char* text, int tag, bool above)
{
    const eng::Size size = getContentSize();
    eng::Label* label = eng::Label::createWithTTF(text ? text : "", GameManager::GetTTFfontName(), kTextFontSize);
    const bool dic = CardMode == kModeDic;
    if (tag == kTagYomi)
        label->setColor(dic ? kDicYomiColor : kYomiColor);
    else
        label->setColor(dic ? kDicImiColor : kImiColor);
    const float h = label->getContentSize().height;
    float y = 0.f;
    if (textNextToLetters()) {
        const eng::Node* first = getChildByTag(kTagMoji);
        const float l = first ? first->getContentSize().height : 0.f;
        // Stacks half heights outward from the middle. On a card 200 high with a letter of 60 and
        // a text of 30, the centre is at 145 above or 55 below. Without letters the text touches
        // the middle line.
        y = above ? size.height / 2.f + l / 2.f + h / 2.f : size.height / 2.f - l / 2.f - h / 2.f;
    } else {
        // Keeps 6.5 between the text and the card's edge: the same card and text give 178.5 above
        // and 21.5 below.
        y = above ? size.height - 6.5f - h / 2.f : h / 2.f + 6.5f;
    }
    label->setPosition({size.width / 2.f, y});
    const float w = label->getContentSize().width;
    // Shrinks a long text to nine tenths of the card's width. On a card 300 wide the limit is 270,
    // so a text of 360 is scaled by 0.75; shorter texts keep their size.
    if (w > 0.9f * size.width)
        label->setScale(0.9f * size.width / w);
    label->setOpacity(255);
    addChild(label, kTextZ, tag);
}

void TangoCardSprite::SetTangoYomi(const char* text) { addTextLabel(text, kTagYomi, false); }

void TangoCardSprite::SetTangoImi(const char* text) { addTextLabel(text, kTagImi, true); }

// A new fade replaces the running one, so quick toggles end where the last one points.
void TangoCardSprite::fadeLabel(int tag, float duration, std::uint8_t opacity)
{
    eng::Node* label = getChildByTag(tag);
    // Nothing to fade before the matching text has been set.
    if (!label)
        return;
    label->stopActionByTag(kActionFade);
    eng::Action* fade = eng::FadeTo::create(duration, opacity);
    fade->setTag(kActionFade);
    label->runAction(fade);
}

void TangoCardSprite::setLabelOpacity(int tag, std::uint8_t opacity)
{
    eng::Node* label = getChildByTag(tag);
    if (!label)
        return;
    // A fade still running would overwrite the opacity set on the next line, so it is stopped
    // first.
    label->stopActionByTag(kActionFade);
    label->setOpacity(opacity);
}

void TangoCardSprite::showTangoImi() { fadeLabel(kTagImi, 0.2f, 255); }
void TangoCardSprite::hideTangoImi() { fadeLabel(kTagImi, 0.2f, 0); }
// The off variants switch the text off at once, while the hide variants fade it out.
void TangoCardSprite::offTangoImi() { setLabelOpacity(kTagImi, 0); }
void TangoCardSprite::showTangoYomi() { fadeLabel(kTagYomi, 0.1f, 255); }
void TangoCardSprite::hideTangoYomi() { fadeLabel(kTagYomi, 0.2f, 0); }
void TangoCardSprite::offTangoYomi() { setLabelOpacity(kTagYomi, 0); }

void TangoCardSprite::playVoiceTango()
{
    if (TangoObj)
        TangoObj->play_Voice();
    // Drops a squash still in progress, so quick repeats do not pull the card's scale in two
    // directions.
    stopActionByTag(kActionSquash);
    // Wobbles twice within 0.4 seconds. The scales are absolute, so the card ends at 1 whatever
    // scale it had before.
    eng::Action* squash = eng::Sequence::create(
        eng::ScaleTo::create(0.075f, 1.05f, 0.95f), eng::ScaleTo::create(0.075f, 0.95f, 1.05f),
        eng::ScaleTo::create(0.075f, 1.05f, 0.95f), eng::ScaleTo::create(0.075f, 0.95f, 1.05f),
        eng::ScaleTo::create(0.1f, 1.0f, 1.0f));
    squash->setTag(kActionSquash);
    runAction(squash);
}

// Expects the point in the card's own space, where the labels have their positions. The first
// label hit wins, and the result tells the caller whether a letter was touched.
bool TangoCardSprite::touch_Moji(eng::Vec2 p)
{
    for (std::size_t i = 0; i < MojiArray.size(); ++i) {
        eng::Node* label = getChildByTag(kTagMoji + int(i));
        if (!label)
            continue;
        // Measured with the current scale, so the area to hit grows and shrinks with a letter that
        // is still bouncing.
        const float w = label->getContentSize().width * label->getScaleX();
        const float h = label->getContentSize().height * label->getScaleY();
        const eng::Vec2 c = label->getPosition();
        const eng::Rect box(c.x - w / 2.f, c.y - h / 2.f, w, h);
        if (!box.containsPoint(p))
            continue;
        // At a layout scale of 0.6 the letter jumps to 0.9, goes to 0.96 by 0.84, then 0.84 by
        // 0.96, and returns to 0.6.
        const tangocard::Bounce b = tangocard::LetterBounce(MojiScale);
        // The old bounce must end before the new start scale is set, or it would go on changing
        // the scale as well.
        label->stopActionByTag(kActionBounce);
        label->setScale(b.start);
        eng::Action* bounce = eng::Sequence::create(eng::ScaleTo::create(0.075f, b.wideX, b.wideY),
                                                    eng::ScaleTo::create(0.075f, b.tallX, b.tallY),
                                                    eng::ScaleTo::create(0.1f, b.end, b.end));
        bounce->setTag(kActionBounce);
        label->runAction(bounce);
        MojiArray.at(i)->play_Voice();
        return true;
    }
    return false;
}
