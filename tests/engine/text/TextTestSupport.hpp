/*
 * Common ground for the text tests: a fixture that points the engine's global file lookup at a
 * temporary folder, and a helper that counts inked pixels. Because file lookup, caches and log
 * belong to the whole process, SetUp saves the lookup settings before replacing them and TearDown
 * puts them back, with the caches emptied at both ends. A derived fixture must call
 * TextTest::SetUp() before it writes files.
 */
#pragma once

#include "engine/base/AutoreleasePool.hpp"
#include "tests/support/Scratch.hpp"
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
#include <optional>
#include <string>
#include <vector>

namespace texttest {

// Counts the pixels of a surface whose alpha is above `threshold`, inside the
// rectangle [x0, x1) x [y0, y1) (clipped to the surface).
inline int inkPixels(const SDL_Surface* s, int x0 = 0, int y0 = 0, int x1 = 1 << 30, int y1 = 1 << 30,
                     int threshold = 64)
{
    // Converted so that the alpha is byte 3 of each pixel whatever the source format; the source
    // stays as it is. A failed conversion returns -1, which a test can tell from 0, a surface
    // without ink.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(s), SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba)
        return -1;
    int n = 0;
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
        // Saved before anything is changed, since the setters below overwrite them.
        savedRoots_ = fu.getResourceRoots();
        savedSearch_ = fu.getSearchPaths();
        savedResolutions_ = fu.getSearchResolutionsOrder();
        temp_.emplace("dorv-text");
        dir_ = temp_->path();
        // The folder becomes the only root, so a test finds the files it wrote and no real
        // resources.
        fu.setResourceRoots({dir_});
        fu.setSearchPaths({});
        fu.setSearchResolutionsOrder({});
        // Lookups remembered under the old roots would otherwise still answer for the new ones.
        fu.purgeCachedEntries();
        capture_.emplace(logged_);
        clearCaches();
    }

    void TearDown() override
    {
        // Runs while the temporary root is still in force and the log is still captured.
        clearCaches();
        capture_.reset();
        eng::FileUtils& fu = eng::FileUtils::getInstance();
        fu.setResourceRoots(savedRoots_);
        fu.setSearchPaths(savedSearch_);
        fu.setSearchResolutionsOrder(savedResolutions_);
        fu.purgeCachedEntries();
        // Removed last, when no root points at the folder any more.
        temp_.reset();
    }

    static void clearCaches()
    {
        // The pool goes first, so objects waiting in it no longer hold fonts or textures when the
        // caches are emptied.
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
    int loggedCount(const std::string& text) const { return testsupport::LogCapture::count(logged_, text); }

    std::string dir_;
    std::vector<std::string> logged_;

private:
    std::optional<testsupport::TempFolder> temp_;
    // Declared after `logged_`, which it writes to, so it is destroyed before it.
    std::optional<testsupport::LogCapture> capture_;
    std::vector<std::string> savedRoots_, savedSearch_, savedResolutions_;
};

} // namespace texttest
