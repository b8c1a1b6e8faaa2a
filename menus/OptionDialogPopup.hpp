#pragma once

#include "core/MyMenuItem.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/base/Size.hpp"
#include "engine/base/Vec2.hpp"
#include "engine/input/EventListenerTouchOneByOne.hpp"

#include <functional>
#include <string>

namespace eng {
class MenuItem;
class Node;
} // namespace eng

// What the option and news pop-ups share: the dimmed background, the card's
// jump in and out, the close button and the listener that keeps touches from
// the screen below.
namespace popup {

constexpr int kTagBackground = 10;
constexpr int kTagCard = 301;
constexpr float kJumpHeight = 200.f;
constexpr float kCloseTime = 0.2f;

// The dimmed background over the whole window.
void addDimmedBackground(eng::Node* dialog, const eng::Size& win);
// Puts the card below the screen and jumps it to the window's centre.
void jumpIn(eng::Node* card, const eng::Size& win, float duration);
// A close button at `shownScale` of its picture, near the card's top-left corner.
MyMenuItem* addCloseButton(eng::Node* card, const char* file, float shownScale, eng::Ref* target,
                           MyMenuItem::MenuHandler handler);
// A swallowing listener on the dialog that takes every touch; `ended` hears
// the end of each one (may be empty).
eng::RefPtr<eng::EventListenerTouchOneByOne> swallowTouches(eng::Node* dialog, std::function<void()> ended);
// Jumps the card below the screen, then drops the listener and removes the dialog.
void jumpOutAndRemove(eng::Node* dialog, eng::Node* card, const eng::Size& win,
                      eng::RefPtr<eng::EventListenerTouchOneByOne>& listener);

// The toggles' click, while sound effects are on.
void playSwitch();
// The state a toggle (the sender of its handler) has just taken.
int stateOf(eng::Ref* sender);

// One state of a toggle: the picture, pressed a little larger.
eng::MenuItem* toggleState(const std::string& file);

} // namespace popup
