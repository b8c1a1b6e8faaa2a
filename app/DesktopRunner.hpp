#pragma once

#include "DesktopOptions.hpp"
#include "ResourceLog.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Application;
class GLView;
class Renderer;
} // namespace eng

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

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

    // Called once per frame before the director steps, with the stepped time
    // in seconds (scripted players hook in here).
    using FrameHook = std::function<void(double now)>;
    void setFrameHook(FrameHook hook) { frameHook_ = std::move(hook); }

private:
    bool startVideo();
    // Says in one line that no window can be shown and points to --headless; false.
    bool noDisplay(const std::string& why);
    void startSound();
    void stopSound();
    bool launch(eng::Application& app);
    int runWindow(eng::Application& app);
    int runHeadless();
    void deliverDueInput(double now);
    void configureTestOptions();
    [[nodiscard]] bool dumpTreeTo(const std::string& file) const;
    [[nodiscard]] bool writeEventLog() const;
    void drawFrame();
    void showOnWindow();
    int finish(int code);

    DesktopOptions options_;
    ResourceLog resourceLog_;
    std::size_t nextTap_ = 0;
    std::size_t nextBack_ = 0;
    FrameHook frameHook_;
    std::vector<std::string> events_; // --event-log lines, written at the end
    SDL_Window* window_ = nullptr;
    SDL_Renderer* windowRenderer_ = nullptr;
    SDL_Texture* windowFrame_ = nullptr; // a window on the CPU: the frame drawn off-screen, shown here
    std::unique_ptr<eng::Renderer> renderer_;
    bool sdlStarted_ = false;
    bool soundInstalled_ = false; // the mixer backend is ours to remove
};
