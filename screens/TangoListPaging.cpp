/*
 * Answers the word-list screen's layout, picture and route questions from the arguments alone and
 * keeps no state. The sums form a chain: the banner height goes into CardsPerPage, and the count
 * from there into PageCount. The tables turn a play mode into a start picture or a route, and a
 * display language into file and frame names.
 */
#include "screens/TangoListPaging.hpp"

#include "core/Banner.hpp"
#include "core/GameManager.hpp"

#include <algorithm>
#include <cstdio>

namespace tangolist {

float BannerHeight(float winWidth, bool tablet, bool adsOff)
{
    return ::bannerHeight(winWidth, tablet, adsOff);
}

int CardsPerPage(float winHeight, float bannerHeight, float titleHeight, float cardHeight)
{
    // Written as a negation so that NaN is caught along with zero and negative heights before the
    // division.
    if (!(cardHeight > 0.f))
        return 1;
    // Each card takes 1.1 times its height, the extra tenth being the gap. With a window of 1136,
    // bands of 100 and 96 and a card of 160, 940 / 176 gives 5.34, so 5 cards.
    const float fit = (winHeight - bannerHeight - titleHeight) / (1.1f * cardHeight);
    return std::max(1, fit > 0.f ? int(fit) : 0);
}

int PageCount(int words, int perPage)
{
    if (words <= 0 || perPage <= 0)
        return 0;
    // A remainder adds one short page: 12 words at 5 a page give 3 pages, 10 words give 2.
    return words / perPage + (words % perPage ? 1 : 0);
}

namespace {

const char* startBase(int playMode)
{
    switch (playMode) {
    case Mode_Challenge: return "Btn_StartChallenge";
    case Mode_ChallengeSpell: return "Btn_StartSpell";
    case Mode_Street:
    case Mode_StreetSpell: return "Btn_StartStreet";
    case Mode_Sparring:
    case Mode_SparringSpell: return "Btn_StartSparring";
    case Mode_ChallengeNoLimit: return "Btn_StartChallengeNoLimit";
    case Mode_ChallengeNoLimitSpell: return "Btn_StartSpellNoLimit";
    case Mode_TimeAttack:
    case Mode_TimeAttackSpell: return "Btn_StartTimeAttack";
    default: return nullptr;
    }
}

int languageDigit(int langType)
{
    switch (langType) {
    case Lang_Japanese: return 1;
    case Lang_French: return 3;
    case Lang_Spanish: return 4;
    // Other languages fall back to 2 here and to "_en" in languageSuffix; keep the two defaults in
    // step.
    default: return 2;
    }
}

bool isChallengeFamily(int playMode)
{
    switch (playMode) {
    case Mode_Challenge:
    case Mode_ChallengeSpell:
    case Mode_ChallengeNoLimit:
    case Mode_ChallengeNoLimitSpell:
    case Mode_TimeAttack:
    case Mode_TimeAttackSpell: return true;
    default: return false;
    }
}

bool isSparringOrStreet(int playMode)
{
    return playMode == Mode_Sparring || playMode == Mode_SparringSpell || playMode == Mode_Street ||
           playMode == Mode_StreetSpell;
}

const char* languageSuffix(int langType)
{
    switch (langType) {
    case Lang_Japanese: return "";
    case Lang_Spanish: return "_es";
    case Lang_French: return "_fr";
    default: return "_en";
    }
}

} // namespace

std::string StartButtonPicture(int playMode, int langType)
{
    const char* base = startBase(playMode);
    if (!base)
        return "";
    char name[64];
    std::snprintf(name, sizeof name, "%s000%d.png", base, languageDigit(langType));
    return name;
}

Route StartRoute(int playMode)
{
    if (isChallengeFamily(playMode))
        return Route::Goal;
    if (isSparringOrStreet(playMode))
        return Route::Explain;
    // Modes in neither family, which also have no start picture, lead to the title.
    return Route::Title;
}

Route ExitRoute(int playMode)
{
    // The course menu route picks the challenge, sparring or street menu by PlayMode.
    if (isChallengeFamily(playMode) || isSparringOrStreet(playMode))
        return Route::Menu;
    return Route::Title;
}

std::string ToggleSheet(int langType)
{
    return std::string("Btn_Imi_TangoList") + languageSuffix(langType) + ".plist";
}

std::string ToggleFrame(int langType, int n)
{
    char name[64];
    std::snprintf(name, sizeof name, "Btn_Imi_TangoList%s%04d", languageSuffix(langType), n);
    return name;
}

} // namespace tangolist
