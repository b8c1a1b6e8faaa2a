#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/Node.hpp"

#include <string>

namespace eng {

// A parent for many sprites of one picture. Its children draw like any
// children; the capacity is only the initial room reserved, more may be added.
class SpriteBatchNode : public Node {
public:
    static constexpr std::size_t kDefaultCapacity = 29;

    // Never null: a missing picture gives a batch node without a texture.
    static SpriteBatchNode* create(const std::string& file, std::size_t capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, std::size_t capacity = kDefaultCapacity);

    Texture2D* getTexture() const { return texture_.get(); }
    std::size_t getCapacity() const { return capacity_; }

private:
    RefPtr<Texture2D> texture_;
    std::size_t capacity_ = kDefaultCapacity;
};

} // namespace eng
