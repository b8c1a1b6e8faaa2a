// The end of a match: the time out, the end steps, grades, records and the hand-over.
#include "match/TaisenGame.hpp"

#include "core/GameManager.hpp"
#include "engine/audio/AudioEngine.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/platform/Clock.hpp"
#include "fighters/RivalSprite.hpp"
#include "fighters/SandbagSprite.hpp"
#include "match/TaisenRules.hpp"

#include "engine/render/TextureCache.hpp"

#include <memory>

using namespace TaisenRules;

namespace {
GameManager* gm() { return GameManager::sharedGameManager(); }
} // namespace

// Clears the ring, settles grade and clear time by group, then lets stepAfterTimeOut choose where
// the match goes. Challenge gets no grade here, because step180_Lose and step190_Win set it.
// Groups without a case run only the shared lines around the switch.
void TaisenGame::step100_TimeOut()
{
    GameManager* g = gm();
    const int mode = g->PlayMode;
    const Group group = groupOf(mode);
    hidePunch();
    hideMondai();
    removeTarget();
    RivalSprite* h = hero();
    RivalSprite* o = opponent();
    if (h)
        h->stopAllActions();
    DownedBoxer = Downed::None;
    playSe(timeOutGong(mode));
    switch (group) {
    case Group::Challenge:
        if (o)
            o->stopAllActions();
        // A boxer still on the floor is stood up while RoundCnt is 2 or less; from round 3 on he
        // stays down.
        if (RoundCnt <= 2) {
            if (o && o->isDown())
                o->stand();
            if (h && h->isDown())
                h->stand();
        }
        g->ClrTime = clearTimeAtTimeOut(mode, g->ClrTime, g->GetRoundTime(), RoundClock);
        break;
    case Group::Training: case Group::Sparring: case Group::Street:
        if (group == Group::Training) {
            if (SandbagSprite* bag = sandbag())
                bag->stopAllActions();
        } else if (o) {
            o->stopAllActions();
        }
        // Real time since PlayStartTime, not the round clock. The subtraction comes before the
        // cast, so only the small difference is narrowed to float.
        PlayTimeSec = float(eng::Clock::now() - PlayStartTime);
        g->Hyoka = quotaGrade(g->HitCnt, g->Norma);
        g->ClrTime = clearTimeAtTimeOut(mode, g->ClrTime, g->GetRoundTime(), RoundClock);
        break;
    case Group::TimeAttack:
        g->Hyoka = timeGrade(RoundClock);
        // RoundClock counts tenths, hence the conversion before the time is ranked.
        g->NewRecordRank = g->SetNewRecord_TimeAttack(seconds(RoundClock));
        g->ClrTime = clearTimeAtTimeOut(mode, g->ClrTime, g->GetRoundTime(), RoundClock);
        break;
    default: break;
    }
    NextStep = stepAfterTimeOut(mode, RoundCnt, g->HitCnt, g->Norma);
    showRoundEnd();
}

// The stars, the ten-play history and the play count are set in the same
// frame, so they reach the settings file as one save: a crash leaves all of
// them old or all new. The count is raised here, not when the battle is left
// seconds later, so that no crash can leave the new history beside the old
// count; a quit in the wait before leaving puts the count back in its own save.
void TaisenGame::endPlay(bool storeHyoka)
{
    GameManager* g = gm();
    PlayTimeSec = float(eng::Clock::now() - PlayStartTime);
    if (storeHyoka)
        g->Save_Hyoka();
    g->Save_PunchRecord();
    countPlay();
    SaveTrainingLog_1Play(0);
}

// The frame that ends a match already saves the play; decoding the boxers' end poses, the
// banners and the fanfare there as well would make it stall. They are read one a frame
// from a second into the match, when the entrance fade is over.
void TaisenGame::readEndAhead()
{
    auto pictures = std::make_shared<std::vector<std::string>>();
    // A robot has no boxer's end poses.
    for (RivalSprite* r : {hero(), robo() ? nullptr : opponent()})
        if (r)
            for (std::string& p : r->endPosePictures())
                pictures->push_back(std::move(p));
    for (const int b : {Banner_Down, Banner_TKO, Banner_KO, Banner_Win, Banner_Lose, Banner_Clear, Banner_GameOver})
        if (std::string p = bannerPicture(b); !p.empty())
            pictures->push_back(std::move(p));
    auto sounds = std::make_shared<std::vector<std::string>>(std::vector<std::string>{
        timeOutGong(gm()->PlayMode), "zek__KO.mp3", "zek__win.mp3", "levelup.mp3", "ArenaCrowdCheer.mp3",
        "gameover.mp3"});
    auto next = std::make_shared<std::size_t>(0);
    const std::size_t total = pictures->size() + sounds->size();
    schedule(
        [pictures, sounds, next](float) {
            const std::size_t i = (*next)++;
            if (i < pictures->size()) {
                // Only what the pack has: a pose some figure lacks is not reported as missing here.
                if (eng::FileUtils::getInstance().isFileExist((*pictures)[i]))
                    eng::TextureCache::getInstance().addImage((*pictures)[i]);
            } else if (i - pictures->size() < sounds->size()) {
                eng::AudioEngine::preload((*sounds)[i - pictures->size()]);
            }
        },
        "readEndAhead", 0.f, unsigned(total - 1), 1.0f);
}

