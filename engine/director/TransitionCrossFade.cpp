#include "engine/director/TransitionCrossFade.hpp"

#include "engine/action/ActionInterval.hpp"
#include "engine/base/Log.hpp"
#include "engine/director/Director.hpp"
#include "engine/render/Renderer.hpp"

#include <algorithm>
#include <new>

namespace eng {

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* next)
{
    auto* t = new (std::nothrow) TransitionCrossFade();
    if (t && t->initWithDuration(duration, next)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

bool TransitionCrossFade::initWithDuration(float duration, Scene* next)
{
    if (!next) {
        Log::error("TransitionCrossFade", "no scene to fade to");
        return false;
    }
    if (!Scene::init())
        return false;
    duration_ = std::max(duration, 0.f);
    in_ = next;
    return true;
}

float TransitionCrossFade::getProgress() const
{
    if (finished_ || duration_ <= 0.f)
        return 1.f;
    return static_cast<float>(std::clamp(elapsed_ / static_cast<double>(duration_), 0.0, 1.0));
}

void TransitionCrossFade::start(Scene* outgoing)
{
    out_ = outgoing;
    elapsed_ = 0.0;
    finished_ = false;
}

bool TransitionCrossFade::advance(double dt)
{
    if (finished_)
        return false;
    elapsed_ += dt;
    return elapsed_ >= static_cast<double>(duration_) - ActionInterval::kTimeTolerance;
}

void TransitionCrossFade::finish()
{
    if (finished_)
        return;
    finished_ = true;
    if (RefPtr<Scene> out = out_) {
        out->onExit();
        out->cleanup();
    }
    out_.reset();
    // The transition itself leaves; the incoming scene stays entered.
    Node::onExit();
}

void TransitionCrossFade::onEnter()
{
    Node::onEnter();
    if (in_)
        in_->onEnter();
}

void TransitionCrossFade::onExit()
{
    // Only when the fade is cut short (director reset): both scenes leave.
    Node::onExit();
    if (out_)
        out_->onExit();
    if (in_ && !finished_)
        in_->onExit();
}

void TransitionCrossFade::cleanup()
{
    Node::cleanup();
    if (out_)
        out_->cleanup();
    if (in_ && !finished_)
        in_->cleanup();
}

void TransitionCrossFade::visit(Renderer& renderer, const AffineTransform& parentTransform)
{
    // Fades through a dim: the outgoing scene darkens over the first half, the
    // incoming one brightens over the second (the renderer has no global alpha).
    const float p = getProgress();
    const Size win = Director::getInstance().getWinSize();
    Scene* shown = p < 0.5f ? out_.get() : in_.get();
    const float dim = p < 0.5f ? p * 2.f : (1.f - p) * 2.f;
    if (shown)
        shown->visit(renderer, parentTransform);
    if (dim > 0.f)
        renderer.drawSolidRect(Rect(Vec2(), win), Color4F(0.f, 0.f, 0.f, dim), parentTransform);
}

} // namespace eng
