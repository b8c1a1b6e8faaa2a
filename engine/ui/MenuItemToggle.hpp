#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/ui/MenuItem.hpp"

#include <vector>

namespace eng {

// A menu item that cycles through states, each shown by one sub-item. A tap
// advances to the next state (after the last comes the first) and then calls
// the callback, which reads the new state with getSelectedIndex().
// setSelectedIndex() changes the state without calling it.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* createWithCallback(const Callback& callback, const std::vector<MenuItem*>& items);
    bool initWithCallback(const Callback& callback, const std::vector<MenuItem*>& items);

    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return subItems_; }
    int getSelectedIndex() const { return index_; }
    // An index outside the states is ignored.
    void setSelectedIndex(int index);
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;

protected:
    MenuItemToggle() = default;

private:
    void show(int index);

    std::vector<RefPtr<MenuItem>> subItems_;
    RefPtr<MenuItem> shown_;
    int index_ = 0;
};

} // namespace eng