void TaisenGame::countPlay()
{
    if (PlayCounted)
        return;
    PlayCounted = true;
    GameManager* g = gm();
    PlayCountBefore = g->PlayedCnt(g->CrsNum);
    g->Played(g->CrsNum);
}

void TaisenGame::uncountPlay()
{
    if (!PlayCounted)
        return;
    PlayCounted = false;
    GameManager* g = gm();
    g->SetPlayedCnt(g->CrsNum, PlayCountBefore);
}

void TaisenGame::step180_Lose()
{
    GameManager* g = gm();
    showMoji(Banner_Lose);
    playSe("gameover.mp3");
    if (RivalSprite* h = hero())
        h->lose();
    if (RivalSprite* o = opponent())
        o->win();
    g->Hyoka = 0;
    g->ClrTime = clearTimeAtEnd(g->PlayMode, g->ClrTime, g->GetRoundTime(), RoundClock);
    endPlay(false);
}

void TaisenGame::step190_Win()
{
    GameManager* g = gm();
    const int mode = g->PlayMode;
    showMoji_Win();
    playSe("levelup.mp3");
    if (g->BgmStatus)
        eng::AudioEngine::play2d("ArenaCrowdCheer.mp3", false, 1.0f);
    if (RivalSprite* h = hero())
        h->win();
    if (RivalSprite* o = opponent())
        o->lose();
    // NoLimit is graded by the clock alone, the other groups by rounds and hits.
    if (groupOf(mode) == Group::NoLimit)
        g->Hyoka = timeGrade(RoundClock);
    else
        g->Hyoka = challengeGrade(RoundCnt, g->HitCnt);
    g->ClrTime = clearTimeAtEnd(mode, g->ClrTime, g->GetRoundTime(), RoundClock);
    endPlay(true);
}

// Sets no grade itself: endPlay(true) works with the Hyoka already there, such as the quotaGrade
// from step100_TimeOut.
void TaisenGame::step200_Clear()
{
    GameManager* g = gm();
    const Group group = groupOf(g->PlayMode);
    if (RivalSprite* h = hero())
        h->win();
    playSe("levelup.mp3");
    showMoji(Banner_Clear);
    if (group == Group::Sparring || group == Group::Street)
        if (RivalSprite* o = opponent())
            o->win();
    endPlay(true);
}

void TaisenGame::step210_GameOver()
{
    GameManager* g = gm();
    const Group group = groupOf(g->PlayMode);
    playSe("gameover.mp3");
    if (RivalSprite* h = hero())
        h->lose();
    if (group == Group::Sparring || group == Group::Street)
        if (RivalSprite* o = opponent())
            o->lose();
    showMoji(Banner_GameOver);
    PlayTimeSec = float(eng::Clock::now() - PlayStartTime);
    g->Save_PunchRecord();
    countPlay(); // with the history, as in endPlay
    g->Hyoka = 0;
    SaveTrainingLog_1Play(0);
}

void TaisenGame::step220_Leave()
{
    if (Leaving)
        return;
    leaveFor(Route::Result); // the play was counted with its record
}

// The argument is ignored. The flag is raised before writing, so the end steps can call this
// freely and one entry results.
void TaisenGame::SaveTrainingLog_1Play(int)
{
    if (IsTrainingLogSaved)
        return;
    IsTrainingLogSaved = true;
    GameManager* g = gm();
    // SyutudaiCnt counts boards dealt, SeikaiCnt those cleared without a wrong punch. Ten boards,
    // one with a miss and one cut off by the clock, give 10 and 8.
    g->SaveTrainingLog_1Play(PlayDate, 2, g->PlayMode, 1, g->CrsNum, g->Hyoka, SyutudaiCnt, SeikaiCnt, PlayTimeSec);
}
