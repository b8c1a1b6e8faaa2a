/*
 * Keeps one map of named animations, made on first use and freed by destroyInstance(). A reference
 * from getInstance() must not be used past that call.
 */
#include "engine/render/AnimationCache.hpp"

#include <memory>

namespace eng {

namespace {
std::unique_ptr<AnimationCache>& instance()
{
    static std::unique_ptr<AnimationCache> cache;
    return cache;
}
} // namespace

AnimationCache& AnimationCache::getInstance()
{
    auto& p = instance();
    if (!p)
        p.reset(new AnimationCache());
    return *p;
}

void AnimationCache::destroyInstance()
{
    instance().reset();
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    // Null unregisters the name, so the map holds no null entry and a null from getAnimation()
    // means not registered.
    if (animation)
        animations_[name] = animation;
    else
        animations_.erase(name);
}

Animation* AnimationCache::getAnimation(const std::string& name) const
{
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name)
{
    animations_.erase(name);
}

} // namespace eng
