#pragma once

#include <optional>
#include <string>
#include <string_view>

struct SDL_Renderer;

namespace eng {

// Who draws a window's frames: SDL on the GPU, or the engine's own software
// path (the frame drawn as a headless one, then copied to the window).
enum class WindowDrawing { Gpu, Software };

// The renderer SDL made for a window, as it reports itself.
struct WindowRendererInfo {
    std::string_view name;        // SDL's renderer name ("opengl", "software", ...)
    bool softwareFlag = false;    // SDL says it draws on the processor
    std::string_view glRenderer;  // GL_RENDERER of an OpenGL renderer, else empty
};

// A renderer that draws on the processor, SDL's own or a GL driver doing the
// same (Mesa's llvmpipe, softpipe or swrast, and their kind): the engine's
// software path is faster there.
bool isSoftwareRasteriser(const WindowRendererInfo& info);

// The value of the environment variable that forces a path: "software" or
// "gpu" (any case) sets `forced`; unset or empty leaves it empty (the choice
// is the detection's). False, with `error` set, for anything else.
[[nodiscard]] bool parseWindowDrawing(const char* value, std::optional<WindowDrawing>& forced, std::string& error);

// The path for a window: the forced one if any, else by the renderer.
WindowDrawing chooseWindowDrawing(std::optional<WindowDrawing> forced, const WindowRendererInfo& info);

// GL_RENDERER of the OpenGL context SDL's renderer `r` draws with (current
// once SDL has made it); empty for other renderers.
std::string glRendererOf(SDL_Renderer* r);

} // namespace eng
