/*
 * Builds the word list of the course set in GameManager and handles its buttons until the player
 * leaves. The first onEnter loads the toggle states and calls initShow, which adds the pieces in
 * an order that matters, since later ones are placed from earlier ones. Pages are all created at
 * once but filled with cards only near CurrentPage, as the page view turns. Toggle presses store
 * their state in GameManager and then go to every page, while card taps come back through a hook
 * that moves the rival. Start and exit share LeaveFlg, so only the first of them changes the
 * scene.
 */
#include "screens/TangoListScene.hpp"

#include "core/GameManager.hpp"
#include "core/LoneMenu.hpp"
#include "core/MyMenuItem.hpp"
#include "core/NativeCodeLauncher.hpp"
#include "core/Routes.hpp"
#include "engine/action/CallFunc.hpp"
#include "engine/action/DelayTime.hpp"
#include "engine/action/Sequence.hpp"
#include "engine/audio/AudioEngine.hpp"
#include "engine/base/InitAutoreleased.hpp"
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
#include "fighters/RivalSprite.hpp"
#include "screens/TangoCardSprite.hpp"
#include "screens/TangoListPage.hpp"
#include "screens/TangoListPaging.hpp"
#include "screens/TangoScreenParts.hpp"

#include <new>
#include <string>

namespace {

// Draw order from back to front: the rival stands over the cards, and the buttons lie over both.
constexpr int kBgZ = 10;
constexpr int kPageViewZ = 30;
constexpr int kRivalZ = 40;
constexpr int kMenuZ = 50;
constexpr int kActionRivalMove = 601;

// Builds the tracking name from the current course: "IMI" in play mode 1 on course 2 gives "Runel
// TangoListMenu_IMI_mode1_level2".
std::string trackTag(const char* what)
{
    const GameManager* gm = GameManager::sharedGameManager();
    return std::string("Runel TangoListMenu_") + what + "_mode" + std::to_string(gm->PlayMode) + "_level" +
           std::to_string(gm->CrsNum);
}

} // namespace

eng::Scene* TangoListScene::scene()
{
    eng::Scene* s = eng::Scene::create();
    // When the layer can't be made, the caller still gets a scene, but an empty one.
    if (TangoListScene* layer = create())
        s->addChild(layer);
    return s;
}

TangoListScene* TangoListScene::create()
{
    return eng::initAutoreleased(new (std::nothrow) TangoListScene());
}

TangoListScene::~TangoListScene()
{
    if (Listener)
        eng::EventDispatcher::getInstance().removeEventListener(Listener.get());
    removeAllChildrenWithCleanup(true);
}

bool TangoListScene::init()
{
    if (!eng::Layer::init())
        return false;
    WinSize = eng::Director::getInstance().getWinSize();
    // Passes false for adsOff; initShow sets the height to zero later for players without a
    // banner.
    BannerHeight = tangolist::BannerHeight(WinSize.width,
                                           eng::Device::getTargetPlatform() == eng::TargetPlatform::IPad, false);
    TitleHeight = 0.f;
    return true;
}

void TangoListScene::onEnter()
{
    eng::Layer::onEnter();
    // onEnter can run again on the same layer. A set Listener marks the screen as built, and
    // without this check a second listener and a second set of children would be added.
    if (Listener)
        return;
    // Swallows what nothing above it took; it does nothing with it.
    Listener = eng::EventListenerTouchOneByOne::create();
    Listener->setSwallowTouches(true);
    Listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    eng::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(Listener.get(), this);
    GameManager* gm = GameManager::sharedGameManager();
    gm->ClearMemory();
    // Comes before initShow, because the toggles take their first state from the BtnStatus flags
    // while being built.
    gm->getBtnStatus_TangoList();
    initShow();
}

void TangoListScene::onExit() { eng::Layer::onExit(); }

