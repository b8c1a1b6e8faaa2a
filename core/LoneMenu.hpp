#pragma once

#include "engine/base/Vec2.hpp"

namespace eng {
class Menu;
class MenuItem;
} // namespace eng

// A menu holding one item: the item at the menu's origin, the menu at `at`
// (a screen's lone button: quit, exit, next, a toggle).
eng::Menu* loneMenu(eng::MenuItem* item, eng::Vec2 at);
