#include "engine/text/FontCache.hpp"

#include "engine/base/Log.hpp"
#include "engine/data/FileUtils.hpp"

namespace eng {

FontCache& FontCache::getInstance()
{
    static FontCache cache;
    return cache;
}

std::shared_ptr<TrueTypeFont> FontCache::getFont(const std::string& name, int pixelSize)
{
    const auto key = std::make_pair(name, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    if (failed_.count(key))
        return nullptr;

    // Another size of the same file shares its open face: opening a face again
    // reads and parses the font file again.
    for (const auto& [other, font] : fonts_)
        if (other.first == name) {
            auto sized = TrueTypeFont::atSize(*font, pixelSize);
            if (!sized)
                failed_.insert(key);
            else
                fonts_[key] = sized;
            return sized;
        }

    const std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) {
        if (reported_.insert(name).second)
            Log::error("Font", "font not found: " + name + "; its labels stay empty");
        failed_.insert(key);
        return nullptr;
    }
    auto font = TrueTypeFont::open(path, pixelSize);
    if (!font) {
        // open() said why; do not try (and log) again for every label.
        failed_.insert(key);
        return nullptr;
    }
    fonts_[key] = font;
    return font;
}

void FontCache::purge()
{
    fonts_.clear();
    failed_.clear();
    reported_.clear();
}

} // namespace eng