void TangoListScene::initShow()
{
    const GameManager* gm = GameManager::sharedGameManager();
    // Must precede all the Show calls: the exit and start buttons and the card count are worked
    // out from BannerHeight.
    if (gm->KidsFlg || gm->RewardAdFreeFlg)
        BannerHeight = 0.f;
    // The toggles are placed from the exit menu and the cards from the bands.
    ShowBg();
    ShowExitBtn();
    ShowMenuBtn();
    ShowList();
    ShowRival();
    eng::TextureCache::getInstance().removeAllTextures();
}

void TangoListScene::ShowBg()
{
    eng::Sprite* bg = eng::Sprite::create("Bg_TangoListMenu.png");
    bg->setPosition({WinSize.width / 2.f, WinSize.height / 2.f});
    bg->setScale(2.2f);
    addChild(bg, kBgZ);
}

void TangoListScene::ShowExitBtn()
{
    // Without the exit button TitleHeight stays 0, and the toggles and the rival, which are placed
    // from it, are left out too.
    MyMenuItem* exit = MyMenuItem::create("Mrk_BtnExit.png", this, &TangoListScene::onExitButtonPressed);
    if (!exit)
        return;
    exit->setSeNo(SeNo_Exit);
    const eng::Size s = exit->getContentSize();
    eng::Menu* menu = loneMenu(exit, {0.6f * s.width, WinSize.height - BannerHeight - 0.6f * s.height});
    exit->setTag(kTagExitButton);
    addChild(menu, kMenuZ, kTagExitMenu);
    // Twice the 0.6 offset used above, so the button sits in the middle of its band. A button 80
    // high is placed 48 below the banner in a band of 96.
    TitleHeight = 1.2f * s.height;
}

void TangoListScene::ShowMenuBtn_Imi()
{
    tangoui::AddToggle(this, kMenuZ, tangoui::Toggle::Imi, GameManager::sharedGameManager()->BtnStatus_TangoListImi,
                       [this](eng::Ref* sender) { onImiButtonPressed(sender); });
}

void TangoListScene::ShowMenuBtn_Yomi()
{
    tangoui::AddToggle(this, kMenuZ, tangoui::Toggle::Yomi, GameManager::sharedGameManager()->BtnStatus_TangoListYomi,
                       [this](eng::Ref* sender) { onYomiButtonPressed(sender); });
}

void TangoListScene::ShowMenuBtn()
{
    // The meaning toggle goes first because the reading toggle finds its place from the meaning
    // menu's tag.
    ShowMenuBtn_Imi();
    ShowMenuBtn_Yomi();
    const GameManager* gm = GameManager::sharedGameManager();
    const std::string picture = tangolist::StartButtonPicture(gm->PlayMode, gm->GetLangType());
    // A mode without a start picture still gets both toggles, just no start button.
    if (picture.empty())
        return;
    MyMenuItem* start = MyMenuItem::create(picture.c_str(), this, &TangoListScene::onStartButtonPressed);
    if (!start)
        return;
    start->setSeNo(SeNo_Button);
    const eng::Size s = start->getContentSize();
    addChild(loneMenu(start, {WinSize.width - 0.6f * s.width, WinSize.height - BannerHeight - 0.6f * s.height}),
             kMenuZ, kTagStartMenu);
}

