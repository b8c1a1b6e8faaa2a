/*
 * Drives the launch and the switches between background and foreground. Launch order matters: the
 * view must exist before changeDisplayHd can measure its frame, and the game manager comes up
 * before the first scene runs. An installed scene factory decides that first scene.
 */
#include "core/GameApp.hpp"

#include "core/GameManager.hpp"
#include "core/NativeCodeLauncher.hpp"
#include "core/Routes.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/director/Director.hpp"
#include "engine/director/GLContextAttrs.hpp"
#include "engine/director/GLView.hpp"
#include "engine/scene/Scene.hpp"

namespace {
GameApp::SceneFactory& titleFactory()
{
    // Built on first use, so setTitleSceneFactory works even when called during static
    // initialisation.
    static GameApp::SceneFactory f;
    return f;
}
} // namespace

GameApp::GameApp() = default;
GameApp::~GameApp() = default;

void GameApp::setTitleSceneFactory(SceneFactory factory)
{
    titleFactory() = std::move(factory);
}

void GameApp::initGLContextAttrs()
{
    eng::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    eng::GLView::setGLContextAttrs(attrs);
}

bool GameApp::applicationDidFinishLaunching()
{
    eng::Director& director = eng::Director::getInstance();
    if (!director.getOpenGLView())
        director.setOpenGLView(eng::GLView::create("DorvRunel"));
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
    changeDisplayHd();
    GameManager* gm = GameManager::sharedGameManager(); // after the search path: it loads the letter tables
    if (!gm->KidsFlg)
        NativeCodeLauncher::startAdmob();
    eng::Scene* first = titleFactory() ? titleFactory()() : Routes::make(Route::Title);
    director.runWithScene(first);
    return true;
}

void GameApp::applicationDidEnterBackground()
{
    eng::Director::getInstance().stopAnimation();
    GameManager::sharedGameManager()->StopAd();
}

void GameApp::applicationWillEnterForeground()
{
    eng::Director::getInstance().startAnimation();
    GameManager* gm = GameManager::sharedGameManager();
    if (!gm->KidsFlg)
        gm->ReadyInter();
}

void GameApp::changeDisplayHd()
{
    eng::GLView* view = eng::Director::getInstance().getOpenGLView();
    if (view) {
        const eng::Size frame = view->getFrameSize();
        // The ratio is single precision on purpose: frames on a threshold fall by its float value.
        const float r = frame.height / frame.width;
        // Widening keeps the float's rounding error, which decides the edges. A 1000x2100 frame
        // gives 2.1f, slightly under the double 2.1, and so takes the 1136 branch; 1000x1600 gives
        // 1.6f, slightly over 1.6, and takes it too.
        const double rd = r;
        // These values stay for ratios of 1.34 or less, such as 768x1024 at about 1.333.
        float w = 768.f;
        float h = 1024.f;
        if (rd >= 2.1) {
            w = 640.f; h = 1385.f;
        } else if (rd >= 1.6) {
            // Equality is dependable here because 1.5 has an exact float form, so 640x960 matches.
            w = 640.f; h = 1136.f;
        } else if (r == 1.5f) {
            w = 640.f; h = 960.f;
        } else if (rd > 1.45) {
            // The height follows the frame between the fixed shapes: 800x1240 has ratio 1.55 and
            // gets 640x992.
            w = 640.f; h = 640.f * r;
        } else if (rd > 1.34) {
            w = 768.f; h = 1105.f;
        }
        view->setDesignResolutionSize(w, h, eng::ResolutionPolicy::ShowAll);
    }
    eng::FileUtils& fu = eng::FileUtils::getInstance();
    fu.setSearchPaths({"Published-iOS"});
    fu.setSearchResolutionsOrder({"resources-iphonehd"});
}
