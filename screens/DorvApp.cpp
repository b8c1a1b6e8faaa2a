/*
 * Builds the catalogue screen on its first entry and switches it between genres. The background,
 * exit and genre buttons sit on the layer itself, while the title, the cat and the rows sit on a
 * scroll layer and move together. A genre button clears the rows, puts the scroll layer back at
 * its origin and lays out the rows of that genre. BannerHeight has to be set before the genre
 * buttons, title and rows are placed, and the title has to exist before Show_AppBtn, which hangs
 * the rows under it.
 */
#include "screens/DorvApp.hpp"

#include "core/Banner.hpp"
#include "core/GameManager.hpp"
#include "core/LoneMenu.hpp"
#include "core/MyMenuItem.hpp"
#include "core/NativeCodeLauncher.hpp"
#include "core/Routes.hpp"
#include "engine/director/Director.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/platform/Device.hpp"
#include "engine/render/SpriteFrameCache.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Menu.hpp"
#include "screens/NekoSprite.hpp"

#include <algorithm>
#include <cstdio>

namespace {
GameManager* gm() { return GameManager::sharedGameManager(); }
} // namespace

eng::Scene* DorvApp::scene() { return sceneWith(create()); }

DorvApp* DorvApp::create() { return createLayer<DorvApp>(); }

DorvApp::~DorvApp() = default;

bool DorvApp::init()
{
    if (!eng::Layer::init())
        return false;
    WinSize = eng::Director::getInstance().getWinSize();
    // Starts at the window's top because the rows lower it by taking a minimum.
    LowestRowY = WinSize.height;
    return true;
}

void DorvApp::onEnter()
{
    eng::Layer::onEnter();
    // The scroll layer doubles as the mark that the screen is built; without this test a second
    // entry would add a second set of nodes.
    if (getChildByTag(kTagScroll))
        return; // built on the first entry
    gm()->ClearMemory();
    NativeCodeLauncher::trackView("Runel DorvAppEnter");

    listenTouches();
    (void)eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("DorvApp.plist");

    const eng::TargetPlatform platform = eng::Device::getTargetPlatform();
    BannerHeight = ::bannerHeight(WinSize.width, platform == eng::TargetPlatform::IPad,
                                gm()->KidsFlg || gm()->RewardAdFreeFlg);
    gm()->SetScene_DorvApp();

    eng::Layer* scroll = eng::Layer::create();
    addChild(scroll, 20, kTagScroll);
    eng::Sprite* bg = eng::Sprite::create("Bg_DorvAppWhite.png");
    bg->setPosition({WinSize.width / 2, WinSize.height / 2});
    bg->setColor({246, 239, 215});
    const eng::Size bs = bg->getContentSize();
    // The larger ratio covers the window without bars: a 600 x 800 picture in a 600 x 1000 window
    // gets 1.25, not 1. The size test keeps a zero out of the divisions.
    if (bs.width > 0 && bs.height > 0)
        bg->setScale(std::max(WinSize.width / bs.width, WinSize.height / bs.height));
    addChild(bg, 10, kTagBackground);

    MyMenuItem* exit = MyMenuItem::create("Mrk_BtnExit.png", this, &DorvApp::onExitButtonPressed);
    exit->setSeNo(SeNo_Switch);
    const eng::Size es = exit->getContentSize();
    addChild(loneMenu(exit, {WinSize.width - 0.6f * es.width, 0.6f * es.height}), 40);

    Show_GenreBtn();

    const bool ja = gm()->GetLangType() == Lang_Japanese;
    eng::Sprite* title = eng::Sprite::create(ja ? "Mrk_dorvAppTitle.png" : "Mrk_dorvAppTitle_en.png");
    const eng::Size ts = title->getContentSize();
    title->setPosition({WinSize.width / 2 + 0.1f * ts.width, WinSize.height - BannerHeight - 2.f * ts.height});
    scroll->addChild(title, 40, kTagTitle);

    NekoSprite* neko = NekoSprite::create();
    neko->initWithImage(1);
    const eng::Size ns = neko->getContentSize();
    neko->setPosition({title->getPositionX() + ts.width / 2 - 0.35f * ns.width,
                       title->getPositionY() - ts.height / 2 + ns.height / 2});
    scroll->addChild(neko, 40, kTagNeko);
    neko->scheduleOnce([neko](float) { neko->neko_ani_hanasu(); }, "hanasu", 2.f);

    Set_AppInfo();
    // 0 switches the genre filter off, so the whole catalogue is shown first.
    SelectedGenre = 0;
    Show_AppBtn();
}

void DorvApp::onExit()
{
    eng::Layer::onExit();
}

void DorvApp::Show_GenreBtn()
{
    const bool ja = gm()->GetLangType() == Lang_Japanese;
    for (int i = 0; i < 8; ++i) {
        char frame[40];
        // Genre numbers start at 2: button 0 takes frame Mrk_genreBtn0002 and button 7
        // Mrk_genreBtn0009.
        std::snprintf(frame, sizeof frame, ja ? "Mrk_genreBtn00%02d" : "Mrk_genreBtn_en00%02d", i + 2);
        MyMenuItem* item = MyMenuItem::createWithFrame(frame, this, &DorvApp::onGenreButtonPressed);
        item->setTag(i);
        item->setSeNo(SeNo_Button);
        eng::Menu* menu = eng::Menu::createWithItem(item);
        item->setPosition({0, 0});
        const float h = item->getContentSize().height;
        // Four columns at fifths of the width, in two rows: button 5 stands at 2/5 of the width,
        // 1.875 button heights below the banner.
        menu->setPosition({WinSize.width / 5.f * float((i % 4) + 1),
                           WinSize.height - BannerHeight - 0.75f * h * (1.f + 1.5f * float(i / 4))});
        addChild(menu, 50);
    }
}

void DorvApp::onGenreButtonPressed(eng::Ref* sender)
{
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item || item->getTag() < 0 || item->getTag() > 7)
        return;
    Hide_AppBtn();
    if (eng::Node* scroll = scrollLayer()) {
        // An action still running on the layer could move it off the origin set next.
        scroll->stopAllActions();
        scroll->setPosition({0, 0});
    }
    // Undoes the offset of the frame numbers: tag 3 selects genre 5, which SetGenre gives for
    // "KANKOKU".
    SelectedGenre = item->getTag() + 2;
    Show_AppBtn();
}

void DorvApp::onExitButtonPressed(eng::Ref*)
{
    if (LeaveFlg)
        return;
    // Stays set, so further taps during the fade start no second scene change.
    LeaveFlg = true;
    NativeCodeLauncher::trackView("Runel DorvAppExit");
    Routes::go(Route::Title, Routes::kFade);
}
