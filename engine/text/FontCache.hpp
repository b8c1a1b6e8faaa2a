#pragma once

#include "engine/text/TrueTypeFont.hpp"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace eng {

// TrueType fonts by file and size: every label of the same font file and size
// shares one font, and every size of a file one open face. Starts the font
// library on first use.
class FontCache {
public:
    static FontCache& getInstance();

    // The font of a resource name (or absolute path) at a pixel size. Null
    // when the file is missing or unreadable; each such name is logged once.
    std::shared_ptr<TrueTypeFont> getFont(const std::string& name, int pixelSize);
    std::size_t getFontCount() const { return fonts_.size(); }
    // Drops the cache's hold (labels keep the fonts they use) and forgets
    // which files were missing, so they are looked up again.
    void purge();

private:
    FontCache() = default;

    std::map<std::pair<std::string, int>, std::shared_ptr<TrueTypeFont>> fonts_;
    std::set<std::pair<std::string, int>> failed_;
    std::set<std::string> reported_;
};

} // namespace eng
