/*
 * Runs the slide show in two steps: the first onEnter puts up the controls, and a short timer then
 * adds the page view with the slides. Step records how far the build has come and also guards
 * against building twice. The arrows scroll the page view, and both they and its turning events
 * make the character in the corner play an animation. The page view and the character are looked
 * up by tag at each use, so handlers cope with either being absent.
 */
#include "screens/SetumeiSlideScene.hpp"

#include "core/GameManager.hpp"
#include "core/LoneMenu.hpp"
#include "core/MyMenuItem.hpp"
#include "core/NativeCodeLauncher.hpp"
#include "core/Routes.hpp"
#include "engine/action/FadeIn.hpp"
#include "engine/director/Director.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Menu.hpp"
#include "engine/ui/PageView.hpp"
#include "fighters/SecondSprite.hpp"
#include "screens/SetumeiSlideNaiyo.hpp"

#include <algorithm>

namespace {
GameManager* gm() { return GameManager::sharedGameManager(); }

// A language without a case of its own gets the title of the default branch.
const char* titleFile(int langType)
{
    switch (langType) {
    case Lang_Japanese: return "Title_RunelSlide0001.png";
    case Lang_French: return "Title_RunelSlide0003.png";
    case Lang_Spanish: return "Title_RunelSlide0004.png";
    default: return "Title_RunelSlide0002.png";
    }
}

} // namespace

eng::Scene* SetumeiSlideScene::scene() { return sceneWith(create()); }

SetumeiSlideScene* SetumeiSlideScene::create() { return createLayer<SetumeiSlideScene>(); }

SetumeiSlideScene::~SetumeiSlideScene() = default;

bool SetumeiSlideScene::init()
{
    if (!eng::Layer::init())
        return false;
    WinSize = eng::Director::getInstance().getWinSize();
    // Keeps the proportion of a banner 320 wide and 50 high: a screen 640 wide reserves 100 at the
    // top.
    BannerHeight = WinSize.width * 50.f / 320.f;
    return true;
}

void SetumeiSlideScene::onEnter()
{
    eng::Layer::onEnter();
    if (Step != 0)
        return; // built on the first entry
    listenTouches();

    // Has to come before showControls, which measures the quit button and the title down from the
    // banner; with ads off both move up into the freed space.
    if (gm()->RecheckAdsOff())
        BannerHeight = 0.f;
    Step = kStepControls;
    gm()->ClearMemory();
    showControls();
    NextStep = kStepPages;
    // One timer interval; tick counts it down and then moves on to NextStep.
    StepWait = 0.1f;
    schedule([this](float dt) { tick(dt); }, "step", 0.1f);
}

void SetumeiSlideScene::onExit() { eng::Layer::onExit(); }

void SetumeiSlideScene::tick(float)
{
    // Done in double precision and stored back, so 0.1 leaves a tiny remainder
    // and the pages come on the second tick.
    StepWait = static_cast<float>(static_cast<double>(StepWait) - 0.1);
    // The float 0.1 widens to about 0.1000000015, so the first tick leaves roughly 0.0000000015
    // and returns here; the second goes to about -0.1 and passes.
    if (StepWait > 0.f)
        return;
    // Stops the timer before the step is carried out, so showPages runs once and adds a single
    // page view.
    unschedule("step");
    Step = NextStep;
    if (Step == kStepPages)
        showPages();
}

