/*
 * Writes plain coloured pictures for a test and makes the engine look for resources only among
 * them while a FixturePictures object lives. The constructor saves the FileUtils settings and
 * switches to a temporary root, add() and addSheet() put further files there, and the destructor
 * restores the settings and deletes the folder. Loaded pictures are dropped at both switches, or
 * the caches would go on serving those of the other root. Since the settings are shared by the
 * process, nested objects must end in reverse order.
 */
#include "tests/support/FixturePictures.hpp"

#include "engine/base/AutoreleasePool.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/render/AnimationCache.hpp"
#include "engine/render/SpriteFrameCache.hpp"
#include "engine/render/TextureCache.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace testsupport {

bool writeSolidPng(const std::string& path, int width, int height, PictureColor c)
{
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "writeSolidPng %s: bad size %dx%d\n", path.c_str(), width, height);
        return false;
    }
    // RGBA32 means the bytes R, G, B, A in memory on either endianness, which lets the loop below
    // write them one by one.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        std::fprintf(stderr, "writeSolidPng %s: %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    for (int y = 0; y < height; ++y) {
        // Rows are pitch bytes apart, which can be more than width * 4.
        auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < width; ++x) {
            row[x * 4 + 0] = c.r;
            row[x * 4 + 1] = c.g;
            row[x * 4 + 2] = c.b;
            row[x * 4 + 3] = c.a;
        }
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok)
        std::fprintf(stderr, "writeSolidPng %s: %s\n", path.c_str(), IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

void FixturePictures::clearCaches()
{
    // Pending objects go first, then animations, frames and textures, so users are dropped before
    // what they use.
    eng::AutoreleasePool::current().drain();
    eng::AnimationCache::destroyInstance();
    eng::SpriteFrameCache::getInstance().removeSpriteFrames();
    eng::TextureCache::getInstance().removeAllTextures();
}

FixturePictures::FixturePictures(const std::vector<FixturePicture>& pictures)
{
    char tmpl[] = "/tmp/dorv-pictures-XXXXXX";
    // mkdtemp returns null on failure; root_ then stays empty and the destructor has no folder to
    // remove.
    if (const char* made = mkdtemp(tmpl))
        root_ = made;
    eng::FileUtils& fu = eng::FileUtils::getInstance();
    oldRoots_ = fu.getResourceRoots();
    oldSearchPaths_ = fu.getSearchPaths();
    oldResolutions_ = fu.getSearchResolutionsOrder();
    fu.setResourceRoots({root_});
    fu.setSearchPaths({});
    fu.setSearchResolutionsOrder({});
    clearCaches();
    // A picture that cannot be written is reported only on stderr; the constructor goes on.
    for (const FixturePicture& p : pictures)
        writeSolidPng(path(p.name), p.width, p.height);
    fu.purgeCachedEntries();
}

FixturePictures::~FixturePictures()
{
    clearCaches();
    eng::FileUtils& fu = eng::FileUtils::getInstance();
    fu.setResourceRoots(oldRoots_);
    fu.setSearchPaths(oldSearchPaths_);
    fu.setSearchResolutionsOrder(oldResolutions_);
    fu.purgeCachedEntries();
    if (!root_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
}

bool FixturePictures::add(const std::string& name, int width, int height, PictureColor color)
{
    const bool ok = writeSolidPng(path(name), width, height, color);
    eng::FileUtils::getInstance().purgeCachedEntries();
    return ok;
}

// Lays the frames side by side in one strip: 10x20 and 30x5 give a 40x20 picture with the frames
// at x = 0 and x = 10, both at y = 0.
bool FixturePictures::addSheet(const std::string& sheet, const std::vector<FixtureFrame>& frames)
{
    std::string base = sheet;
    // "a.plist" gives "a.png"; a name without that ending is kept whole.
    if (base.size() > 6 && base.compare(base.size() - 6, 6, ".plist") == 0)
        base.resize(base.size() - 6);
    const std::string picture = base + ".png";
    int width = 0, height = 1;
    for (const FixtureFrame& f : frames) {
        width += f.width;
        height = std::max(height, f.height);
    }
    // Without frames the picture is still 1x1, as a size of 0 would be refused. If it fails, no
    // plist is written.
    if (!writeSolidPng(path(picture), std::max(width, 1), height))
        return false;
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
                      "<key>format</key><integer>1</integer>\n<key>texture</key><string>" +
                      picture + "</string>\n<key>frames</key><dict>\n";
    int x = 0;
    for (const FixtureFrame& f : frames) {
        xml += "<key>" + f.name + "</key><dict><key>x</key><integer>" + std::to_string(x) +
               "</integer><key>y</key><integer>0</integer><key>w</key><integer>" + std::to_string(f.width) +
               "</integer><key>h</key><integer>" + std::to_string(f.height) + "</integer></dict>\n";
        x += f.width;
    }
    xml += "</dict>\n</dict></plist>\n";
    std::ofstream out(path(sheet), std::ios::binary);
    out << xml;
    // Closing flushes the text, so the state returned below also covers late write errors, and the
    // purge sees a finished file.
    out.close();
    eng::FileUtils::getInstance().purgeCachedEntries();
    return bool(out);
}

} // namespace testsupport
