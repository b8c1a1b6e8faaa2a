#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/render/Texture2D.hpp"

#include <map>
#include <set>
#include <string>

namespace eng {

// Pictures by resource name. Emptying the cache only drops its own hold:
// what is on screen stays with the sprites that show it, and a later request
// for the same name decodes the file again.
class TextureCache {
public:
    static TextureCache& getInstance();

    // The cached picture, or the file looked up through FileUtils and decoded.
    // Null for a missing or unreadable file; each such name is logged once,
    // and a file that failed to decode is not tried again.
    Texture2D* addImage(const std::string& name);
    // Adds an already made texture under `key` (replacing any other one).
    void addTexture(Texture2D* texture, const std::string& key);
    // Null when not cached.
    Texture2D* getTextureForKey(const std::string& name) const;

    void removeAllTextures();
    // Missing names are reported, and broken files tried, again (the engine reset).
    void forgetReportedMissing()
    {
        reportedMissing_.clear();
        failedFiles_.clear();
    }
    // Drops the textures nothing but the cache holds (also done when the
    // director purges its cached data).
    void removeUnusedTextures();
    void removeTextureForKey(const std::string& name);
    std::size_t getTextureCount() const { return textures_.size(); }

private:
    // Registers with the director: purging cached data drops unused textures.
    TextureCache();

    std::map<std::string, RefPtr<Texture2D>> textures_;
    std::set<std::string> reportedMissing_;
    // Full paths of files that failed to decode: kept across scene changes
    // (which empty the cache), so a broken picture costs one decoding.
    std::set<std::string> failedFiles_;
};

} // namespace eng
