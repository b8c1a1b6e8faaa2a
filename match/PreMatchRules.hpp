#pragma once

#include "engine/base/Vec2.hpp"

#include <optional>
#include <string>
#include <string_view>

// Tables of the goal and explanation screens, and the language choice that
// every screen around the battle shares. Pure: no engine state is read.
namespace prematch {

// The display language of the localised pictures (GameManager::GetLangType:
// 9 Japanese, 2 French, 5 Spanish, anything else English).
enum class ScreenLang { Japanese, English, French, Spanish };
ScreenLang screenLangOf(int langType);

// "Stem0001.png" (Japanese) to "Stem0004.png" (Spanish).
std::string fourWay(std::string_view stem, ScreenLang lang);

// Opponent picture number of a course: courses 6 to 10 and 11 to 15 reuse 1 to 5.
int rivalNumber(int course);

// --- goal screen --------------------------------------------------------
std::string goalBackground(int mode);
std::string goalOpponentPicture(int mode, int course);
std::string themeTitlePicture(ScreenLang lang, int course);

// --- explanation screen -------------------------------------------------
std::string explainBackground(int mode);
struct ExplainPictures {
    std::string message; // the course's message
    std::string rule;    // the mode's rule picture
};
// Sparring and street only.
std::optional<ExplainPictures> explainPictures(int mode, ScreenLang lang, int course);

// Centre of the k-th letter of the grid (k from 0): five columns 1.2 picture
// widths apart, centred on `winWidth`; rows 1.5 picture heights apart, the
// first 1.25 picture heights below `layerHeight` / 2.
eng::Vec2 gridPosition(int k, float winWidth, float layerHeight, float picW, float picH);

} // namespace prematch
