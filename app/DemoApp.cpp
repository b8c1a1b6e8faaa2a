/*
 * Starts the demo by readying the director and its view, then running the one scene DemoLayer
 * builds. The design size and the search paths come first, because DemoLayer::init() reads the
 * window size and loads a font.
 */
#include "DemoApp.hpp"

#include "DemoLayer.hpp"

#include "engine/data/FileUtils.hpp"
#include "engine/director/Director.hpp"
#include "engine/director/GLView.hpp"

void DemoApp::initGLContextAttrs()
{
    eng::GLView::setGLContextAttrs(eng::GLContextAttrs{});
}

bool DemoApp::applicationDidFinishLaunching()
{
    eng::Director& director = eng::Director::getInstance();
    // A view already in place is kept; DesktopRunner::launch() puts one in, sized like its window.
    if (!director.getOpenGLView())
        director.setOpenGLView(eng::GLView::create("DorvRunel"));
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60.0);
    director.getOpenGLView()->setDesignResolutionSize(640.f, 1136.f, eng::ResolutionPolicy::ShowAll);
    // The same lookup as the game's, so the demo finds the pack's font.
    eng::FileUtils::getInstance().setSearchPaths({"Published-iOS"});
    eng::FileUtils::getInstance().setSearchResolutionsOrder({"resources-iphonehd"});
    eng::Scene* scene = DemoLayer::scene();
    if (!scene)
        return false;
    director.runWithScene(scene);
    return true;
}

void DemoApp::applicationDidEnterBackground()
{
    // Pairs with startAnimation() below; in between, the desktop loops do not step.
    eng::Director::getInstance().stopAnimation();
}

void DemoApp::applicationWillEnterForeground()
{
    eng::Director::getInstance().startAnimation();
}
