#pragma once

#include "engine/director/Application.hpp"

#include <functional>

namespace eng {
class Scene;
}

// The application object: start-up, display set-up, background and foreground.
class GameApp : public eng::Application {
public:
    GameApp();
    ~GameApp() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Design resolution from the GL view's frame, search path and resolution folder.
    static void changeDisplayHd();

    // The first scene of the launch; without one, the title route.
    using SceneFactory = std::function<eng::Scene*()>;
    static void setTitleSceneFactory(SceneFactory factory);
};
