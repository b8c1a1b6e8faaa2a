/*
 * Loads sprite sheets into a map from frame name to frame and hands the frames out by name.
 * Loading runs in two passes: the sheet, its picture and all rectangles are checked first, and
 * only then is the map changed. Each entry remembers the path of its sheet, which lets a repeated
 * load recognise its own frames and keep them. The cache holds one reference to each frame, so
 * removing an entry does not destroy a frame that a sprite still shows.
 */
#include "engine/render/SpriteFrameCache.hpp"

#include "engine/base/Log.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/render/TextureCache.hpp"

#include <cstdint>
#include <vector>

namespace eng {

namespace {

// Writes to out only on success; a missing key and a value that is not a number both give false.
bool readInt(const ValueMap& m, const char* key, int& out)
{
    auto it = m.find(key);
    if (it == m.end() || !it->second.isNumber())
        return false;
    out = it->second.asInt();
    return true;
}

} // namespace

SpriteFrameCache& SpriteFrameCache::getInstance()
{
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    FileUtils& files = FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(plist);
    if (path.empty()) {
        Log::error("frames", "sprite sheet \"" + plist + "\" not found");
        return false;
    }
    const ValueMap root = files.getValueMapFromFile(path);
    auto fail = [&](const std::string& why) {
        Log::error("frames", path + ": " + why);
        return false;
    };
    int format = 0;
    if (!readInt(root, "format", format) || format != 1)
        return fail("key \"format\" must be the integer 1");
    auto tex = root.find("texture");
    if (tex == root.end() || tex->second.getType() != Value::Type::String || tex->second.asString().empty())
        return fail("key \"texture\" must name the sheet's picture");
    auto framesIt = root.find("frames");
    if (framesIt == root.end() || framesIt->second.getType() != Value::Type::Map)
        return fail("key \"frames\" must be a dictionary");

    // The picture beside the sheet first, then anywhere the resources are.
    const std::string textureName = tex->second.asString();
    // Keeps the trailing slash: "ui/a.plist" gives "ui/". Without a slash, npos + 1 wraps to 0 and
    // dir is empty.
    const std::string dir = path.substr(0, path.find_last_of('/') + 1);
    Texture2D* texture = nullptr;
    if (!FileUtils::isAbsolutePath(textureName) && files.isFileExist(dir + textureName))
        texture = TextureCache::getInstance().addImage(dir + textureName);
    // Reached with null when the name is absolute, no such file lies beside the sheet, or that
    // file failed to load.
    if (!texture)
        texture = TextureCache::getInstance().addImage(textureName);
    if (!texture)
        return fail("picture \"" + textureName + "\" not found or unreadable");

    // Check every frame before adding any, so a broken sheet adds nothing.
    std::vector<std::pair<std::string, Rect>> parsed;
    for (const auto& [name, value] : framesIt->second.asValueMap()) {
        if (value.getType() != Value::Type::Map)
            return fail("frame \"" + name + "\" is not a dictionary");
        const ValueMap& f = value.asValueMap();
        // A frame may touch the edge: in a picture 64 wide, x = 60 with w = 4 passes, and w = 5
        // fails the whole sheet.
        int x = 0, y = 0, w = 0, h = 0;
        if (!readInt(f, "x", x) || !readInt(f, "y", y) || !readInt(f, "w", w) || !readInt(f, "h", h))
            return fail("frame \"" + name + "\" needs the integers x, y, w and h");
        // In 64 bits: x + w must not wrap past the picture's edge.
        if (x < 0 || y < 0 || w <= 0 || h <= 0 || std::int64_t(x) + w > texture->getPixelsWide() ||
            std::int64_t(y) + h > texture->getPixelsHigh())
            return fail("frame \"" + name + "\" lies outside the picture");
        parsed.emplace_back(name, Rect(float(x), float(y), float(w), float(h)));
    }

    // Nothing below returns early, so the sheet's frames go in together.
    for (const auto& [name, rect] : parsed) {
        auto it = frames_.find(name);
        // A frame of this sheet still cached stays the same object (sprites show it).
        if (it != frames_.end() && it->second.sheet == path && it->second.frame->getTexture() == texture &&
            it->second.frame->getRect() == rect)
            continue;
        // Reached for a new name, or one whose sheet, texture or rectangle differs. Sprites
        // showing the replaced frame keep the old object until they are given another.
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect);
        frame->setName(name);
        frames_[name] = Entry{frame, path};
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame)
        return;
    // Has an effect only on an unnamed frame, so one added under a second name keeps its first.
    frame->setName(name);
    // The empty sheet never equals a loaded path, so a sheet with the same frame name replaces
    // this entry.
    frames_[name] = Entry{frame, {}};
}

// The pointer is borrowed: a caller that keeps it past a removal or replacement must hold its own
// reference.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.frame.get();
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 is the cache's own reference; a sprite showing the frame makes it at least
        // 2. erase returns the next entry, as the erased iterator can't be advanced.
        if (it->second.frame->getReferenceCount() == 1)
            it = frames_.erase(it);
        else
            ++it;
    }
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFrames()
{
    frames_.clear();
}

} // namespace eng
