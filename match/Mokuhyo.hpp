#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/base/Size.hpp"
#include "engine/input/EventListenerTouchOneByOne.hpp"
#include "engine/scene/Layer.hpp"

namespace eng {
class Event;
class Scene;
class Touch;
} // namespace eng

// The goal screen before every challenge-family match: the hero and the
// opponent slide in, the course's theme title fades in, and the battle starts
// after 5 s or at the first touch, once.
class Mokuhyo : public eng::Layer {
public:
    static eng::Scene* scene();
    static Mokuhyo* create();
    ~Mokuhyo() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;

    // Starts the battle the first time; later calls do nothing.
    void goStart();
    void initShow();
    void ShowBG();
    void ShowTheme();

    bool isStarted() const { return IsStarted; }

    static constexpr float kStartAfter = 5.0f;

protected:
    Mokuhyo() = default;

private:
    eng::Size WinSize;
    bool IsStarted = false;
    eng::RefPtr<eng::EventListenerTouchOneByOne> TouchListener;
};
