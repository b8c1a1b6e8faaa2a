/*
 * Builds the word dictionary screen and keeps a small moving set of word cards on it. The first
 * onEnter() registers the touch listener, reads the two label settings and lets initShow() lay out
 * the nodes. ShowList() loads the words and the index table, then Show_TangoPageZengo() turns
 * CurrentPage into cards. The touch and button handlers change CurrentPage, ImiFlg or YomiFlg and
 * call the window functions again, so cards are a view of that state and can be dropped and
 * rebuilt. Nodes are found again by tag, not by stored pointers.
 */
#include "screens/TangoDicScene.hpp"

#include "core/GameManager.hpp"
#include "core/LoneMenu.hpp"
#include "core/MyMenuItem.hpp"
#include "core/NativeCodeLauncher.hpp"
#include "engine/base/InitAutoreleased.hpp"
#include "engine/data/SettingsStore.hpp"
#include "engine/director/Director.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/platform/Device.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteFrameCache.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Menu.hpp"
#include "engine/ui/MenuItemSprite.hpp"
#include "engine/ui/MenuItemToggle.hpp"
#include "fighters/SecondSprite.hpp"
#include "screens/TangoCardSprite.hpp"
#include "screens/TangoListPaging.hpp"
#include "screens/TangoScreenParts.hpp"

#include <cstdio>
#include <new>
#include <vector>

namespace {

// Cards lie between the background and the covers: a card beside the current one slides behind a
// cover and shows only once the cover is half faded.
constexpr int kBgZ = 10;
constexpr int kCardZ = 30;
constexpr int kTopZ = 50;

} // namespace

// When the layer can't be created the scene is still returned, just empty.
eng::Scene* TangoDicScene::scene()
{
    eng::Scene* s = eng::Scene::create();
    if (TangoDicScene* layer = create())
        s->addChild(layer);
    return s;
}

TangoDicScene* TangoDicScene::create()
{
    return eng::initAutoreleased(new (std::nothrow) TangoDicScene());
}

TangoDicScene::~TangoDicScene()
{
    // The listener's lambdas capture a plain this, so it must leave the dispatcher before the
    // object is gone.
    if (Listener)
        eng::EventDispatcher::getInstance().removeEventListener(Listener.get());
    removeAllChildrenWithCleanup(true);
}

bool TangoDicScene::init()
{
    if (!eng::Layer::init())
        return false;
    WinSize = eng::Director::getInstance().getWinSize();
    // This height is provisional: initShow() sets it to 0 when no banner is due, before the exit
    // button is placed below it.
    BannerHeight = tangolist::BannerHeight(WinSize.width,
                                           eng::Device::getTargetPlatform() == eng::TargetPlatform::IPad, false);
    // The member starts zero-filled, which would read as page 0 for each row; -1 means a row
    // without a word.
    IndexFirstPage.fill(-1);
    return true;
}

void TangoDicScene::onEnter()
{
    eng::Layer::onEnter();
    // The listener doubles as the mark that the screen is built. Entering again stops here, so
    // nodes aren't added twice and the current page stays.
    if (Listener)
        return;
    Listener = eng::EventListenerTouchOneByOne::create();
    Listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    Listener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    Listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    Listener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); };
    eng::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(Listener.get(), this);

    GameManager* gm = GameManager::sharedGameManager();
    gm->ClearMemory();
    if (!gm->KidsFlg)
        NativeCodeLauncher::startAdmob();
    gm->SetScene_Dic();
    eng::SettingsStore& store = eng::SettingsStore::getInstance();
    // Both flags must be read before initShow(), which gives them to the first cards and to the
    // toggle buttons. Without a stored value both labels are shown.
    ImiFlg = store.getBoolForKey("TangoDic_Imi", true);
    YomiFlg = store.getBoolForKey("TangoDic_Yomi", true);
    initShow();
}

void TangoDicScene::onExit()
{
    GameManager::sharedGameManager()->ResumeAdsOnExit();
    eng::Layer::onExit();
}

