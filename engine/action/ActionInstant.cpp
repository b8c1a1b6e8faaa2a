// Instant actions: CallFunc, RemoveSelf, Show, Hide, Place.
#include "engine/action/ActionInstant.hpp"

#include "engine/action/CallFunc.hpp"
#include "engine/action/Hide.hpp"
#include "engine/action/Place.hpp"
#include "engine/action/RemoveSelf.hpp"
#include "engine/action/Show.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/scene/Node.hpp"

#include <new>

namespace eng {

namespace {

// Callers pass `a && a->init...`, so a failed allocation is never initialised. Here it falls
// through to delete, which accepts null, and null is returned.
template <class T>
T* finish(T* a, bool ok)
{
    if (a && ok) {
        a->autorelease();
        return a;
    }
    delete a;
    return nullptr;
}

} // namespace

CallFunc* CallFunc::create(std::function<void()> func)
{
    auto* a = new (std::nothrow) CallFunc();
    return finish(a, a && a->initWithFunction(std::move(func)));
}

bool CallFunc::initWithFunction(std::function<void()> func)
{
    func_ = std::move(func);
    return init();
}

void CallFunc::update(float)
{
    if (!func_)
        return;
    // The function may stop this action; keep it alive while it runs.
    RefPtr<CallFunc> self(this);
    // A copy is called, so the running function stays intact even if it replaces func_ through
    // initWithFunction().
    std::function<void()> f = func_;
    f();
}

RemoveSelf* RemoveSelf::create()
{
    auto* a = new (std::nothrow) RemoveSelf();
    return finish(a, a && a->init());
}

// Removal can release the node. The action manager holds the target while stepping its actions,
// and nothing here touches the node afterwards.
void RemoveSelf::update(float)
{
    if (Node* t = target_)
        t->removeFromParentAndCleanup(true);
}

Show* Show::create()
{
    auto* a = new (std::nothrow) Show();
    return finish(a, a && a->init());
}

// A stopped action has lost its target, so a late update() changes nothing.
void Show::update(float)
{
    if (target_)
        target_->setVisible(true);
}

Hide* Hide::create()
{
    auto* a = new (std::nothrow) Hide();
    return finish(a, a && a->init());
}

void Hide::update(float)
{
    if (target_)
        target_->setVisible(false);
}

Place* Place::create(const Vec2& position)
{
    auto* a = new (std::nothrow) Place();
    return finish(a, a && a->initWithPosition(position));
}

// Only stores the position; the node moves when the first step calls update().
bool Place::initWithPosition(const Vec2& position)
{
    position_ = position;
    return init();
}

void Place::update(float)
{
    if (target_)
        target_->setPosition(position_);
}

} // namespace eng
