#pragma once

#include "engine/base/Vec2.hpp"
#include "engine/ui/MenuItem.hpp"

#include <optional>

namespace eng {
class Menu;
class MenuItemToggle;
class Node;
} // namespace eng

class TangoCardSprite;

// Pieces the word list and the dictionary build alike.
namespace tangoui {

// Tags both screens give the exit menu, its button and the two toggle menus.
constexpr int kTagExitMenu = 317;
constexpr int kTagImiMenu = 319;
constexpr int kTagYomiMenu = 320;
constexpr int kTagExitButton = 321;

// The meaning (shownFrame 0) or reading (shownFrame 2) toggle in the display
// language: state 0 shown, state 1 hidden, each pressed at scale 1.02.
eng::MenuItemToggle* MakeToggle(int shownFrame, bool shown, const eng::MenuItem::Callback& callback);

// Adds the meaning toggle in a menu of its own right of the exit button, or
// the reading toggle right of the meaning toggle; nothing when the button it
// is placed from is missing.
enum class Toggle { Imi, Yomi };
void AddToggle(eng::Node* screen, int z, Toggle which, bool shown, const eng::MenuItem::Callback& callback);

// A point of the card's parent in the card's own coordinates, when it lies on
// the card (its scaled box, centred on its position).
std::optional<eng::Vec2> PointOnCard(const TangoCardSprite* card, eng::Vec2 p);

} // namespace tangoui
