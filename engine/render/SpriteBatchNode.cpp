/*
 * Builds autoreleased parent nodes that remember a texture and a capacity; the file variant gets
 * its texture from the cache first.
 */
#include "engine/render/SpriteBatchNode.hpp"

#include "engine/render/TextureCache.hpp"

#include <new>

namespace eng {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, std::size_t capacity)
{
    return createWithTexture(TextureCache::getInstance().addImage(file), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, std::size_t capacity)
{
    auto* n = new (std::nothrow) SpriteBatchNode();
    if (!n)
        return nullptr;
    // Initialised before autorelease(), so a failed node has no pool entry and can be deleted
    // directly.
    if (!n->init()) {
        delete n;
        return nullptr;
    }
    n->texture_ = texture;
    n->capacity_ = capacity;
    n->autorelease();
    return n;
}

} // namespace eng
