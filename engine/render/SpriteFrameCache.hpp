#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/render/SpriteFrame.hpp"

#include <map>
#include <string>

namespace eng {

// Frames of the sprite sheets by frame name (no extension). The sheet format
// is described in docs/resource-formats.md.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Reads a sheet and adds its frames. Adding a sheet again is harmless: its
    // frames still cached stay the same objects and frames released since come
    // back. When two sheets name the same frame, the sheet added last (or again)
    // wins. False (and
    // logged with file, element and reason) when the sheet or its picture is
    // missing or malformed; nothing is added then.
    [[nodiscard]] bool addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when no sheet added so far has the frame.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }

    // Releases the frames that nothing but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    std::size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;

    struct Entry {
        RefPtr<SpriteFrame> frame;
        std::string sheet; // the sheet it came from; empty when added by hand
    };
    std::map<std::string, Entry> frames_;
};

} // namespace eng
