#pragma once

#include "engine/input/EventListener.hpp"

#include <functional>

namespace eng {

class Event;

enum class KeyCode : int {
    None = 0,
    Back = 6, // Android back key; Escape and Backspace on the desktop
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
};

} // namespace eng
