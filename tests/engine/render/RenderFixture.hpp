/*
 * Writes small PNG, text and sheet files for the render tests and gives each test an empty folder
 * to put them in. A derived fixture calls the base SetUp first, since path() builds on the folder
 * chosen there; pictures written through path() can then be loaded by bare name, the folder being
 * the only resource root. Log lines gather in one vector for the whole test, which loggedCount()
 * searches.
 */
#pragma once

#include "engine/base/AutoreleasePool.hpp"
#include "engine/base/Log.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/render/AnimationCache.hpp"
#include "engine/render/SpriteFrameCache.hpp"
#include "engine/render/TextureCache.hpp"
#include "tests/support/Scratch.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rendertest {

struct Rgba {
    std::uint8_t r, g, b, a;
};

// Writes a PNG whose pixel (x, y) (top-left origin) is `pixel(x, y)`.
inline void writePng(const std::string& path, int w, int h, const std::function<Rgba(int, int)>& pixel)
{
    // RGBA32 names the byte order in memory, red first, on little- and big-endian machines alike,
    // so the four byte writes below need no swapping.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba c = pixel(x, y);
            // Rows are stepped by pitch, which may exceed w * 4 when SDL pads them; pixel (3, 2)
            // starts at byte 2 * pitch + 12.
            auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
        }
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

inline void writeSolidPng(const std::string& path, int w, int h, Rgba c)
{
    writePng(path, w, h, [c](int, int) { return c; });
}

inline void writeText(const std::string& path, const std::string& text)
{
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // caller loads it.
    std::ofstream(path, std::ios::binary) << text;
}

// A sheet in the documented format: frames as {name, x, y, w, h}.
struct FrameRect {
    std::string name;
    int x, y, w, h;
};
// Names go in unescaped, so they must not hold XML characters such as & or <.
inline std::string sheetXml(const std::string& texture, const std::vector<FrameRect>& frames)
{
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
                    "<key>format</key><integer>1</integer>\n<key>texture</key><string>" + texture +
                    "</string>\n<key>frames</key><dict>\n";
    for (const FrameRect& f : frames)
        s += "<key>" + f.name + "</key><dict><key>x</key><integer>" + std::to_string(f.x) +
             "</integer><key>y</key><integer>" + std::to_string(f.y) + "</integer><key>w</key><integer>" +
             std::to_string(f.w) + "</integer><key>h</key><integer>" + std::to_string(f.h) + "</integer></dict>\n";
    return s + "</dict>\n</dict></plist>\n";
}

// A fresh resource root in a temporary folder, made the only root; caches are
// emptied around each test so tests do not see each other's pictures.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        temp_.emplace("render-test");
        dir_ = temp_->path();
        eng::FileUtils::getInstance().setResourceRoots({dir_});
        // File names recur between tests, so lookups remembered from an earlier folder must not
        // survive.
        eng::FileUtils::getInstance().purgeCachedEntries();
        capture_.emplace(logged_);
        clearCaches();
    }

    void TearDown() override
    {
        clearCaches();
        capture_.reset();
        temp_.reset();
    }

    static void clearCaches()
    {
        eng::AutoreleasePool::current().drain();
        eng::AnimationCache::destroyInstance();
        eng::SpriteFrameCache::getInstance().removeSpriteFrames();
        eng::TextureCache::getInstance().removeAllTextures();
    }

    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    // Lines logged that contain `text`.
    int loggedCount(const std::string& text) const { return testsupport::LogCapture::count(logged_, text); }

    std::string dir_;
    std::vector<std::string> logged_;
    // Declared after logged_ so that the capture, which writes into that vector, is destroyed
    // before it.
    std::optional<testsupport::TempFolder> temp_;
    std::optional<testsupport::LogCapture> capture_;
};

} // namespace rendertest
