/*
 * Builds the course menu screen on first entry and turns its touches into page turns, round-time
 * changes and jumps to other routes. onEnter calls initShow, which lays out background, title,
 * buttons and page view, with subclasses filling in the hooks. Two page memories run side by side:
 * LastShownPage() follows turns and arrows per play mode in GameManager, while PagePos is saved
 * through Save_PagePos after a touch. Course, list and exit presses pass through Leave() before a
 * route is taken.
 */
#include "menus/CourseMenuScene.hpp"

#include "core/GameManager.hpp"
#include "core/LoneMenu.hpp"
#include "core/MyMenuItem.hpp"
#include "core/NativeCodeLauncher.hpp"
#include "engine/audio/AudioEngine.hpp"
#include "engine/director/Director.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/platform/Device.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteFrameCache.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Menu.hpp"
#include "engine/ui/MenuItemSprite.hpp"
#include "engine/ui/MenuItemToggle.hpp"
#include "engine/ui/PageView.hpp"
#include "menus/CourseMenuPage.hpp"

#include <algorithm>

using namespace CourseMenuTables;

namespace {

GameManager* gm() { return GameManager::sharedGameManager(); }

const char* const kChkKey = "ChkCurrentPagePos";

} // namespace

bool CourseMenuScene::init()
{
    if (!eng::Layer::init())
        return false;
    WinSize = eng::Director::getInstance().getWinSize();
    BannerHeight = bannerHeight(WinSize.width, eng::Device::getTargetPlatform() == eng::TargetPlatform::IPad, false);
    PagePos = gm()->Load_PagePos();
    return true;
}

void CourseMenuScene::onEnter()
{
    eng::Layer::onEnter();
    // The page view doubles as the mark that the screen is built, since ShowPage adds it under
    // this tag during the first entry.
    if (getChildByTag(Tag_PageView))
        return; // built once; re-entering keeps what is there
    RegisterTouchListener();
    LeaveFlg = false;
    SetSceneNumber();
    if (!gm()->KidsFlg)
        NativeCodeLauncher::startAdmob();
    BeforeShow();
    initShow();
}

void CourseMenuScene::RegisterTouchListener()
{
    Listener = eng::EventListenerTouchOneByOne::create();
    // Without swallowing, the same touch still reaches the page view and the buttons, so this
    // listener merely watches.
    Listener->setSwallowTouches(false);
    // A touch must be claimed here, or neither the ended nor the cancelled callback would follow.
    Listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    Listener->onTouchEnded = [this](eng::Touch*, eng::Event*) { ChkCurrentPagePos(0.f); };
    Listener->onTouchCancelled = [this](eng::Touch*, eng::Event*) {
        // The page view may have taken the touch over for a swipe; waiting 0.5 s lets the page
        // settle before its index is read.
        scheduleOnce([this](float dt) { ChkCurrentPagePos(dt); }, kChkKey, kCancelDelay);
    };
    eng::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(Listener.get(), this);
}

eng::Scene* SceneWithLayer(eng::Layer* layer)
{
    eng::Scene* s = eng::Scene::create();
    if (layer)
        s->addChild(layer);
    return s;
}

void CourseMenuScene::ReleasePreviousPictures()
{
    eng::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    eng::TextureCache::getInstance().removeUnusedTextures();
    eng::TextureCache::getInstance().removeAllTextures();
}

void CourseMenuScene::initShow()
{
    ReleasePreviousPictures();
    // Has to come before ShowTitle, ShowExitBtn and ShowTimeBtn, which measure down from the
    // banner band; set later, it would leave an empty strip at the top.
    if (gm()->KidsFlg || gm()->RewardAdFreeFlg)
        BannerHeight = 0.f;
    LoadSheets();
    ShowBg();
    ShowTitle();
    ShowExitBtn();
    if (HasTimeButton())
        ShowTimeBtn();
    ShowMoreButtons();
    set_NextPageButton();
    set_BackPageButton();
    ShowPage();
    AfterPages();
    eng::TextureCache::getInstance().removeAllTextures();
}

