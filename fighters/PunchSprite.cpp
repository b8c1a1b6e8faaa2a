/*
 * Builds one answer glove out of child nodes and keeps it in step with the letter it stands for.
 * setMoji stores the letter, and showYomi or showRunel then turns it into label children.
 * initWithImage adds the glove picture, which the two setImage methods swap later. ResetMoji
 * reuses the existing labels for a new letter, so it depends on one of the show methods having
 * run. The child tags are the link between these steps: later calls find their nodes by tag and do
 * nothing to a node that is absent.
 */
#include "fighters/PunchSprite.hpp"

#include "core/GameManager.hpp"
#include "engine/base/InitAutoreleased.hpp"
#include "engine/text/Label.hpp"

#include <new>

namespace {
// Labels are centred by this picture's size (the glove's own picture may not
// be set yet when they are added).
eng::Size labelFrameSize()
{
    return eng::Sprite::create("Mrk_btnPunch1.png")->getContentSize();
}
} // namespace

PunchSprite* PunchSprite::create()
{
    return eng::initAutoreleased(new (std::nothrow) PunchSprite());
}

PunchSprite::~PunchSprite()
{
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
}

void PunchSprite::onExit()
{
    eng::Sprite::onExit();
}

bool PunchSprite::init()
{
    if (!eng::Sprite::init())
        return false;
    PunchKaitoNum = 0;
    return true;
}

// Null leaves the former letter in place, so a glove that has a letter cannot lose it here.
void PunchSprite::setMoji(Moji* m)
{
    if (m)
        PunchMoji = m;
}

// Adds a new label on each call; to change the text of a glove already labelled, use ResetMoji.
// Without a letter nothing is added.
PunchSprite* PunchSprite::showYomi()
{
    if (!PunchMoji)
        return this;
    const eng::Size s = labelFrameSize();
    const bool kana = GameManager::sharedGameManager()->isYomiMoji_Kana();
    eng::Label* l = eng::Label::createWithBMFont(kana ? "punch_font_ja.fnt" : "punch_font_en.fnt",
                                                 kana ? PunchMoji->getKanaYomi() : PunchMoji->getRomaYomi());
    l->setPosition(0.5f * s.width, 0.5f * s.height);
    addChild(l, kZLabel, kTagLabel);
    return this;
}

PunchSprite* PunchSprite::showRunel()
{
    if (!PunchMoji)
        return this;
    const eng::Size s = labelFrameSize();
    eng::Label* shadow = eng::Label::createWithTTF(PunchMoji->getRunel(), GameManager::GetTTFfontName(), 48.f);
    shadow->setColor(eng::Color3B(0, 0, 0));
    // The shadow sits 2% of the frame right of and below the letter: on a 100 x 100 frame it is at
    // (52, 48) and the letter at (50, 50). Both share one z, so adding the shadow first keeps it
    // behind.
    shadow->setPosition(0.52f * s.width, 0.48f * s.height);
    addChild(shadow, kZLabel, kTagShadow);
    eng::Label* letter = eng::Label::createWithTTF(PunchMoji->getRunel(), GameManager::GetTTFfontName(), 48.f);
    letter->setPosition(0.5f * s.width, 0.5f * s.height);
    addChild(letter, kZLabel, kTagLabel);
    return this;
}

PunchSprite* PunchSprite::initWithImage(int kind, int angle)
{
    PunchKind = kind == 2 ? 2 : 1;
    SeikaiState = kNotSeikai;
    (void)initWithFile("Mrk_btnPunchNull1.png"); // a missing picture draws nothing
    eng::Sprite* glove = eng::Sprite::create(PunchKind == 2 ? "Mrk_btnPunch2.png" : "Mrk_btnPunch1.png");
    glove->setPosition(getContentSize().width / 2.f, getContentSize().height / 2.f);
    glove->setRotation(static_cast<float>(angle));
    // The glove is added after the labels, but its lower z (20 against 40) keeps it behind them.
    addChild(glove, kZGlove, kTagGlove);
    return this;
}

void PunchSprite::ResetMoji(Moji* m)
{
    if (!m)
        return;
    // The letter changes before the labels are looked up, so the getters and the voice follow the
    // new letter even when a label is absent.
    PunchMoji = m;
    auto* label = dynamic_cast<eng::Label*>(getChildByTag(kTagLabel));
    GameManager* gm = GameManager::sharedGameManager();
    if (gm->IsSpellMode()) {
        auto* shadow = dynamic_cast<eng::Label*>(getChildByTag(kTagShadow));
        if (!label || !shadow)
            return; // keeps the right-answer mark
        label->setString(m->getRunel());
        shadow->setString(m->getRunel());
    } else {
        if (!label)
            return;
        label->setString(gm->isYomiMoji_Kana() ? m->getKanaYomi() : m->getRomaYomi());
    }
    SeikaiState = kNotSeikai;
}

// Swaps the texture of the glove child, not of this node, so the hit area keeps its size. Before
// initWithImage there is no such child and the call does nothing.
void PunchSprite::setGlovePicture(bool moving)
{
    auto* glove = dynamic_cast<eng::Sprite*>(getChildByTag(kTagGlove));
    if (!glove)
        return;
    if (moving)
        glove->setTexture(PunchKind == 2 ? "Mrk_btnPunchHit2.png" : "Mrk_btnPunchHit1.png");
    else
        glove->setTexture(PunchKind == 2 ? "Mrk_btnPunch2.png" : "Mrk_btnPunch1.png");
}

void PunchSprite::setImage_move()
{
    setGlovePicture(true);
}

void PunchSprite::setImage_normal()
{
    setGlovePicture(false);
}

void PunchSprite::play_voice()
{
    if (PunchMoji)
        PunchMoji->play_Voice();
}

int PunchSprite::getMojiNum() const
{
    return PunchMoji ? PunchMoji->getMojiNum() : 0;
}

const char* PunchSprite::getMojiYomiKana() const
{
    return PunchMoji ? PunchMoji->getKanaYomi() : nullptr;
}

const char* PunchSprite::getMojiYomiRoma() const
{
    return PunchMoji ? PunchMoji->getRomaYomi() : nullptr;
}

const char* PunchSprite::getMojiRunel() const
{
    return PunchMoji ? PunchMoji->getRunel() : nullptr;
}
