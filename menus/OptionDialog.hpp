#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/base/Size.hpp"
#include "engine/input/EventListenerTouchOneByOne.hpp"
#include "engine/scene/Layer.hpp"

namespace eng {
class Ref;
}

// The options card: music and sound effects on or off. The toggles act and
// store at once; closing saves nothing. While it is shown the screen below
// gets no touches.
class OptionDialog : public eng::Layer {
public:
    // Allocated and initialised (initLayer); the opener adds it.
    static OptionDialog* create();
    bool initLayer();
    void ShowBG();
    void ShowDialog();
    void ShowEixtButton();
    void ShowTitle();
    void ShowMenu();
    void ShowMenu_BGM();
    void ShowMenu_BGM_Btn();
    void ShowMenu_SE();
    void ShowMenu_SE_Btn();
    void onSoundButtonPressed(eng::Ref* sender);
    void onSeButtonPressed(eng::Ref* sender);
    void onExitButtonPressed(eng::Ref* sender);

    void onEnter() override;
    void onExit() override;

    bool isClosing() const { return closing_; }

    static constexpr int kTagTitle = 201;
    static constexpr float kCardScale = 1.2f;

private:
    OptionDialog() = default;
    // Row heights in the card's space.
    float rowY(bool music) const;
    void addRowLabel(const char* stem, bool music);
    void addRowToggle(bool on, bool music);

    eng::Size WinSize;
    eng::RefPtr<eng::EventListenerTouchOneByOne> listener_;
    bool closing_ = false;
};