Lang CourseMenuScene::GetLang() const { return langOf(gm()->GetLangType()); }

// The larger of the two ratios makes the picture cover the window undistorted. A 640 x 960 picture
// in a 640 x 1136 window has ratios 1.0 and 1.18; at 1.18 it is about 757 wide and loses some 59
// at each side.
void CourseMenuScene::ShowCoverPicture(const std::string& file, std::uint8_t opacity)
{
    eng::Sprite* bg = eng::Sprite::create(file);
    const eng::Size s = bg->getContentSize();
    if (s.width > 0.f && s.height > 0.f)
        bg->setScale(std::max(WinSize.width / s.width, WinSize.height / s.height));
    bg->setOpacity(opacity);
    bg->setPosition({WinSize.width / 2, WinSize.height / 2});
    addChild(bg, 10);
}

void CourseMenuScene::ShowTitle()
{
    eng::Sprite* title = eng::Sprite::create(titlePicture(gm()->PlayMode, GetLang()));
    title->setPosition(
        {WinSize.width / 2, WinSize.height - BannerHeight - 0.6f * title->getContentSize().height});
    addChild(title, 30);
    ShowCaption();
}

void CourseMenuScene::ShowCaption()
{
    eng::Sprite* caption = eng::Sprite::create(captionPicture(GetLang()));
    caption->setPosition({WinSize.width / 2, 0.75f * caption->getContentSize().height});
    addChild(caption, 30);
}

// The place function gets the button's own size, so the button must exist before it is placed. It
// is a plain function pointer: a lambda passed here can't capture, and so receives window and
// banner as arguments.
MyMenuItem* CourseMenuScene::AddLoneButton(MyMenuItem* item, int itemTag, int seNo, int z, int menuTag,
                                           eng::Vec2 (*place)(eng::Size win, float banner, eng::Size item))
{
    item->setTag(itemTag);
    item->setSeNo(seNo);
    addChild(loneMenu(item, place(WinSize, BannerHeight, item->getContentSize())), z, menuTag);
    return item;
}

void CourseMenuScene::ShowExitBtn()
{
    AddLoneButton(MyMenuItem::create("Mrk_BtnExit.png", this, &CourseMenuScene::onExitButtonPressed), Tag_ExitBtn,
                  SeNo_Exit, 50, Tag_ExitMenu, [](eng::Size w, float banner, eng::Size s) {
                      return eng::Vec2(0.7f * s.width, w.height - banner - 0.7f * s.height);
                  });
}

// State i shows picture i + 1, so the order of the states is the order of the round times that
// onTimeButtonPressed switches on.
void CourseMenuScene::ShowTimeBtn()
{
    std::vector<eng::MenuItem*> states;
    float tw = 0.f;
    for (int i = 0; i < 4; ++i) {
        eng::Sprite* normal = eng::Sprite::create(roundTimePicture(i));
        eng::Sprite* selected = eng::Sprite::create(roundTimePicture(i));
        selected->setScale(1.02f);
        if (i == 0)
            tw = normal->getContentSize().width;
        states.push_back(eng::MenuItemSprite::create(normal, selected));
    }
    TimeToggle = eng::MenuItemToggle::createWithCallback([this](eng::Ref* s) { onTimeButtonPressed(s); }, states);
    TimeToggle->setTag(Tag_TimeBtn);
    TimeToggle->setSelectedIndex(roundTimeToggleIndex(gm()->GetRoundTimeType()));
    eng::Menu* menu = eng::Menu::createWithItem(TimeToggle);
    TimeToggle->setPosition({0.f, 0.f});
    // The toggle's height follows its width, as laid out.
    menu->setPosition({WinSize.width - 0.7f * tw, WinSize.height - BannerHeight - 0.8f * tw});
    addChild(menu, 50, Tag_TimeMenu);
}

