#pragma once

namespace eng {

// The game's application object answers these calls from the platform layer.
// One instance per process; getInstance() returns it (null before it exists).
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    // Before the view exists: hand the context attributes over (GLView::setGLContextAttrs).
    virtual void initGLContextAttrs() {}
    // Once the view exists. Returns false when the game cannot start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
};

} // namespace eng