// The order matters in two places: BannerHeight is settled before ShowExitBtn() uses it, and
// ShowWheel() runs before ShowPlayBtn(), which takes its position from the wheel and adds nothing
// without one.
void TangoDicScene::initShow()
{
    const GameManager* gm = GameManager::sharedGameManager();
    if (gm->KidsFlg || gm->RewardAdFreeFlg)
        BannerHeight = 0.f;
    ShowBg();
    ShowList();
    ShowBG_Cover();
    ShowExitBtn();
    ShowMenuBtn_Imi();
    ShowMenuBtn_Yomi();
    ShowWheel();
    ShowPlayBtn();
    ShowStepBtn();
    if (gm->GetLangType() == Lang_Japanese)
        ShowIndexBtn_Kana();
    else
        ShowIndexBtn_Roma();
    ShowSecond();
    eng::TextureCache::getInstance().removeAllTextures();
}

void TangoDicScene::ShowBg()
{
    eng::Sprite* bg = eng::Sprite::create("Bg_DicScene.png");
    const eng::Size s = bg->getContentSize();
    bg->setPosition({WinSize.width / 2.f, WinSize.height / 2.f});
    // Width and height scale separately, so the picture fills the window whatever its proportions.
    // The test avoids dividing by zero for an empty picture.
    if (s.width > 0.f && s.height > 0.f)
        bg->setScale(WinSize.width / s.width, WinSize.height / s.height);
    addChild(bg, kBgZ);
}

void TangoDicScene::ShowList()
{
    GameManager* gm = GameManager::sharedGameManager();
    TangoDataControl* data = TangoDataControl::create();
    data->init(gm->PlayMode, gm->CrsNum);
    TangoData = data;
    TangoCnt = TangoData->GetTangoCount();
    std::vector<std::string> keys;
    keys.reserve(std::size_t(TangoCnt));
    for (int i = 0; i < TangoCnt; ++i) {
        const Tango* w = TangoData->GetTangoData(i);
        // The sort key is the reading followed by the group number. Keys stay in page order
        // because FirstPageOfRows() takes a key's index as its page.
        keys.push_back(w->getYomi() + std::to_string(w->getGroupNum()));
    }
    IndexFirstPage = tangodic::FirstPageOfRows(keys, gm->GetLangType() == Lang_Japanese);
    // The page must be set before the window is built, since both the choice of cards and their
    // positions derive from it.
    CurrentPage = 0;
    Show_TangoPageZengo();
}

// Null when the page has no card at the moment, which is normal outside the window;
// Show_TangoPage() uses that to decide whether to build one.
TangoCardSprite* TangoDicScene::cardOf(int page) const
{
    return dynamic_cast<TangoCardSprite*>(getChildByTag(kTagCard + page));
}

SecondSprite* TangoDicScene::second() const { return dynamic_cast<SecondSprite*>(getChildByTag(kTagSecond)); }

void TangoDicScene::Show_TangoPage(int page)
{
    // A page without data is skipped, so an empty list shows no card.
    const Tango* w = TangoData ? TangoData->GetTangoData(page) : nullptr;
    if (!w)
        return;
    TangoCardSprite* card = cardOf(page);
    // An existing card keeps its texts. Only the label states and the position below are
    // refreshed, which is how a toggle or a page step reaches cards already on screen.
    if (!card) {
        card = TangoCardSprite::create();
        card->initWithImage(TangoCardSprite::kModeDic);
        const int num = w->getTangoNum(), group = w->getGroupNum(), mode = w->GetModeNum();
        card->SetTangoNum(num);
        card->SetGroupNum(group);
        card->SetModeNum(mode);
        card->SetTangoRunel(TangoData->GetRunel(num, group, mode).c_str());
        card->SetTangoImi(TangoData->GetImi(num, group, mode).c_str());
        card->SetTangoYomi(TangoData->GetYomi(num, group, mode).c_str());
        addChild(card, kCardZ, kTagCard + page);
    }
    ImiFlg ? card->showTangoImi() : card->offTangoImi();
    YomiFlg ? card->showTangoYomi() : card->offTangoYomi();
    const float h = card->getContentSize().height;
    // The current card's centre is 0.9 card heights above mid-screen and pages are 1.25 heights
    // apart. With current page 5, page 6 is at 0.9 + 1.25 = 2.15 heights above the middle and page
    // 4 at 0.9 - 1.25 = -0.35, just below it.
    card->setPosition(
        {WinSize.width / 2.f, WinSize.height / 2.f + 0.9f * h + 1.25f * h * float(page - CurrentPage)});
}