void CourseMenuScene::set_NextPageButton()
{
    AddLoneButton(MyMenuItem::create("Mrk_mondaiYajirusi2.png", this, &CourseMenuScene::onNextPagePressed),
                  Tag_NextPageBtn, SeNo_Switch, 50, Tag_NextPageMenu, [](eng::Size w, float, eng::Size s) {
                      return eng::Vec2(w.width - 0.55f * s.width, 0.6f * s.height);
                  });
}

void CourseMenuScene::set_BackPageButton()
{
    AddLoneButton(MyMenuItem::create("Mrk_mondaiYajirusi3.png", this, &CourseMenuScene::onBackPagePressed),
                  Tag_BackPageBtn, SeNo_Switch, 50, Tag_BackPageMenu, [](eng::Size, float, eng::Size s) {
                      return eng::Vec2(0.55f * s.width, 0.6f * s.height);
                  });
}

// Fills the page view, adds it to the scene and then chooses the page. Choosing must wait for
// addChild: the pages build their buttons on entering, and SetCurrentPage works on those buttons.
// The stored page is selected first and, when OpensOnLastShown() holds, the last one shown
// replaces it.
void CourseMenuScene::ShowPage()
{
    eng::PageView* pv = eng::PageView::create();
    pv->setContentSize(WinSize);
    pv->setTouchEnabled(true);
    pv->setBounceEnabled(true);
    const int count = PageCount();
    for (int i = 0; i < count; ++i) {
        eng::Layout* container = eng::Layout::create(WinSize);
        CourseMenuPage* page = NewPage(i);
        if (!page)
            continue;
        page->SetParentScene(this);
        container->addChild(page, 30, Tag_PageNaiyo);
        pv->addPage(container);
    }
    pv->addEventListener([this](eng::Ref* sender, eng::PageView::EventType type) {
        pageviewCallBack(sender, static_cast<int>(type));
    });
    addChild(pv, 30, Tag_PageView); // the pages build their buttons here

    pv->setCurrentPageIndex(PagePos);
    if (CourseMenuPage* stored = PageAt(pv->getCurrentPageIndex()))
        stored->SetCurrentPage();
    if (OpensOnLastShown()) {
        pv->setCurrentPageIndex(LastShownPage());
        // The page shown takes the touches from the start, not the stored one.
        if (CourseMenuPage* shown = PageAt(pv->getCurrentPageIndex()))
            shown->SetCurrentPage();
    }
}

eng::PageView* CourseMenuScene::GetPageView() const
{
    return dynamic_cast<eng::PageView*>(getChildByTag(Tag_PageView));
}

CourseMenuPage* CourseMenuScene::PageAt(int index) const
{
    eng::PageView* pv = GetPageView();
    eng::Layout* container = pv ? pv->getPage(index) : nullptr;
    return container ? dynamic_cast<CourseMenuPage*>(container->getChildByTag(Tag_PageNaiyo)) : nullptr;
}

// Returns a reference so that callers can read and assign alike. For a PlayMode outside the array,
// such as -1, it hands out a local static that is set back to 0 on each call, so a write is
// dropped and a read gives the first page.
int& CourseMenuScene::LastShownPage()
{
    static int none = 0;
    const int m = gm()->PlayMode;
    if (m < 0 || m >= static_cast<int>(std::size(gm()->LastShowPage))) {
        none = 0;
        return none;
    }
    return gm()->LastShowPage[m];
}

void CourseMenuScene::pageviewCallBack(eng::Ref*, int eventType)
{
    if (eventType != static_cast<int>(eng::PageView::EventType::Turning))
        return;
    eng::PageView* pv = GetPageView();
    if (!pv)
        return;
    LastShownPage() = pv->getCurrentPageIndex();
    // The buttons of the page now shown let swipes through from the first touch.
    if (CourseMenuPage* shown = PageAt(pv->getCurrentPageIndex()))
        shown->SetCurrentPage();
    OnPageTurned();
}

