#pragma once

#include "core/Banner.hpp"
#include "engine/base/Color3B.hpp"
#include "engine/base/Size.hpp"
#include "match/PreMatchRules.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

// Tables and formulas of the result screen, its ten-play chart and its
// letter review. Pure: everything comes in as arguments.
namespace kekka {

using prematch::ScreenLang;

// Steps of the result screen's step machine.
enum ResultStep { Step_SetUp = 10, Step_Score = 20, Step_Ranking = 30, Step_News = 40, Step_Review = 50, Step_Leave = 60 };

// --- timeline (seconds from the start of step 20; g = stars) -------------
constexpr float kSetUpWait = 2.0f;      // step 10 -> 20
constexpr float kSpeedRowAt = 4.0f;
constexpr float kStarsAt = 8.0f;
constexpr float kRankingWait = 3.0f;    // step 30 -> 40
constexpr float kReviewAt = 0.5f;       // into step 50
constexpr float kReviewWait = 2.0f;     // step 50 -> 60
constexpr float kTapWait = 0.1f;        // a tap in step 40 -> 50
constexpr float kBalloonAt = 1.0f;      // into step 40 with the news
constexpr float kNewsInfoAt = 3.0f;
inline float judgementAt(int g) { return 9.0f + 0.6f * static_cast<float>(g); }
inline float chartAt(int g) { return 11.0f + 0.6f * static_cast<float>(g); }
inline float scoreWait(int g) { return 16.0f + 0.6f * static_cast<float>(g); }
// The step after the score reveal: the ranking only after a reading time attack.
int stepAfterScore(int mode);

// Step 40 shows the news and opens the hard variant only for a 3-star play of
// the reading challenge whose hard variant is still locked.
bool hardUnlockDue(int mode, int hyoka, bool alreadyOpen);

// --- set-up -------------------------------------------------------------
// Band kept free for the banner at the top; none while ads are off.
inline float bannerHeight(float winWidth, bool iPad, bool adsOff)
{
    return ::bannerHeight(winWidth, iPad, adsOff);
}
struct Background {
    const char* picture;
    std::uint8_t opacity; // reached after the fade-in
};
Background background(int mode);
eng::Color3B labelColour(int mode);

// --- statistics rows ------------------------------------------------------
enum class Arrow { Up, Down, Same };
Arrow arrowFor(float current, float previous);
const char* arrowPicture(Arrow a);
enum class Row { Accuracy, Speed };
std::string rowCaption(Row row, ScreenLang lang);
const char* rowUnit(Row row, ScreenLang lang);
float rowUnitSize(Row row);
// "(last 71.4 %)", or dashes without an earlier play.
std::string previousText(Row row, ScreenLang lang, bool hasPrevious, float previous);
std::string valueText(float v); // "%.1f"

// --- stars and judgement ---------------------------------------------------
struct StarShow {
    int tag;     // 71 centre, 72 left, 73 right
    int slot;    // -1 left, 0 centre, 1 right
    float delay; // before its animation
};
struct StarPlan {
    float duration = 0.f;             // of each star's animation
    std::vector<StarShow> stars;      // in the order they are added
    std::vector<float> soundTimes;    // "tm2_metalhit000.mp3", from the reveal
};
StarPlan starPlan(int hyoka);
std::string judgementPicture(ScreenLang lang, int hyoka);

// --- time-attack ranking ------------------------------------------------
// "1st.  41.50", "2位  ---" (time 0 or less = empty rank).
std::string rankingLine(ScreenLang lang, int rank, float seconds);

// --- hard-mode news -------------------------------------------------------
std::string newsRivalPicture(int course);
std::string newsBalloonPicture(ScreenLang lang);
std::string newsInfoPicture(ScreenLang lang);

// --- ten-play chart -------------------------------------------------------
struct ChartColumn {
    float accuracy = 0.f;     // percent
    float speed = 0.f;        // hits per minute
    float x = 0.f;            // centre, in the frame
    float barY = 0.f;         // bottom of the bar
    float barHeight = 0.f;    // grown height, frame units
    float dotY = 0.f;
    bool latest = false;      // column 9, the play just ended
    bool showSpeed = false;   // a speed number (speed > 0)
    bool topSpeed = false;    // yellow speed number
    float speedY = 0.f;
    bool showAccuracy = false;
    bool highAccuracy = false; // yellow accuracy number (90 % or more)
    float accuracyY = 0.f;
};
// Columns 0 (oldest) to 9 (the play just ended) from the history slots, slot 1
// first: accuracy[k - 1] and speed[k - 1] belong to slot k.
std::array<ChartColumn, 10> chartColumns(const std::array<float, 10>& accuracyBySlot,
                                         const std::array<float, 10>& speedBySlot, eng::Size frame);
constexpr eng::Color3B kBarColour{51, 102, 255};
constexpr eng::Color3B kBarLatestColour{51, 204, 255};
constexpr eng::Color3B kDotColour{153, 51, 51};
constexpr eng::Color3B kDotLatestColour{255, 51, 51};

// --- letter review ----------------------------------------------------------
struct Punch {
    int due = 0;        // the letter due
    bool wrong = false; // a wrong punch
};
struct ReviewPicks {
    std::map<int, int> score;  // by letter number
    std::map<int, int> misses;
    std::vector<int> best;     // at most three, best first
    std::vector<int> missed;   // at most three, most missed first
};
// A right punch scores only when the letter due in the record before was
// another one; every wrong punch costs a point and counts as a miss.
ReviewPicks pickReviewLetters(std::span<const Punch> log);
// Up to three letters with the greatest positive values, ties to the smaller number.
std::vector<int> topThree(const std::map<int, int>& values);
// Centre x of letter j of k in a frame `frameWidth` wide, letters `letterWidth` wide.
float reviewLetterX(float frameWidth, float letterWidth, int k, int j);
std::string nothingText(ScreenLang lang);

} // namespace kekka
