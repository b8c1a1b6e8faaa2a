/*
 * Finds pictures by name in a map that holds a reference to each, and loads the ones it lacks.
 * Failures are remembered by full path and warnings by name, so asking again for a bad picture
 * returns null without decoding or logging.
 */
#include "engine/render/TextureCache.hpp"

#include "engine/base/Log.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/director/Director.hpp"

namespace eng {

TextureCache& TextureCache::getInstance()
{
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache()
{
    Director::getInstance().addPurgeHook([this] { removeUnusedTextures(); });
}

Texture2D* TextureCache::addImage(const std::string& name)
{
    // Checked before any path is resolved, so a texture put in by addTexture is found even when no
    // file has that name.
    if (auto it = textures_.find(name); it != textures_.end())
        return it->second.get();
    const std::string path = name.empty() ? std::string() : FileUtils::getInstance().fullPathForFilename(name);
    if (!path.empty() && failedFiles_.count(path))
        return nullptr;
    Texture2D* texture = path.empty() ? nullptr : Texture2D::createWithFile(path, name);
    if (!texture) {
        if (!path.empty())
            failedFiles_.insert(path);
        if (reportedMissing_.insert(name).second)
            Log::warning("texture", "picture not found: \"" + name + "\"");
        return nullptr;
    }
    // The texture comes back autoreleased; the reference the map takes here keeps it past the next
    // drain of the pool.
    textures_[name] = texture;
    return texture;
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key)
{
    if (texture)
        textures_[key] = texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const
{
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures()
{
    textures_.clear();
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the map's own reference.
        if (it->second->getReferenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeTextureForKey(const std::string& name)
{
    textures_.erase(name);
}

} // namespace eng