void SetumeiSlideScene::showControls()
{
    eng::Sprite* bg = eng::Sprite::create("Bg_white.png");
    const eng::Size bs = bg->getContentSize();
    // The larger factor covers the screen on both axes and keeps the proportions. A picture of 100
    // by 100 on a screen of 640 by 1136 is scaled by 11.36, and its sides run over the edge.
    if (bs.width > 0 && bs.height > 0)
        bg->setScale(std::max(WinSize.width / bs.width, WinSize.height / bs.height));
    bg->setPosition({WinSize.width / 2, WinSize.height / 2});
    bg->setColor({0, 153, 0});
    addChild(bg, 10);

    MyMenuItem* quit = MyMenuItem::create("Mrk_BtnQuit.png", this, &SetumeiSlideScene::onExitButtonPressed);
    quit->setSeNo(SeNo_Exit);
    const eng::Size qs = quit->getContentSize();
    addChild(loneMenu(quit, {0.7f * qs.width, WinSize.height - BannerHeight - 0.75f * qs.height}), 50);

    eng::Sprite* title = eng::Sprite::create(titleFile(gm()->GetLangType()));
    // The centre lies one full title height below the banner, which leaves a gap of half that
    // height above the title.
    title->setPosition({WinSize.width / 2, WinSize.height - BannerHeight - title->getContentSize().height});
    // Starts invisible, so that the fade-in has something to bring up.
    title->setOpacity(0);
    title->runAction(eng::FadeIn::create(0.2f));
    addChild(title, 50, kTagTitle);

    MyMenuItem* next = MyMenuItem::create("Mrk_mondaiYajirusi2.png", this, &SetumeiSlideScene::onNextPagePressed);
    next->setTag(kTagNextItem);
    next->setSeNo(SeNo_Switch);
    const eng::Size as = next->getContentSize();
    // The two arrows mirror each other around the middle: on a screen 640 wide with arrows 80
    // wide, next is at 440 and back at 200.
    addChild(loneMenu(next, {WinSize.width / 2 + 1.5f * as.width, as.height}), 50, kTagNextMenu);
    MyMenuItem* back = MyMenuItem::create("Mrk_mondaiYajirusi3.png", this, &SetumeiSlideScene::onBackPagePressed);
    back->setTag(kTagBackItem);
    back->setSeNo(SeNo_Switch);
    const eng::Size bks = back->getContentSize();
    addChild(loneMenu(back, {WinSize.width / 2 - 1.5f * bks.width, bks.height}), 50, kTagBackMenu);

    SecondSprite* sec = SecondSprite::create();
    // Comes before the size is read, because the position in the corner is worked out from that
    // size.
    sec->initWithImage();
    const eng::Size ss = sec->getContentSize();
    sec->setPosition({WinSize.width - 0.45f * ss.width, 0.35f * ss.height});
    addChild(sec, 20, kTagSecond);
    sec->miteru();
}

void SetumeiSlideScene::showPages()
{
    eng::PageView* pv = eng::PageView::create();
    pv->setContentSize(WinSize);
    pv->setTouchEnabled(true);
    pv->setBounceEnabled(true);
    // Slides count from 1 and pages from 0, so slide n lies on page n - 1.
    for (int n = 1; n <= kSlideCount; ++n) {
        eng::Layout* page = eng::Layout::create(WinSize);
        SetumeiSlideNaiyo* slide = SetumeiSlideNaiyo::create();
        // The number must be set before ShowNaiyo, which picks the file by it; the other way round
        // every page would show slide 1.
        slide->SetNaiyoNum(n);
        slide->ShowNaiyo();
        page->addChild(slide, 30, kTagSlide);
        pv->addPage(page);
    }
    // The page view is a child of this layer, and its events reach the handler through the
    // captured pointer, with the type passed on as a plain int.
    pv->addEventListener([this](eng::Ref* sender, eng::PageView::EventType type) {
        pageviewCallBack(sender, static_cast<int>(type));
    });
    addChild(pv, 30, kTagPageView);
}

// Gives null until showPages has run, so an arrow pressed between the two steps does nothing.
eng::PageView* SetumeiSlideScene::pageView() const
{
    return dynamic_cast<eng::PageView*>(getChildByTag(kTagPageView));
}

SecondSprite* SetumeiSlideScene::second() const { return dynamic_cast<SecondSprite*>(getChildByTag(kTagSecond)); }

void SetumeiSlideScene::onNextPagePressed(eng::Ref*)
{
    eng::PageView* pv = pageView();
    if (!pv)
        return;
    pv->scrollToPage(pv->getCurrentPageIndex() + 1, 0.2f);
    if (SecondSprite* s = second())
        s->geki_hanasu();
}

void SetumeiSlideScene::onBackPagePressed(eng::Ref*)
{
    eng::PageView* pv = pageView();
    if (!pv)
        return;
    pv->scrollToPage(pv->getCurrentPageIndex() - 1, 0.2f);
    if (SecondSprite* s = second())
        s->yoroko_hanasu();
}

void SetumeiSlideScene::pageviewCallBack(eng::Ref*, int type)
{
    // Lets through only the turning event, so other page view events leave the character as it is.
    if (type != static_cast<int>(eng::PageView::EventType::Turning))
        return;
    if (SecondSprite* s = second())
        s->futu_hanasu();
}

void SetumeiSlideScene::onExitButtonPressed(eng::Ref*)
{
    // One exit per scene object: a second press during the fade would otherwise log the exit and
    // change the route again.
    if (LeaveFlg)
        return;
    LeaveFlg = true;
    NativeCodeLauncher::trackView("SetumeiSlideSceneExit");
    gm()->PlayMode = Mode_Training; // the training course menu opened the slides
    gm()->StopBGM();
    Routes::go(Route::Menu, Routes::kFade);
}