// Made for steps of one page. Going from 5 to 6 in a long list, the window moves from 3..6 to
// 4..7: card 3 is removed, card 7 is built and the other three only move. After a longer jump old
// cards would stay behind, so use Show_TangoPageZengo_RemoveAll() there.
void TangoDicScene::Show_TangoPageZengo()
{
    const tangodic::Window w = tangodic::WindowAround(CurrentPage, TangoCnt);
    for (int p : w.remove)
        if (eng::Node* card = getChildByTag(kTagCard + p))
            card->removeFromParentAndCleanup(true);
    for (int p : w.show)
        Show_TangoPage(p);
}

void TangoDicScene::Show_TangoPageZengo_RemoveAll()
{
    // Cards are collected first because removing a child changes the list being walked. The type
    // check keeps other nodes whose tag falls into the page range.
    std::vector<eng::Node*> cards;
    for (const auto& child : getChildren())
        if (child->getTag() >= kTagCard && child->getTag() < kTagCard + TangoCnt && dynamic_cast<TangoCardSprite*>(child.get()))
            cards.push_back(child.get());
    for (eng::Node* card : cards)
        card->removeFromParentAndCleanup(true);
    Show_TangoPageZengo();
}

int TangoDicScene::IndexNum_byMoji(const std::string& text) const
{
    return tangodic::IndexRow(text, GameManager::sharedGameManager()->GetLangType() == Lang_Japanese);
}

void TangoDicScene::ShowBG_Cover()
{
    // The three covers are built once; later calls only make them opaque again. Together they span
    // the screen: with a height of 1000 and a frame 200 high, the frame covers 500 to 700, the
    // upper cover 700 to 1000 and the lower one 0 to 500.
    if (!getChildByTag(kTagWindowFrame)) {
        eng::Sprite* frame = eng::Sprite::create("BG_DicScene_cover.png");
        const float fh = frame->getContentSize().height;
        frame->setPosition({WinSize.width / 2.f, WinSize.height / 2.f + fh / 2.f});
        addChild(frame, kTopZ, kTagWindowFrame);

        eng::Sprite* upper = eng::Sprite::create("BG_DicScene_cover_yohaku.png");
        const eng::Size cs = upper->getContentSize();
        // Anchored at its bottom edge, so the stretch grows upwards from the top of the frame. The
        // lower cover hangs from its top edge in the same way.
        upper->setAnchorPoint({0.5f, 0.f});
        upper->setPosition({WinSize.width / 2.f, WinSize.height / 2.f + fh});
        if (cs.width > 0.f && cs.height > 0.f)
            upper->setScale(WinSize.width / cs.width, (WinSize.height / 2.f - fh) / cs.height);
        addChild(upper, kTopZ, kTagUpperCover);

        eng::Sprite* lower = eng::Sprite::create("BG_DicScene_cover_yohaku.png");
        lower->setAnchorPoint({0.5f, 1.f});
        lower->setPosition({WinSize.width / 2.f, WinSize.height / 2.f});
        if (cs.width > 0.f && cs.height > 0.f)
            lower->setScale(WinSize.width / cs.width, (WinSize.height / 2.f) / cs.height);
        addChild(lower, kTopZ, kTagLowerCover);
    }
    for (int tag : {kTagWindowFrame, kTagUpperCover, kTagLowerCover})
        if (eng::Node* cover = getChildByTag(tag)) {
            // A fade from Hantomei_Cover() may still be running and would go on changing the
            // opacity after it is set here.
            cover->stopAllActions();
            cover->setOpacity(255);
        }
}

// Adds a menu holding a single button. The menu's tag identifies it in the scene, while the item's
// tag only has to be found inside that menu, so buttons can share kTagButton. Without a picture no
// menu is added.
void TangoDicScene::addOneButtonMenu(const std::string& picture, int seNo,
                                     void (TangoDicScene::*handler)(eng::Ref*), eng::Vec2 pos, int menuTag,
                                     int itemTag)
{
    MyMenuItem* item = MyMenuItem::create(picture.c_str(), this, handler);
    if (!item)
        return;
    item->setSeNo(seNo);
    item->setTag(itemTag);
    addChild(loneMenu(item, pos), kTopZ, menuTag);
}

void TangoDicScene::ShowExitBtn()
{
    MyMenuItem* exit = MyMenuItem::create("Mrk_BtnExit.png", this, &TangoDicScene::onExitButtonPressed);
    if (!exit)
        return;
    exit->setSeNo(SeNo_Exit);
    exit->setTag(kTagButton);
    const eng::Size s = exit->getContentSize();
    // The button's centre is 0.6 of its size from the left edge and from the banner, leaving a gap
    // of a tenth of its size.
    addChild(loneMenu(exit, {0.6f * s.width, WinSize.height - BannerHeight - 0.6f * s.height}), kTopZ, kTagExitMenu);
}

