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

// The explanation screen before training, sparring and street matches: the
// corner second talking; for sparring and street the course's message and the
// mode's rule picture; for training the course's letter, its reading and the
// grid of the letters the course asks. A tap starts the battle, once.
class Setumei : public eng::Layer {
public:
    static eng::Scene* scene();
    static Setumei* create();
    ~Setumei() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;

    void ShowSetumei_Training();
    void ShowSetumei_Training_SyutudaiMoji();

    bool isStarted() const { return IsStarted; }

protected:
    Setumei() = default;

private:
    void startBattle();

    eng::Size WinSize;
    eng::RefPtr<eng::EventListenerTouchOneByOne> TouchListener;
    // Set by the first tap: a second tap during the fade must not build a
    // second battle over the first.
    bool IsStarted = false;
};
