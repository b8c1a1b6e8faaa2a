/*
 * Turns a mode number, a step and a few counters into the values a match runs on: waits, next
 * steps, damage, times, grades and asset names. No function keeps state between calls; the only
 * statics are constant tables, so equal arguments give equal results and the caller holds the
 * clock, counters and random values. Many functions first reduce the mode to its group through
 * groupOf and test single modes only where a group is not uniform. stepRow gives the fixed
 * successors and waits, and the stepAfter functions choose where the outcome depends on play.
 */
#include "match/TaisenRules.hpp"

#include <cstdio>

namespace TaisenRules {

Group groupOf(int mode) { return PlayModes::groupOf(mode); }

const char* groupName(Group g)
{
    // None leaves by break, so the final return also serves values outside the enumeration.
    switch (g) {
    case Group::Challenge: return "challenge";
    case Group::NoLimit: return "no-limit";
    case Group::Training: return "training";
    case Group::Sparring: return "sparring";
    case Group::Street: return "street";
    case Group::TimeAttack: return "time attack";
    case Group::None: break;
    }
    return "none";
}

bool isPlayMode(int mode) { return PlayModes::isPlayMode(mode); }

bool isBoxing(int mode)
{
    const Group g = groupOf(mode);
    return g == Group::Challenge || g == Group::NoLimit;
}

bool isSpell(int mode) { return PlayModes::isSpell(mode); }

bool countsUp(int mode)
{
    // roundTimeTenths and tickClock both branch on this answer, while the two clear time functions
    // decide by group whether the clock holds elapsed time. Moving a group to the other direction
    // means changing those as well.
    const Group g = groupOf(mode);
    return g == Group::NoLimit || g == Group::TimeAttack;
}

bool isQuotaMode(int mode)
{
    const Group g = groupOf(mode);
    return g == Group::Training || g == Group::Sparring || g == Group::Street;
}

bool hasSecondAtStart(int mode)
{
    const Group g = groupOf(mode);
    // The hard challenge is the one mode of its group that starts without a second.
    return (g == Group::Challenge && mode != Mode_ChallengeHard) || g == Group::NoLimit || g == Group::Sparring || g == Group::Street;
}

// Tests modes and not the group, because the hard challenge must stay out: there the hero gets a
// normal count after the third knock-down, while the opponent does not.
bool heroTkoOnThirdDown(int mode) { return mode == Mode_Challenge || mode == Mode_ChallengeSpell; }

bool opponentTkoOnThirdDown(int mode) { return groupOf(mode) == Group::Challenge; }

int courseCount(int mode, int trainingCourses)
{
    // Only training takes its number from the caller; the argument is ignored for other groups.
    return groupOf(mode) == Group::Training ? trainingCourses : PlayModes::courseCount(mode);
}

Menu returnMenu(int mode) { return PlayModes::menuOf(mode); }

StepRow stepRow(int step, int mode)
{
    switch (step) {
    // The only row that depends on the mode: training waits 2.0 s, the rest 1.0 s.
    case Step_SetUp: return {Step_RoundStart, groupOf(mode) == Group::Training ? 20 : 10};
    case Step_RoundStart: return {Step_NextQuestion, 30};
    case Step_NextQuestion: return {Step_Live, 5};
    case Step_Live: return {-1, -1};
    case Step_HeroDown: return {Step_Count1, 20};
    case Step_HeroTko: return {Step_Lose, 30};
    case Step_OppDown: return {Step_Count1, 20};
    case Step_TimeOut: return {-1, 30};
    case Step_NewSandbag: return {Step_NextQuestion, 20};
    case Step_NextRobot: return {Step_NextQuestion, 20};
    case Step_Count1: return {Step_Count2, 15};
    case Step_Count2: return {Step_Count3, 15};
    case Step_Count3: return {Step_KnockOut, 15};
    case Step_KnockOut: return {-1, 20};
    case Step_OppTko: return {Step_Win, 20};
    case Step_HeroUp: return {Step_NextQuestion, 5};
    case Step_OppUp: return {Step_NextQuestion, 5};
    case Step_Lose: return {Step_Leave, 10};
    case Step_Win: return {Step_Leave, 30};
    case Step_Clear: return {Step_Leave, 30};
    case Step_GameOver: return {Step_Leave, 30};
    case Step_Leave: return {-1, -1};
    default: return {-1, -1};
    }
}

bool isKnownStep(int step)
{
    // Live and Leave have wait -1 just like an unknown step, so they must be named here. The other
    // known steps have a wait of 0 or more. Mode 1 merely fills the argument, since the mode never
    // makes a wait negative. A new step without a timer has to be added to this test.
    return step == Step_Live || step == Step_Leave || stepRow(step, 1).waitTenths >= 0;
}

int roundTimeTenths(int roundSeconds, int mode) { return countsUp(mode) ? 0 : roundSeconds * 10; }

int tickClock(int tenths, int mode)
{
    // Both ends hold: counting up, 9998 becomes 9999 and stays there; counting down, 1 becomes 0
    // and stays there.
    if (countsUp(mode))
        return tenths + 1 >= kClockCapTenths ? kClockCapTenths : tenths + 1;
    return tenths - 1 <= 0 ? 0 : tenths - 1;
}

std::string clockText(int tenths)
{
    // Whole tenths print exactly: no float rounding in the label.
    const bool neg = tenths < 0;
    // The sign is printed separately because the integer division would lose it: -5 gives a = 5
    // and "-0.5", while -5 / 10 alone is plain 0.
    const int a = neg ? -tenths : tenths;
    char buf[24];
    std::snprintf(buf, sizeof buf, "%s%d.%d", neg ? "-" : "", a / 10, a % 10);
    return buf;
}

int punchPower(double r)
{
    // The limits are strict, so a reaction of exactly 0.5 s already falls to 6 and exactly 2.0 s
    // to 2.
    if (r < 0.5)
        return 10;
    if (r < 1.0)
        return 6;
    if (r < 2.0)
        return 3;
    return 2;
}

int powerForMode(int w, int mode)
{
    // The powers 10, 6, 3, 2 become 9, 5, 2, 1 here, so even the slowest punch still does 1.
    // Training turns them into 30, 18, 9, 6.
    if (mode == Mode_ChallengeHard)
        return w - 1;
    if (mode == Mode_Training)
        return 3 * w;
    return w;
}

float flightTime(int glove, bool training)
{
    // Gloves 1 and 2 fly the shortest way, 5 and 6 the longest.
    static const float kTimes[3][2] = {{0.03f, 0.06f}, {0.06f, 0.10f}, {0.10f, 0.15f}};
    // Must come before the lookup, as glove 7 would index a fourth row.
    if (glove < 1 || glove > 6)
        return 0.f;
    // Integer division pairs the gloves: 1 and 2 use row 0, 3 and 4 row 1, 5 and 6 row 2. Glove 4
    // in training takes 0.10 s.
    return kTimes[(glove - 1) / 2][training ? 1 : 0];
}

// A glove exactly on the middle line counts as 2.
int punchSide(float gloveX, float winWidth) { return gloveX > winWidth / 2.f ? 1 : 2; }

int missesPerWrong(int mode)
{
    const Group g = groupOf(mode);
    return g == Group::Sparring || g == Group::TimeAttack ? 2 : 1;
}

WrongAnswer wrongAnswer(int mode)
{
    switch (groupOf(mode)) {
    case Group::Training: return WrongAnswer::Sounds;
    case Group::Sparring: return WrongAnswer::Guard;
    case Group::TimeAttack: return WrongAnswer::RoboCounter;
    default: return WrongAnswer::Counter;
    }
}

bool counterCosts(int mode) { return isBoxing(mode); }

Help helpKind(int mode)
{
    // Word modes are checked first, so a spelling mode that is no word mode would still get no
    // help.
    if (!PlayModes::isWordMode(mode))
        return Help::None;
    return PlayModes::isSpell(mode) ? Help::Reading : Help::Meaning;
}

float standUpDelay(float staminaRate, std::uint32_t r)
{
    // The remainder plus 1 lies in 1..9, so chance shortens the wait by 0.05 to 0.45 s. Less
    // stamina means a longer wait: rate 0.5 with r = 0 gives (0.5 - 0.01) * 5 + 2 = 4.45 s, and
    // rate 1 with r = 8 gives 1.55 s.
    const double t = ((1.0 - double(staminaRate)) - 0.01 * double(r % 9u + 1u)) * 5.0 + 2.0;
    return float(t);
}

// Falls by 2 a round, from 28 in round 1 to 6 in round 12, then stays at 5. Without the switch the
// formula would reach 0 in round 15.
int heroTopUp(int roundCnt) { return roundCnt > 12 ? 5 : 30 - 2 * roundCnt; }

int opponentTopUp(int roundCnt, int mode) { return mode == Mode_ChallengeHard ? 160 : heroTopUp(roundCnt); }

int stepAfterClear(int mode, bool oppDown, int oppDownCount, int clearCnt, int clearNorma)
{
    switch (groupOf(mode)) {
    case Group::Challenge: case Group::NoLimit:
        if (!oppDown)
            return Step_NextQuestion;
        // No-limit fails the second test, so its opponent gets a count after every knock-down,
        // however many there were.
        return oppDownCount >= 3 && opponentTkoOnThirdDown(mode) ? Step_OppTko : Step_OppDown;
    case Group::Training: return oppDown ? Step_NewSandbag : Step_NextQuestion;
    // Reaching the goal goes through the time-out step, from which stepAfterTimeOut leads time
    // attack to Step_Clear.
    case Group::TimeAttack: return clearCnt >= clearNorma ? Step_TimeOut : Step_NextRobot;
    default: return Step_NextQuestion;
    }
}

int stepAfterHeroDown(int mode, int heroDownCount)
{
    return heroDownCount >= 3 && heroTkoOnThirdDown(mode) ? Step_HeroTko : Step_HeroDown;
}

int stepAfterKnockOut(bool oppDown, bool heroDown)
{
    // With both down the opponent's fall decides and the hero wins, so this test must stay first.
    if (oppDown)
        return Step_Win;
    if (heroDown)
        return Step_Lose;
    return Step_NextQuestion;
}

int stepAfterTimeOut(int mode, int roundCnt, int hitCnt, int normaCnt)
{
    switch (groupOf(mode)) {
    // A time-out in round 1 or 2 leads to another round; from round 3 on it ends the match.
    case Group::Challenge: return roundCnt <= 2 ? Step_RoundStart : Step_GameOver;
    case Group::Training: case Group::Sparring: case Group::Street:
        return hitCnt >= normaCnt ? Step_Clear : Step_GameOver;
    case Group::TimeAttack: return Step_Clear;
    default: return Step_GameOver; // no-limit counts up and never times out
    }
}

int challengeGrade(int roundCnt, int hitCnt)
{
    if (roundCnt <= 1)
        return 3;
    if (roundCnt == 2)
        return 2;
    // From round 3 on hits alone decide, so 200 hits earn the same 3 as a first-round finish.
    if (hitCnt >= 200)
        return 3;
    if (hitCnt >= 100)
        return 2;
    return 1;
}

int timeGrade(int tenths)
{
    // 900 tenths are 90.0 s. The limits are strict: 899 gives 3, 900 gives 2 and 1200 gives 1.
    if (tenths < 900)
        return 3;
    if (tenths < 1200)
        return 2;
    return 1;
}

int quotaGrade(int hitCnt, int normaCnt)
{
    // Tested from failure, then from the highest bonus down. With a quota of 30, 29 hits give 0,
    // 30 to 39 give 1, 40 to 49 give 2, and 50 or more give 3.
    if (hitCnt < normaCnt)
        return 0;
    if (hitCnt >= normaCnt + 20)
        return 3;
    if (hitCnt >= normaCnt + 10)
        return 2;
    return 1;
}

int norma(int mode)
{
    switch (groupOf(mode)) {
    case Group::Training: return 30;
    case Group::Sparring: return 35;
    case Group::Street: return 40;
    default: return 0;
    }
}

float clearTimeAtTimeOut(int mode, float clrTime, int roundSeconds, int clockTenths)
{
    switch (groupOf(mode)) {
    // A timed-out challenge round adds its full length to the earlier time. Quota modes have a
    // single round, so its length replaces clrTime, and time attack reads its upward clock
    // directly.
    case Group::Challenge: return clrTime + float(roundSeconds);
    case Group::Training: case Group::Sparring: case Group::Street: return float(roundSeconds);
    case Group::TimeAttack: return seconds(clockTenths);
    default: return clrTime;
    }
}

float clearTimeAtEnd(int mode, float clrTime, int roundSeconds, int clockTenths)
{
    switch (groupOf(mode)) {
    // The challenge clock shows time left, so the played part is the difference: a 60 s round
    // stopped at 450 tenths adds 15.0 s to clrTime.
    case Group::Challenge: return clrTime + seconds(roundSeconds * 10 - clockTenths);
    case Group::NoLimit: return seconds(clockTenths);
    default: return clrTime;
    }
}

std::string background(int mode)
{
    switch (groupOf(mode)) {
    case Group::Challenge: return "BG_Taisen.png";
    case Group::NoLimit: return "BG_NoLimitTaisen.png";
    case Group::Training: case Group::Sparring: return "BG_Training.png";
    case Group::Street: return "BG_Street.png";
    case Group::TimeAttack: return "BG_TimeAttack.png";
    case Group::None: break;
    }
    return "";
}

std::string bottomBoard(int mode)
{
    switch (groupOf(mode)) {
    case Group::Challenge: return "Mrk_roundBoard1.png";
    case Group::TimeAttack: return "Mrk_timeAttackBoard1.png";
    default: return "Mrk_timeBoard1.png";
    }
}

std::string normaMessage(int langType)
{
    switch (langType) {
    case Lang_Japanese: return "Msg_Training_Norma0001.png";
    case Lang_French: return "Msg_Training_Norma0003.png";
    case Lang_Spanish: return "Msg_Training_Norma0004.png";
    default: return "Msg_Training_Norma0002.png";
    }
}

std::string dotMark(int k, int n)
{
    // Splits the robots into thirds with integer division. For n = 10 the limits are 3 and 6, so
    // robots 1 to 4 get the first mark, 5 to 7 the second and 8 to 10 the third.
    if (k - 1 <= n / 3)
        return "Mrk_ClearMondaiDot0002.png";
    if (k - 1 <= 2 * n / 3)
        return "Mrk_ClearMondaiDot0003.png";
    return "Mrk_ClearMondaiDot0004.png";
}

GaugeSetUp gauges(int mode)
{
    switch (groupOf(mode)) {
    case Group::Challenge:
        if (mode == Mode_ChallengeHard)
            return {100, 300, 20, 100, true};
        return {100, 100, 20, 20, false};
    case Group::NoLimit: return {100, 100, 30, 30, false};
    // Only the opponent's side has health here: the sandbag, which stepAfterClear replaces when it
    // is down.
    case Group::Training: return {0, 100, 0, 0, false};
    default: return {0, 0, 0, 0, false};
    }
}

float showPunchDelay(int mode)
{
    switch (groupOf(mode)) {
    case Group::Challenge: case Group::NoLimit: return 0.2f;
    case Group::Training: return 0.5f;
    default: return 1.0f;
    }
}

float targetLabelDelay(int mode) { return groupOf(mode) == Group::Training ? 0.5f : 1.5f; }

GloveLayout gloveLayout(int i, float W, float H, float gw, float gh)
{
    // Gloves start outside the window and rest inside, mirrored left and right: with gw = 100 a
    // left upper glove goes from x = -160 to 60. Upper gloves start a quarter of their height off
    // the resting line, lower ones start on it.
    const float upper = H / 2 - 1.25f * gh, lower = H / 2 - 2.5f * gh;
    // Upper left, upper right, lower left, lower right.
    const GloveLayout layouts[4] = {
        {2, 15, -1.6f * gw, H / 2 - gh, -1.6f * gw, upper, 0.6f * gw, upper},
        {1, -15, W + 1.6f * gw, H / 2 - gh, W + 1.6f * gw, upper, W - 0.6f * gw, upper},
        {2, 0, -1.7f * gw, lower, -1.7f * gw, lower, 0.7f * gw, lower},
        {1, 0, W + 1.7f * gw, lower, W + 1.7f * gw, lower, W - 0.7f * gw, lower},
    };
    if (i < 0 || i > 3)
        return {0, 0, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f};
    return layouts[i];
}

bool boardLeavesUpward(int mode)
{
    const Group g = groupOf(mode);
    return g == Group::Challenge || g == Group::Sparring || g == Group::Street;
}

float clearBoardPause(int mode) { return groupOf(mode) == Group::Training ? 0.f : 1.5f; }

std::string bannerPicture(int n)
{
    static const char* const kPictures[12] = {
        "Mrk_moji_Down.png", "Mrk_moji_TKO.png",   "Mrk_moji_KO.png",  "Mrk_moji_Ready.png",
        "Mrk_moji_Fight.png", "Mrk_moji_3.png",    "Mrk_moji_2.png",   "Mrk_moji_1.png",
        "Mrk_moji_Win.png",  "Mrk_moji_Lose.png",  "Mrk_moji_Clear.png", "Mrk_moji_GAMEOVER.png",
    };
    // The table follows the order of the Banner values, which start at 1, hence n - 1. A new
    // banner needs its picture at the same place and a higher limit here.
    return n >= 1 && n <= 12 ? kPictures[n - 1] : "";
}

std::string countVoice(int k)
{
    static const char* const kVoices[3] = {"zek__one.mp3", "zek__two.mp3", "zek__three.mp3"};
    return k >= 1 && k <= 3 ? kVoices[k - 1] : "";
}

std::string roundStartPicture(int mode, int roundCnt)
{
    if (groupOf(mode) != Group::Challenge)
        return "Mrk_moji_Ready.png";
    // Uses the same round limits as roundStartVoice; change both together or picture and voice
    // will disagree.
    if (roundCnt <= 1)
        return "Mrk_moji_Round1.png";
    if (roundCnt == 2)
        return "Mrk_moji_Round2.png";
    return "Mrk_moji_FinalRound.png";
}

std::string roundStartVoice(int mode, int roundCnt)
{
    if (groupOf(mode) != Group::Challenge)
        return "zek__ready.mp3";
    if (roundCnt <= 1)
        return "zek_round1.mp3";
    if (roundCnt == 2)
        return "zek_round2.mp3";
    return "zek__final.mp3";
}

std::string roundEndPicture(int mode)
{
    return groupOf(mode) == Group::TimeAttack ? "Mrk_moji_Finish.png" : "Mrk_moji_TimeUp.png";
}

std::string timeOutGong(int mode) { return isBoxing(mode) ? "gong1.mp3" : "gong3.mp3"; }

namespace {
std::string quiet(const char* base, bool bgmOn)
{
    // The base must become a std::string first, since two character pointers cannot be added. With
    // music off the name gets the "_low" ending, so each base name needs both files.
    return std::string(base) + (bgmOn ? ".mp3" : "_low.mp3");
}
} // namespace

std::string punchHitSound(std::uint32_t r, bool bgmOn)
{
    static const char* const kHits[3] = {"punch-high1", "punch-high2", "punch-middle2"};
    return quiet(kHits[r % 3u], bgmOn);
}

std::string punchGuardSound(std::uint32_t r, bool bgmOn)
{
    static const char* const kGuards[4] = {"Punch1", "Punch2", "Punch3", "Punch4"};
    // The mask keeps the low two bits, which covers 0..3 exactly because the table has four
    // entries; another size needs a remainder, as in punchHitSound.
    return quiet(kGuards[r & 3u], bgmOn);
}

std::string seikaiSound(bool bgmOn) { return quiet("tm2_quiz001good", bgmOn); }

std::string fuseikaiSound(bool bgmOn) { return quiet("tm2_quiz002bad", bgmOn); }

} // namespace TaisenRules
