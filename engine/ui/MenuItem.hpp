#pragma once

#include "engine/scene/Node.hpp"

#include <functional>

namespace eng {

// A tappable entry of a Menu. The menu shows it pressed (selected) while a
// touch that began on it stays on it and activates it when that touch ends on
// it; activation calls the callback with the item as sender. A disabled item
// takes no touches and activate() does nothing.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create();
    static MenuItem* create(const Callback& callback);
    bool init() override;
    // Sets the callback; may be called again on a live item.
    bool initWithCallback(const Callback& callback);

    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }

    void setCallback(const Callback& callback) { callback_ = callback; }
    const Callback& getCallback() const { return callback_; }

protected:
    MenuItem();

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

} // namespace eng