void TangoDicScene::ShowMenuBtn_Imi()
{
    // The toggle starts from the stored flag; its handler later reads selected index 0 as shown.
    tangoui::AddToggle(this, kTopZ, tangoui::Toggle::Imi, ImiFlg,
                       [this](eng::Ref* sender) { onImiButtonPressed(sender); });
}

void TangoDicScene::ShowMenuBtn_Yomi()
{
    tangoui::AddToggle(this, kTopZ, tangoui::Toggle::Yomi, YomiFlg,
                       [this](eng::Ref* sender) { onYomiButtonPressed(sender); });
}

void TangoDicScene::ShowWheel()
{
    eng::Sprite* wheel = eng::Sprite::create("Mrk_wheel.png");
    wheel->setPosition({WinSize.width / 2.f, 0.4f * wheel->getContentSize().height});
    addChild(wheel, kTopZ, kTagWheel);
    eng::Sprite* frame = eng::Sprite::create("Mrk_wheelBG_Waku.png");
    frame->setPosition(wheel->getPosition());
    addChild(frame, kTopZ, kTagWheelFrame);
}

void TangoDicScene::ShowPlayBtn()
{
    const eng::Node* wheel = getChildByTag(kTagWheel);
    if (!wheel)
        return;
    addOneButtonMenu("Mrk_wheel_mini.png", SeNo_None, &TangoDicScene::onPlayPressed, wheel->getPosition(),
                     kTagPlayMenu, kTagButton);
}

// Next sits at the right and back at the left, mirrored. Each is checked by itself, so one missing
// picture doesn't cost the other button.
void TangoDicScene::ShowStepBtn()
{
    MyMenuItem* next = MyMenuItem::create("Mrk_BtnDicStep0001.png", this, &TangoDicScene::onNextPagePressed);
    MyMenuItem* back = MyMenuItem::create("Mrk_BtnDicStep0002.png", this, &TangoDicScene::onBackPagePressed);
    if (next) {
        next->setSeNo(SeNo_Counter);
        next->setTag(kTagButton);
        const eng::Size s = next->getContentSize();
        addChild(loneMenu(next, {WinSize.width - s.width, 0.6f * s.height}), kTopZ, kTagNextMenu);
    }
    if (back) {
        back->setSeNo(SeNo_Counter);
        back->setTag(kTagButton);
        const eng::Size s = back->getContentSize();
        addChild(loneMenu(back, {s.width, 0.6f * s.height}), kTopZ, kTagBackMenu);
    }
}

void TangoDicScene::showIndexButtons(bool kana)
{
    for (int n = 1; n <= tangodic::IndexRowCount(kana); ++n) {
        char name[48];
        // Row 3 of the kana set gives Mrk_BtnDicIndex_Kana0003.png.
        std::snprintf(name, sizeof name, kana ? "Mrk_BtnDicIndex_Kana00%02d.png" : "Mrk_BtnDicIndex_Roma00%02d.png", n);
        MyMenuItem* item = MyMenuItem::create(name, this, &TangoDicScene::onIndexButtonPressed);
        if (!item)
            continue;
        item->setSeNo(SeNo_Switch);
        // The item's tag is the row number that onIndexButtonPressed() looks up, so it must stay
        // equal to n.
        item->setTag(n);
        const eng::Vec2 pos = tangodic::IndexButtonPosition(n, kana, WinSize, item->getContentSize());
        addChild(loneMenu(item, pos), kTopZ, kTagIndexMenu + n);
    }
}

void TangoDicScene::ShowIndexBtn_Kana() { showIndexButtons(true); }
void TangoDicScene::ShowIndexBtn_Roma() { showIndexButtons(false); }

void TangoDicScene::ShowSecond()
{
    SecondSprite* s = SecondSprite::create();
    // The screen works without this figure, so the handlers test second() for null before using
    // it.
    if (!s)
        return;
    s->initWithImage();
    const eng::Size size = s->getContentSize();
    s->setPosition({WinSize.width - size.width, WinSize.height / 2.f + 2.f * size.height});
    addChild(s, kTopZ, kTagSecond);
}
