#pragma once

#include "engine/director/Application.hpp"

// A small application that shows the engine demo scene.
class DemoApp : public eng::Application {
public:
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
