#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/render/Animation.hpp"

#include <map>
#include <string>

namespace eng {

// Animations by name, shared by the whole game.
class AnimationCache {
public:
    static AnimationCache& getInstance();
    // Empties the store (a later getInstance() gives an empty one).
    static void destroyInstance();

    // Registering a name again replaces the animation under it.
    void addAnimation(Animation* animation, const std::string& name);
    // Null when not registered.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAll() { animations_.clear(); }
    std::size_t getAnimationCount() const { return animations_.size(); }

private:
    AnimationCache() = default;

    std::map<std::string, RefPtr<Animation>> animations_;
};

} // namespace eng
