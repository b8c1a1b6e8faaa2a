#include "engine/ui/MenuItem.hpp"

#include <new>

namespace eng {

MenuItem* MenuItem::create()
{
    return create(Callback());
}

MenuItem* MenuItem::create(const Callback& callback)
{
    auto* item = new (std::nothrow) MenuItem();
    if (item && item->initWithCallback(callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

// Placed by its centre, as every picture; set here so that a later
// initialisation of a live item keeps what its owner changed.
MenuItem::MenuItem()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

bool MenuItem::init()
{
    return initWithCallback(Callback());
}

bool MenuItem::initWithCallback(const Callback& callback)
{
    callback_ = callback;
    return true;
}

void MenuItem::activate()
{
    if (!enabled_ || !callback_)
        return;
    // The callback may replace itself or drop the item's last owner.
    RefPtr<MenuItem> keep(this);
    Callback cb = callback_;
    cb(this);
}

void MenuItem::selected()
{
    selected_ = true;
}

void MenuItem::unselected()
{
    selected_ = false;
}

void MenuItem::setEnabled(bool on)
{
    enabled_ = on;
}

} // namespace eng
