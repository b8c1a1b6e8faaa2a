#pragma once

#include "core/Routes.hpp"

#include <string>

// Tables and sums of the word-list screen.
namespace tangolist {

// Height of the band kept free for the banner at the top of a screen.
float BannerHeight(float winWidth, bool tablet, bool adsOff);

// Cards that fit under the bands, at least one (also for a card of no height).
int CardsPerPage(float winHeight, float bannerHeight, float titleHeight, float cardHeight);

// Pages for `words` words at `perPage` cards each (the last page may be short).
int PageCount(int words, int perPage);

// Start button picture by play mode and display language; "" for a mode without one.
std::string StartButtonPicture(int playMode, int langType);

// Where start and exit lead from the list of a mode.
Route StartRoute(int playMode);
Route ExitRoute(int playMode);

// The toggle sheet of a display language and the name of its frame n (0 meaning
// shown, 1 meaning hidden, 2 reading shown, 3 reading hidden).
std::string ToggleSheet(int langType);
std::string ToggleFrame(int langType, int n);

} // namespace tangolist
