/*
 * Builds containers in two steps, a non-throwing allocation and then init(), so that a failure of
 * either gives null instead of a half-made node.
 */
#include "engine/ui/Layout.hpp"

#include <new>

namespace eng {

Layout* Layout::create()
{
    auto* l = new (std::nothrow) Layout();
    if (l && l->init()) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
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