void TangoListScene::ShowList()
{
    GameManager* gm = GameManager::sharedGameManager();
    // A card made only to measure its height.
    TangoCardSprite* probe = TangoCardSprite::create();
    probe->initWithImage(gm->PlayMode);
    // Needs the final BannerHeight and TitleHeight, so it runs after the exit button is built. The
    // probe itself is never added to the screen.
    PageTangoCnt = tangolist::CardsPerPage(WinSize.height, BannerHeight, TitleHeight, probe->getContentSize().height);

    TangoDataControl* data = TangoDataControl::create();
    data->init(gm->PlayMode, gm->CrsNum);
    // The member keeps the store alive; the pages below get only a plain pointer to it.
    TangoData = data;
    TangoCnt = TangoData->GetTangoCount_ByGroup(gm->CrsNum);
    // A course without words gives 0 pages, and the loops below then do nothing.
    const int pages = tangolist::PageCount(TangoCnt, PageTangoCnt);

    eng::PageView* view = eng::PageView::create();
    view->setContentSize(WinSize);
    view->setPosition({0.f, 0.f});
    view->setTouchEnabled(true);
    for (int p = 0; p < pages; ++p) {
        // Each page sits in a layout of its own under kTagPageNaiyo, which is the path pageAt
        // follows to find it again.
        eng::Layout* layout = eng::Layout::create(WinSize);
        TangoListPage* page = TangoListPage::create(p);
        // The page must have its card count, title height and store before Show_TangoPage asks it
        // for cards.
        page->SetPageTangoCnt(PageTangoCnt);
        page->SetTitleHeight(TitleHeight);
        page->SetTangoData(TangoData.get());
        page->SetCardTapHook([this] { RivalMove(); });
        layout->addChild(page, TangoListPage::kCardZ, kTagPageNaiyo);
        view->addPage(layout);
    }
    view->addEventListener([this](eng::Ref* sender, eng::PageView::EventType type) { pageviewCallBack(sender, type); });
    addChild(view, kPageViewZ, kTagPageView);
    // Fills one page behind and two ahead so that a swipe meets finished cards. At the start, with
    // CurrentPage 0, the range is -1 to 2 and pages 0, 1 and 2 are filled.
    for (int p = CurrentPage - 1; p <= CurrentPage + 2; ++p)
        if (p >= 0 && p < pages)
            Show_TangoPage(p);
}

eng::PageView* TangoListScene::pageView() const { return dynamic_cast<eng::PageView*>(getChildByTag(kTagPageView)); }

// chk_pagePos passes indexes beyond both ends, so its callers count on null here rather than
// checking the range themselves.
TangoListPage* TangoListScene::pageAt(int p) const
{
    const eng::PageView* view = pageView();
    const eng::Layout* layout = view ? view->getPage(p) : nullptr;
    return layout ? dynamic_cast<TangoListPage*>(layout->getChildByTag(kTagPageNaiyo)) : nullptr;
}

void TangoListScene::Show_TangoPage(int page)
{
    if (TangoListPage* p = pageAt(page))
        p->ShowPageNaiyo();
}

void TangoListScene::pageviewCallBack(eng::Ref*, eng::PageView::EventType type)
{
    if (type == eng::PageView::EventType::Turning)
        chk_pagePos(0.f);
}

void TangoListScene::chk_pagePos(float)
{
    const eng::PageView* view = pageView();
    if (!view)
        return;
    CurrentPage = view->getCurrentPageIndex();
    // Turning to page 3 asks for pages 2 to 5. Neighbours filled on an earlier turn are asked
    // again, so ShowPageNaiyo has to cope with repeated calls.
    for (int p = CurrentPage - 1; p <= CurrentPage + 2; ++p)
        Show_TangoPage(p);
}

void TangoListScene::ShowChgImi()
{
    const eng::PageView* view = pageView();
    // Goes through every page, not just those near CurrentPage, so that pages filled earlier and
    // now out of view change as well.
    for (int p = 0; view && p < int(view->getPageCount()); ++p) {
        TangoListPage* page = pageAt(p);
        if (!page)
            break;
        page->ShowChgImi();
    }
}

void TangoListScene::ShowChgYomi()
{
    const eng::PageView* view = pageView();
    for (int p = 0; view && p < int(view->getPageCount()); ++p) {
        TangoListPage* page = pageAt(p);
        if (!page)
            break;
        page->ShowChgYomi();
    }
}

