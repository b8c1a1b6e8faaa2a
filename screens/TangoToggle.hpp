#pragma once

#include "engine/base/Vec2.hpp"
#include "engine/ui/MenuItem.hpp"

namespace eng {
class Menu;
class MenuItemToggle;
} // namespace eng

// Pieces the word list and the dictionary build alike.
namespace tangoui {

// The meaning (shownFrame 0) or reading (shownFrame 2) toggle in the display
// language: state 0 shown, state 1 hidden, each pressed at scale 1.02.
eng::MenuItemToggle* MakeToggle(int shownFrame, bool shown, const eng::MenuItem::Callback& callback);

// A menu of its own holding one item, placed so that the item sits at `pos`.
eng::Menu* MenuAt(eng::MenuItem* item, eng::Vec2 pos);

} // namespace tangoui
