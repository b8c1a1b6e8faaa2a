#pragma once

#include "DesktopOptions.hpp"
#include "ResourceLog.hpp"

#include <memory>

namespace eng {
class Application;
class GLView;
class Renderer;
} // namespace eng

struct SDL_Window;
struct SDL_Renderer;

// Runs an application on the desktop: in a window with the mouse as the touch,
// Escape or Backspace as the back key and sound through SDL_mixer, or headless
// on an off-screen surface without sound, stepping fixed 1/60 s frames with
// scripted taps and screenshots.
class DesktopRunner {
public:
    explicit DesktopRunner(DesktopOptions options);
    ~DesktopRunner();
    DesktopRunner(const DesktopRunner&) = delete;
    DesktopRunner& operator=(const DesktopRunner&) = delete;

    // Resource roots (--resources first, then the committed and the generated
    // resources), writable folder, device language and the resource log.
    // Call before the application is made.
    void configureEngine();

    // Launches the application and runs the loop; returns the exit code.
    int run(eng::Application& app);

private:
    bool startVideo();
    void startSound();
    void stopSound();
    bool launch(eng::Application& app);
    int runWindow(eng::Application& app);
    int runHeadless();
    void deliverDueTaps(double now);
    void drawFrame();
    int finish(int code);

    DesktopOptions options_;
    ResourceLog resourceLog_;
    std::size_t nextTap_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* windowRenderer_ = nullptr;
    std::unique_ptr<eng::Renderer> renderer_;
    bool sdlStarted_ = false;
    bool soundInstalled_ = false; // the mixer backend is ours to remove
};
