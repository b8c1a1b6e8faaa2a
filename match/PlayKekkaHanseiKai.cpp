// Result screen: the letter review, two frames with the letters the player
// knew best and those missed most, each with a corner second.
#include "match/PlayKekka.hpp"

#include "core/GameManager.hpp"
#include "core/Moji.hpp"
#include "engine/action/DelayTime.hpp"
#include "engine/action/EaseBackInOut.hpp"
#include "engine/action/MoveTo.hpp"
#include "engine/action/Sequence.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "fighters/SecondSprite.hpp"
#include "match/PlayKekkaRules.hpp"

#include <vector>

// Reduces the punch log to letter number and missed flag, lets pickReviewLetters() choose from it,
// and builds both frames outside the window before sliding them in. Log entries that come back
// null are left out of the count.
void PlayKekka::ShowHanseiKai(float)
{
    GameManager* gm = GameManager::sharedGameManager();
    std::vector<kekka::Punch> log;
    for (int i = 0; i < gm->KaitoPunchLog_Cnt(); ++i)
        if (const KaitoPunchInfo* p = gm->KaitoPunchLog(i))
            log.push_back({p->MondaiMojiNum(), p->IsMachigai()});
    const kekka::ReviewPicks picks = kekka::pickReviewLetters(log);
    showLetterFrame(true, picks.best);
    showLetterFrame(false, picks.missed);

    if (eng::Node* best = getChildByTag(Tag_ReviewBest))
        best->runAction(
            eng::EaseBackInOut::create(eng::MoveTo::create(0.5f, {WinSize.width / 2, best->getPositionY()})));
    // The missed letters follow when the best ones have arrived: the first frame moves from 0 to
    // 0.5 s, the second from 0.5 to 1.0 s.
    if (eng::Node* missed = getChildByTag(Tag_ReviewMissed))
        missed->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.5f),
            eng::EaseBackInOut::create(eng::MoveTo::create(0.5f, {WinSize.width / 2, missed->getPositionY()}))));
    sound("button31.mp3");
}

void PlayKekka::showLetterFrame(bool best, const std::vector<int>& letters)
{
    const int frameTag = best ? Tag_ReviewBest : Tag_ReviewMissed;
    // A frame that is already there is kept as it is, so a repeated call adds no second set of
    // letters.
    if (getChildByTag(frameTag))
        return;
    GameManager* gm = GameManager::sharedGameManager();
    const prematch::ScreenLang lang = prematch::screenLangOf(gm->GetLangType());
    eng::Sprite* frame =
        eng::Sprite::create(prematch::fourWay(best ? "Waku_Hansei_Seikai" : "Waku_Hansei_Machigai", lang));
    const eng::Size fs = frame->getContentSize();
    // Starts with its centre half a window width beyond the right edge. Frames 300 high get
    // centres 180 above and below the middle, which leaves 60 between them.
    frame->setPosition(1.5f * WinSize.width, WinSize.height / 2 + (best ? 0.6f : -0.6f) * fs.height);
    addChild(frame, 40, frameTag);

    SecondSprite* second = SecondSprite::create();
    // Has to come before the size is read and the gesture started: it loads the picture and
    // registers the animations.
    second->initWithImage();
    const eng::Size ss = second->getContentSize();
    second->setPosition(fs.width - 0.2f * ss.width, 0.2f * ss.height);
    frame->addChild(second, 40, best ? Tag_ReviewBestSecond : Tag_ReviewMissedSecond);
    if (best)
        second->yoroko_hanasu();
    else
        second->zanen_hanasu();

    // The bases for letters and readings lie 50 apart, so up to 50 letters fit before their tags
    // would run into each other.
    const int letterTag = best ? Tag_ReviewBestLetter0 : Tag_ReviewMissedLetter0;
    const int readingTag = best ? Tag_ReviewBestReading0 : Tag_ReviewMissedReading0;
    const int k = static_cast<int>(letters.size());
    // An empty list shows a text in place of letters, under the tag of the first letter. Unlike
    // the title on the goal screen, it is shrunk in both directions: 1000 wide in a frame of 800
    // gives 0.72.
    if (k == 0) {
        eng::Label* none = eng::Label::createWithTTF(kekka::nothingText(lang), GameManager::GetTTFfontName(), 60);
        none->setColor(eng::Color3B::black());
        none->setPosition(fs.width / 2, fs.height / 2);
        const float w = none->getContentSize().width;
        if (w > 0.9f * fs.width)
            none->setScale(0.9f * fs.width / w);
        frame->addChild(none, 40, letterTag);
        return;
    }
    for (int j = 0; j < k; ++j) {
        const int n = letters[static_cast<std::size_t>(j)];
        // Training has its own letter table, so the same number must be looked up there and not in
        // the general one.
        const Moji* m = gm->PlayMode == Mode_Training ? gm->GetHangiriMojiObj_ByNum(n) : gm->GetMojiObj_ByNum(n);
        if (!m)
            continue; // its place stays empty
        eng::Label* letter = eng::Label::createWithTTF(m->getRunel(), GameManager::GetTTFfontName(), 96);
        letter->setColor(eng::Color3B::black());
        const eng::Size ls = letter->getContentSize();
        // k counts letters that were not found as well, so the others keep their places when one
        // is skipped.
        const float x = kekka::reviewLetterX(fs.width, ls.width, k, j);
        letter->setPosition(x, fs.height / 2);
        frame->addChild(letter, 40, letterTag + j);
        eng::Label* reading = eng::Label::createWithTTF(m->getYomi(), GameManager::GetTTFfontName(), 32);
        reading->setColor(eng::Color3B::red());
        // Puts the reading directly under its letter: with a letter 100 high and a reading 40
        // high, its centre lies 50 + 20 = 70 below the letter's centre.
        reading->setPosition(x, fs.height / 2 - ls.height / 2 - reading->getContentSize().height / 2);
        frame->addChild(reading, 40, readingTag + j);
    }
}
