/*
 * Decides whether a window is drawn by the GPU or by the software path. A forced choice parsed
 * from text wins; otherwise the renderer's flag, its name and its OpenGL renderer string are
 * checked for signs of drawing on the processor.
 */
#include "engine/render/WindowDrawing.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace eng {

namespace {

std::string lower(std::string_view s)
{
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char above 127 can be.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

} // namespace

bool isSoftwareRasteriser(const WindowRendererInfo& info)
{
    if (info.softwareFlag || lower(info.name) == "software")
        return true;
    // GL drivers that rasterise on the processor name themselves so.
    static const char* const kSoftwareGl[] = {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader",
                                              "basic render driver", "software renderer"};
    const std::string gl = lower(info.glRenderer);
    // Matches anywhere in the lowered text, so "LLVMPIPE (256 bits)" is caught by "llvmpipe".
    return std::any_of(std::begin(kSoftwareGl), std::end(kSoftwareGl),
                       [&gl](const char* word) { return gl.find(word) != std::string::npos; });
}

bool parseWindowDrawing(const char* value, std::optional<WindowDrawing>& forced, std::string& error)
{
    forced.reset();
    // Unset or empty counts as success with nothing forced, so a false return means a bad value.
    if (!value || !*value)
        return true;
    const std::string v = lower(value);
    if (v == "software")
        forced = WindowDrawing::Software;
    else if (v == "gpu")
        forced = WindowDrawing::Gpu;
    else
        error = std::string("\"") + value + "\" is neither \"software\" nor \"gpu\"";
    return forced.has_value();
}

// The info holds string views, so the strings behind them must outlive this call.
WindowDrawing chooseWindowDrawing(std::optional<WindowDrawing> forced, const WindowRendererInfo& info)
{
    if (forced)
        return *forced;
    return isSoftwareRasteriser(info) ? WindowDrawing::Software : WindowDrawing::Gpu;
}

std::string glRendererOf(SDL_Renderer* r)
{
    SDL_RendererInfo info{};
    // A prefix test, so "opengles2" passes as well as "opengl". Without a current context
    // glGetString has nothing to ask.
    if (!r || SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::string_view(info.name).rfind("opengl", 0) != 0 ||
        !SDL_GL_GetCurrentContext())
        return {};
    constexpr unsigned kGlRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

} // namespace eng
