/*
 * Holds a list of sub-items but keeps only the one for the current state as a child. show() is the
 * single place that swaps that child, and the list keeps the others alive while they are out of
 * the tree. A sub-item out of the tree is not told of presses, so show() gives it the toggle's
 * present enabled and pressed state when it comes in.
 */
#include "engine/ui/MenuItemToggle.hpp"

#include <new>

namespace eng {

MenuItemToggle* MenuItemToggle::createWithCallback(const Callback& callback, const std::vector<MenuItem*>& items)
{
    auto* t = new (std::nothrow) MenuItemToggle();
    if (t && t->initWithCallback(callback, items)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

bool MenuItemToggle::initWithCallback(const Callback& callback, const std::vector<MenuItem*>& items)
{
    if (!MenuItem::initWithCallback(callback))
        return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    if (shown_)
        removeChild(shown_.get(), true);
    // Must be cleared before show(0): if the new list began with the item just removed, show()
    // would take it for already shown and never add it back.
    shown_.reset();
    subItems_.clear();
    for (MenuItem* item : items)
        if (item)
            subItems_.emplace_back(item);
    index_ = 0;
    // With an empty list this finds no item and shows nothing; the index stays 0, so the first
    // sub-item added later appears at once.
    show(0);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item)
{
    if (!item)
        return;
    subItems_.emplace_back(item);
    if (!shown_)
        show(index_);
}

MenuItem* MenuItemToggle::getSelectedItem() const
{
    if (index_ < 0 || index_ >= static_cast<int>(subItems_.size()))
        return nullptr;
    return subItems_[static_cast<std::size_t>(index_)].get();
}

void MenuItemToggle::setSelectedIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(subItems_.size()))
        return;
    show(index);
}

void MenuItemToggle::show(int index)
{
    index_ = index;
    MenuItem* next = getSelectedItem();
    // The index has already changed here, so a list holding the same item twice still counts its
    // states correctly.
    if (next == shown_.get())
        return;
    if (shown_) {
        shown_->unselected();
        // Removed without cleanup, as the item may be shown again on a later tap.
        removeChild(shown_.get(), false);
    }
    shown_ = next;
    if (!next)
        return;
    next->setEnabled(isEnabled());
    if (isSelected())
        next->selected();
    else
        next->unselected();
    // The toggle takes the size of the state shown; the state sits at its centre.
    const Size s = next->getContentSize();
    setContentSize(s);
    next->setAnchorPoint(Vec2(0.5f, 0.5f));
    next->setPosition(s.width / 2, s.height / 2);
    addChild(next);
}

void MenuItemToggle::activate()
{
    if (!isEnabled())
        return;
    if (!subItems_.empty())
        show((index_ + 1) % static_cast<int>(subItems_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected()
{
    MenuItem::selected();
    if (shown_)
        shown_->selected();
}

void MenuItemToggle::unselected()
{
    MenuItem::unselected();
    if (shown_)
        shown_->unselected();
}

void MenuItemToggle::setEnabled(bool on)
{
    MenuItem::setEnabled(on);
    // Reaches the sub-items out of the tree as well, unlike a press, which goes to the shown one
    // only.
    for (const RefPtr<MenuItem>& item : subItems_)
        item->setEnabled(on);
}

} // namespace eng
