#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/base/Size.hpp"
#include "engine/input/EventListenerTouchOneByOne.hpp"
#include "engine/scene/Layer.hpp"

#include <string>

namespace eng {
class Ref;
}

// The card the title screen shows once, on the first start: two pages, a
// tap turns to the second, the close button takes the card away. While it is
// shown the screen below gets no touches.
class NewsDialog : public eng::Layer {
public:
    static constexpr int Kind_Start = 301;

    // Allocated and initialised (initLayer); the opener calls StartType, adds it and calls Show.
    static NewsDialog* create();
    bool initLayer();
    void StartType(int kind);
    void Show();
    void ShowBG();
    void ShowDialog();
    void ShowEixtButton();
    std::string DialogFileName() const;
    void Save_Shown();
    void ChangePage();
    void onExitButtonPressed(eng::Ref* sender);

    void onEnter() override;
    void onExit() override;

    int page() const { return page_; }
    int kind() const { return kind_; }
    bool isClosing() const { return closing_; }

private:
    NewsDialog() = default;
    void onTouchEnded();

    eng::Size WinSize;
    int kind_ = 0;
    int page_ = 0;
    eng::RefPtr<eng::EventListenerTouchOneByOne> listener_;
    bool turning_ = false; // the page turn has started
    bool closing_ = false; // the close button has been pressed
};
