/*
 * Gives text tests a private folder to write files into and a way to measure what was drawn. A
 * derived test writes its files there, lets the engine look them up by name, then checks a surface
 * by its ink count or the captured log by its messages. The engine's singletons outlive a single
 * test, so set-up saves the lookup settings and the log sink before changing them and tear-down
 * puts them back.
 */
#pragma once

#include "engine/base/AutoreleasePool.hpp"
#include "engine/base/Log.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/text/BMFont.hpp"
#include "engine/text/FontCache.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace texttest {

// Counts the pixels of a surface whose alpha is above `threshold`, inside the
// rectangle [x0, x1) x [y0, y1) (clipped to the surface).
inline int inkPixels(const SDL_Surface* s, int x0 = 0, int y0 = 0, int x1 = 1 << 30, int y1 = 1 << 30,
                     int threshold = 64)
{
    // RGBA32 puts alpha in byte 3 of each pixel on either byte order, whatever the source format.
    // The result is a new surface, freed below; -1 tells a failed conversion from a picture
    // without ink.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(s), SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba)
        return -1;
    int n = 0;
    // Rows lie pitch bytes apart, which can be more than 4 * w.
    for (int y = std::max(0, y0); y < std::min(rgba->h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(rgba->w, x1); ++x)
            n += static_cast<const std::uint8_t*>(rgba->pixels)[y * rgba->pitch + 4 * x + 3] > threshold;
    SDL_FreeSurface(rgba);
    return n;
}

// A private resource root in a temporary folder, the log captured, and the
// text caches emptied around each test. The previous lookup set-up comes back
// afterwards.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::FileUtils& fu = eng::FileUtils::getInstance();
        savedRoots_ = fu.getResourceRoots();
        savedSearch_ = fu.getSearchPaths();
        savedResolutions_ = fu.getSearchResolutionsOrder();
        std::string tmpl = (std::filesystem::temp_directory_path() / "dorv-text-XXXXXX").string();
        // mkdtemp overwrites the X characters in place, so it needs the writable buffer of tmpl.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        fu.setResourceRoots({dir_});
        fu.setSearchPaths({});
        fu.setSearchResolutionsOrder({});
        fu.purgeCachedEntries();
        previousSink_ = eng::Log::setSink([this](eng::LogLevel, std::string_view tag, std::string_view msg) {
            logged_.push_back(std::string(tag) + ": " + std::string(msg));
        });
        clearCaches();
    }

    void TearDown() override
    {
        clearCaches();
        // Restored after the caches are emptied, so messages from that still land in logged_. The
        // sink captures this and must not outlive the fixture.
        eng::Log::setSink(previousSink_);
        eng::FileUtils& fu = eng::FileUtils::getInstance();
        fu.setResourceRoots(savedRoots_);
        fu.setSearchPaths(savedSearch_);
        fu.setSearchResolutionsOrder(savedResolutions_);
        fu.purgeCachedEntries();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    static void clearCaches()
    {
        // The pool goes first because autoreleased objects can still hold fonts or textures.
        eng::AutoreleasePool::current().drain();
        eng::FontCache::getInstance().purge();
        eng::BMFont::purgeCache();
        eng::TextureCache::getInstance().removeAllTextures();
    }

    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    void writeText(const std::string& name, const std::string& text) const
    {
        std::ofstream(path(name), std::ios::binary) << text;
    }
    int loggedCount(const std::string& text) const
    {
        // Counts messages, not occurrences; the searched text includes the "tag: " prefix.
        int n = 0;
        for (const std::string& l : logged_)
            n += l.find(text) != std::string::npos;
        return n;
    }

    std::string dir_;
    std::vector<std::string> logged_;

private:
    eng::Log::Sink previousSink_;
    std::vector<std::string> savedRoots_, savedSearch_, savedResolutions_;
};

} // namespace texttest
