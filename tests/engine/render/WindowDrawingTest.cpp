/*
 * Checks how the way of drawing a window is decided, from plain values and without opening one. A
 * renderer's reported names first tell whether it rasterises in software; a setting text is parsed
 * into an optional forced path; the final choice takes the forced path if there is one and
 * otherwise follows the detection.
 */
#include "engine/render/WindowDrawing.hpp"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// The first three values are what a renderer reports, `software` is the expected verdict.
struct RendererCase {
    const char* name;
    bool softwareFlag;
    const char* glRenderer;
    bool software;
};

TEST(WindowDrawing, SoftwareRasterisersAreKnownByTheirReportedNames)
{
    // Letter case does not matter, as the LLVMPIPE row shows. The AMD row mentions LLVM and is
    // still hardware, so a search for "llvm" alone would be too wide. With no GL name, the flag or
    // the name "software" decides, and other renderers count as hardware.
    const RendererCase cases[] = {
        {"software", true, "", true},
        {"software", false, "", true},
        {"opengl", false, "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"opengl", false, "softpipe", true},
        {"opengles2", false, "Mesa OffScreen swrast", true},
        {"opengl", false, "Software Rasterizer", true},
        {"opengles2", false, "Google SwiftShader", true},
        {"direct3d11", false, "Microsoft Basic Render Driver", true},
        {"opengl", false, "Apple Software Renderer", true},
        {"opengl", false, "LLVMPIPE (LLVM 11.0.1, 128 bits)", true},
        {"opengl", false, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"opengl", false, "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"opengl", false, "NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"metal", false, "", false},
        {"direct3d", false, "", false},
        {"opengl", false, "", false},
    };
    for (const RendererCase& c : cases)
        EXPECT_EQ(isSoftwareRasteriser({c.name, c.softwareFlag, c.glRenderer}), c.software)
            << c.name << " / " << c.glRenderer;
}

TEST(WindowDrawing, TheEnvironmentForcesEitherPathOrLeavesItToTheDetection)
{
    // An unset and an empty value are both valid and force nothing. Case is ignored, but the text
    // must match whole: a trailing space is refused.
    const struct {
        const char* value;
        bool valid;
        std::optional<WindowDrawing> forced;
    } cases[] = {
        {nullptr, true, std::nullopt},          {"", true, std::nullopt},
        {"software", true, WindowDrawing::Software}, {"GPU", true, WindowDrawing::Gpu},
        {"Software", true, WindowDrawing::Software}, {"gl", false, std::nullopt},
        {"software ", false, std::nullopt},
    };
    for (const auto& c : cases) {
        // Starts out filled, so the rows that expect nullopt prove that the parser clears it, also
        // when it refuses the value.
        std::optional<WindowDrawing> forced = WindowDrawing::Gpu;
        std::string error;
        EXPECT_EQ(parseWindowDrawing(c.value, forced, error), c.valid) << (c.value ? c.value : "(unset)");
        EXPECT_EQ(forced, c.forced) << (c.value ? c.value : "(unset)");
        EXPECT_EQ(error.empty(), c.valid) << error;
    }

    const WindowRendererInfo llvmpipe{"opengl", false, "llvmpipe (LLVM 15.0.6, 256 bits)"};
    const WindowRendererInfo gpu{"opengl", false, "NVIDIA GeForce GTX 1060/PCIe/SSE2"};
    EXPECT_EQ(chooseWindowDrawing(std::nullopt, llvmpipe), WindowDrawing::Software);
    EXPECT_EQ(chooseWindowDrawing(std::nullopt, gpu), WindowDrawing::Gpu);
    // A forced path wins over the detection in both directions.
    EXPECT_EQ(chooseWindowDrawing(WindowDrawing::Gpu, llvmpipe), WindowDrawing::Gpu);
    EXPECT_EQ(chooseWindowDrawing(WindowDrawing::Software, gpu), WindowDrawing::Software);
}

} // namespace
