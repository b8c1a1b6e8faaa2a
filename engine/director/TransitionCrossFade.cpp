#include "engine/director/TransitionCrossFade.hpp"

#include "engine/action/ActionInterval.hpp"
#include "engine/base/Log.hpp"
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
    if (!isVisible())
        return;
    const float p = getProgress();
    Scene* out = out_.get();
    Scene* in = in_.get();
    if (!out || p >= 1.f) {
        if (in)
            in->visit(renderer, parentTransform);
        return;
    }
    if (!in || p <= 0.f) {
        out->visit(renderer, parentTransform);
        return;
    }
    // The outgoing scene as it stands, the incoming one over it with the
    // progress as opacity. Both lie on the frame background, so each pixel is
    // (1 - p) outgoing + p incoming, also where a scene leaves gaps.
    out->visit(renderer, parentTransform);
    if (renderer.beginLayer(renderer.getFrameBackground())) {
        in->visit(renderer, parentTransform);
        renderer.endLayer(p);
    } else if (p >= 0.5f) {
        // No off-screen drawing here: cut over halfway.
        in->visit(renderer, parentTransform);
    }
}

} // namespace eng