void TangoListScene::onImiButtonPressed(eng::Ref* sender)
{
    NativeCodeLauncher::trackView(trackTag("IMI").c_str());
    GameManager* gm = GameManager::sharedGameManager();
    // Index 0 is the shown state, as MakeToggle orders them. The flag is set before ShowChgImi,
    // which hands the pages no state of its own.
    if (const auto* toggle = dynamic_cast<eng::MenuItemToggle*>(sender))
        gm->BtnStatus_TangoListImi = toggle->getSelectedIndex() == 0;
    gm->setBtnStatus_TangoList();
    if (gm->SoundStatus)
        eng::AudioEngine::play2d("decision5.mp3", false, 1.0f);
    ShowChgImi();
}

void TangoListScene::onYomiButtonPressed(eng::Ref* sender)
{
    NativeCodeLauncher::trackView(trackTag("YOMI").c_str());
    GameManager* gm = GameManager::sharedGameManager();
    // Same rule as for the meaning: index 0 means the reading is shown, and the flag changes
    // before the pages are told.
    if (const auto* toggle = dynamic_cast<eng::MenuItemToggle*>(sender))
        gm->BtnStatus_TangoListYomi = toggle->getSelectedIndex() == 0;
    gm->setBtnStatus_TangoList();
    if (gm->SoundStatus)
        eng::AudioEngine::play2d("decision5.mp3", false, 1.0f);
    ShowChgYomi();
}

// The flag is never cleared, so a layer leaves once at most. A tap on exit just after start gets
// false and neither tracks nor routes.
bool TangoListScene::beginLeaving()
{
    if (LeaveFlg)
        return false;
    LeaveFlg = true;
    return true;
}

void TangoListScene::onStartButtonPressed(eng::Ref*)
{
    if (!beginLeaving())
        return;
    NativeCodeLauncher::trackView(trackTag("START").c_str());
    // PlayMode and CrsNum stay: the match is the listed course.
    Routes::go(tangolist::StartRoute(GameManager::sharedGameManager()->PlayMode));
}

void TangoListScene::onExitButtonPressed(eng::Ref*)
{
    if (!beginLeaving())
        return;
    NativeCodeLauncher::trackView("Runel TangoListMenu_EXIT");
    ReplaceScene_Back();
}

void TangoListScene::ReplaceScene_Back()
{
    Routes::go(tangolist::ExitRoute(GameManager::sharedGameManager()->PlayMode));
}

void TangoListScene::ShowRival()
{
    const eng::Node* exitMenu = getChildByTag(kTagExitMenu);
    const eng::Node* exit = exitMenu ? exitMenu->getChildByTag(kTagExitButton) : nullptr;
    // The rival is placed from the exit button's size; without that button there is no rival, and
    // RivalMove finds nothing to move.
    if (!exit)
        return;
    RivalSprite* rival = RivalSprite::create();
    if (!rival || !rival->initWithRivalImage(GameManager::sharedGameManager()->CrsNum))
        return;
    rival->setScale(0.65f);
    const eng::Size s = exit->getContentSize();
    // The button's size serves as a position, measured from the layer's origin: a button of 80 by
    // 80 puts the rival at (80, 80).
    rival->setPosition({s.width, s.height});
    addChild(rival, kRivalZ, kTagRival);
    // Called last, once scale and position are set.
    rival->setOrgPos();
}

void TangoListScene::RivalMove()
{
    auto* rival = dynamic_cast<RivalSprite*>(getChildByTag(kTagRival));
    if (!rival)
        return;
    // Drops the sequence of an earlier tap, whose kamae() would cut the new guard short. With taps
    // at 0 and 0.2 s, the guard now lasts until 0.5 s instead of ending at 0.3 s.
    rival->stopActionByTag(kActionRivalMove);
    eng::Action* move = eng::Sequence::create(eng::CallFunc::create([rival] { rival->guard(); }),
                                              eng::DelayTime::create(0.3f),
                                              eng::CallFunc::create([rival] { rival->kamae(); }));
    move->setTag(kActionRivalMove);
    rival->runAction(move);
}
