#pragma once

#include "core/PlayModes.hpp"

#include <cstdint>
#include <string>

// The battle's tables and formulas, free of the engine: mode groups, step
// waits, punch power, flight times, the stand-up delay, health top-ups,
// grades, clear times, banners, voices and sound files. TaisenGame holds the
// state and the stage and asks these for every number and name.
namespace TaisenRules {

// --- mode groups ---------------------------------------------------------
using Group = PlayModes::Group;

Group groupOf(int mode);
const char* groupName(Group g);
bool isPlayMode(int mode);
// Challenge and no-limit: the rival boxer with health gauges.
bool isBoxing(int mode);
bool isSpell(int mode);
// Round clock counting up from 0 (no-limit, time attack) instead of down.
bool countsUp(int mode);
// Training, sparring and street: one timed round with a hit quota.
bool isQuotaMode(int mode);
// A corner second at the start of the match (time attack makes its own at the first question).
bool hasSecondAtStart(int mode);
// The hero's third knock-down in a round is a technical knock-out (modes 1, 3).
bool heroTkoOnThirdDown(int mode);
// The opponent's third knock-down in a round is a technical knock-out (1, 3, 21).
bool opponentTkoOnThirdDown(int mode);
// Number of courses of the mode's menu (0 for modes without a battle).
int courseCount(int mode, int trainingCourses);

// Where quitting and the result screen return to.
using Menu = PlayModes::Menu;
Menu returnMenu(int mode);

// --- steps ------------------------------------------------------------------
enum Step {
    Step_SetUp = 10,
    Step_RoundStart = 20,
    Step_NextQuestion = 30,
    Step_Live = 40,
    Step_HeroDown = 70,
    Step_HeroTko = 80,
    Step_OppDown = 90,
    Step_TimeOut = 100,
    Step_NewSandbag = 105,
    Step_NextRobot = 108,
    Step_Count1 = 110,
    Step_Count2 = 120,
    Step_Count3 = 130,
    Step_KnockOut = 140,
    Step_OppTko = 150,
    Step_HeroUp = 160,
    Step_OppUp = 170,
    Step_Lose = 180,
    Step_Win = 190,
    Step_Clear = 200,
    Step_GameOver = 210,
    Step_Leave = 220,
};

// The fixed part of a step: where it goes and after how many tenths of a
// second. Steps whose next step depends on the play (100, 140) give -1; steps
// that start no timer (40, 220) give wait -1. Unknown steps give {-1, -1}.
struct StepRow {
    int next;
    int waitTenths;
};
StepRow stepRow(int step, int mode);
bool isKnownStep(int step);

// --- the round clock (whole tenths of a second) -----------------------------
constexpr int kClockCapTenths = 9999;     // 999.9 s
constexpr int kPenaltyTenths = 50;        // time attack, each wrong punch
int roundTimeTenths(int roundSeconds, int mode); // the start value: 0 when counting up
// One tick of 0.1 s: up (capped) or down (floored at 0).
int tickClock(int tenths, int mode);
// The label: "%.1f" of tenths / 10.
std::string clockText(int tenths);
inline float seconds(int tenths) { return float(tenths) / 10.f; }

// --- punches ----------------------------------------------------------------
// Power by reaction time (seconds).
int punchPower(double reaction);
// Power handed to the opponent of the mode (hard rival one less, sandbag 3x).
int powerForMode(int w, int mode);
// Flight time of glove n (1..6); 0 for other numbers.
float flightTime(int glove, bool training);
// 1 when the glove lay in the right half, else 2.
int punchSide(float gloveX, float winWidth);
// Misses counted for one wrong punch (2 in sparring and time attack).
int missesPerWrong(int mode);

enum class WrongAnswer { Counter, Guard, Sounds, RoboCounter };
WrongAnswer wrongAnswer(int mode);
// Street counters animate but cost nothing.
bool counterCosts(int mode);

enum class Help { None, Meaning, Reading };
Help helpKind(int mode);

// --- knock-downs and rounds -------------------------------------------------
// Seconds a downed boxer waits before its recover(): s is its stamina rate (0..1), r a random value.
float standUpDelay(float staminaRate, std::uint32_t r);
// Health top-up of the hero at a challenge round start.
int heroTopUp(int roundCnt);
int opponentTopUp(int roundCnt, int mode);
// Step after a question clear. oppDown: the opponent (boxing), the sandbag (training) is down.
int stepAfterClear(int mode, bool oppDown, int oppDownCount, int clearCnt, int clearNorma);
// Step after the hero goes down: 80 (TKO) or 70.
int stepAfterHeroDown(int mode, int heroDownCount);
// Step 140: the opponent tested first.
int stepAfterKnockOut(bool oppDown, bool heroDown);
// Step 100: the next step.
int stepAfterTimeOut(int mode, int roundCnt, int hitCnt, int norma);

// --- grades and clear time ----------------------------------------------------
int challengeGrade(int roundCnt, int hitCnt);
int timeGrade(int tenths); // no-limit win, time attack
int quotaGrade(int hitCnt, int norma);
int norma(int mode);       // 30, 35, 40; 0 elsewhere
constexpr int kClearNorma = 10;
// Clear time after the time out (step 100).
float clearTimeAtTimeOut(int mode, float clrTime, int roundSeconds, int clockTenths);
// Clear time at the lose or win steps (180, 190).
float clearTimeAtEnd(int mode, float clrTime, int roundSeconds, int clockTenths);

// --- stage ------------------------------------------------------------------------
std::string background(int mode);
std::string bottomBoard(int mode);
std::string normaMessage(int langType);
// Mark over the time-attack dot of robot k of n.
std::string dotMark(int k, int n);
// Health maxima and stamina: hero and opponent.
struct GaugeSetUp {
    int heroMax, oppMax, heroStamina, oppStamina;
    bool oppTwin;
};
GaugeSetUp gauges(int mode);
// Question entrance: delay of showPunch and of the target label (seconds).
float showPunchDelay(int mode);
float targetLabelDelay(int mode);
// Answer glove i (0..3): its picture kind and angle, where it and its glow
// start and where both come to rest. gw, gh: the glove's size. Other i: all 0.
struct GloveLayout {
    int kind, angle;
    float startX, startY, glowX, glowY, restX, restY;
};
GloveLayout gloveLayout(int i, float W, float H, float gw, float gh);
// hideMondai: up by 0.3 H (challenge, sparring, street) or out to the left.
bool boardLeavesUpward(int mode);
// The board's pause after the spoken word before it goes (do_OnClear).
float clearBoardPause(int mode);

// --- banners, voices, sounds ------------------------------------------------------
enum Banner {
    Banner_Down = 1, Banner_TKO, Banner_KO, Banner_Ready, Banner_Fight,
    Banner_3, Banner_2, Banner_1, Banner_Win, Banner_Lose, Banner_Clear, Banner_GameOver,
};
// "" outside 1..12.
std::string bannerPicture(int n);
std::string countVoice(int k); // 1..3
std::string roundStartPicture(int mode, int roundCnt);
std::string roundStartVoice(int mode, int roundCnt);
std::string roundEndPicture(int mode);
std::string timeOutGong(int mode); // step 100

std::string punchHitSound(std::uint32_t r, bool bgmOn);
std::string punchGuardSound(std::uint32_t r, bool bgmOn);
std::string seikaiSound(bool bgmOn);
std::string fuseikaiSound(bool bgmOn);

} // namespace TaisenRules
