/*
 * init() moves the anchor to the lower-left corner, and create(size) sets the size only once
 * creation has given a layout.
 */
#include "engine/ui/Layout.hpp"
#include "engine/base/InitAutoreleased.hpp"

#include <new>

namespace eng {

Layout* Layout::create()
{
    return initAutoreleased(new (std::nothrow) Layout());
}

Layout* Layout::create(const Size& size)
{
    Layout* l = create();
    if (l)
        l->setContentSize(size);
    return l;
}

bool Layout::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.f, 0.f));
    return true;
}

} // namespace eng