// Reached three ways: at once when a touch ends, after 0.5 s when it is cancelled, and after 0.2 s
// when a page hands its touch over. The unused parameter is the scheduler's time step.
void CourseMenuScene::ChkCurrentPagePos(float)
{
    eng::PageView* pv = GetPageView();
    if (!pv)
        return;
    PagePos = pv->getCurrentPageIndex();
    gm()->Save_PagePos(PagePos);
    if (CourseMenuPage* page = PageAt(PagePos))
        page->SetCurrentPage();
}

void CourseMenuScene::Naiyo_TouchBegan(eng::Touch*, int) {}

// A page that is no longer the one shown is ignored, so a late touch from it can't trigger a save.
// The delay gives a turn begun by the same touch time to finish.
void CourseMenuScene::Naiyo_TouchEnd(eng::Touch*, int pageIndex)
{
    eng::PageView* pv = GetPageView();
    if (pv && pv->getCurrentPageIndex() == pageIndex)
        scheduleOnce([this](float dt) { ChkCurrentPagePos(dt); }, kChkKey, kHandOffDelay);
}

void CourseMenuScene::Naiyo_TouchCancel(eng::Touch* touch, int pageIndex) { Naiyo_TouchEnd(touch, pageIndex); }

// Arrows stop at both ends: with three pages, +1 from index 2 gives 3 and nothing happens. The
// goal is remembered before the scroll starts, so leaving midway still brings the player back to
// the page aimed at.
void CourseMenuScene::ScrollBy(int delta)
{
    eng::PageView* pv = GetPageView();
    if (!pv)
        return;
    const int p = pv->getCurrentPageIndex() + delta;
    if (p < 0 || p >= static_cast<int>(pv->getPageCount()))
        return;
    LastShownPage() = p;
    pv->scrollToPage(p, kPageScroll);
    OnArrowScroll();
}

void CourseMenuScene::onNextPagePressed(eng::Ref*) { ScrollBy(+1); }

void CourseMenuScene::onBackPagePressed(eng::Ref*) { ScrollBy(-1); }

void CourseMenuScene::onTimeButtonPressed(eng::Ref* sender)
{
    GameManager* g = gm();
    if (g->SoundStatus)
        eng::AudioEngine::play2d("button55.mp3", false, 1.0f);
    auto* toggle = dynamic_cast<eng::MenuItemToggle*>(sender);
    if (!toggle)
        return;
    // The toggle's index is read as the new choice, so the RoundTime constants must run in the
    // same order as the pictures added in ShowTimeBtn.
    const int state = toggle->getSelectedIndex();
    switch (state) {
    case RoundTime_120: g->SetRoundTime_120(); break;
    case RoundTime_90: g->SetRoundTime_90(); break;
    case RoundTime_60: g->SetRoundTime_60(); break;
    case RoundTime_30: g->SetRoundTime_30(); break;
    default: break;
    }
    toggle->setSelectedIndex(state);
    // Stars depend on the round length, so the pages out of sight are refreshed too; otherwise a
    // swipe would show stars of the former time.
    if (eng::PageView* pv = GetPageView())
        for (int i = 0; i < static_cast<int>(pv->getPageCount()); ++i)
            if (CourseMenuPage* page = PageAt(i))
                page->Update_Star();
}

bool CourseMenuScene::Leave()
{
    if (LeaveFlg)
        return false;
    LeaveFlg = true;
    return true;
}

void CourseMenuScene::onExitButtonPressed(eng::Ref*)
{
    if (!Leave())
        return;
    NativeCodeLauncher::trackView(ExitTrackTag());
    // The music is left as it is.
    Routes::go(Route::Title);
}

void CourseMenuScene::OpenCourse(int course)
{
    if (!Leave())
        return;
    // Set after Leave(), so a second tap during the fade can't change the course of the screen
    // already being opened.
    gm()->CrsNum = course;
    Routes::go(CourseRoute());
}

void CourseMenuScene::OpenList(int course)
{
    if (!Leave())
        return;
    gm()->CrsNum = course;
    Routes::go(Route::List);
}
