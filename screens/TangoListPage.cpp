/*
 * Fills one page of the word list with cards and turns taps on them into speech. The owner sets
 * the card count, title height and word store first, then calls ShowPageNaiyo, which may be
 * repeated because filled slots are skipped. Cards are found again by tag, so the toggle updates
 * and the hit test simply pass over empty slots. The meaning and reading switches are read from
 * GameManager, both when a card is made and when a toggle changes.
 */
#include "screens/TangoListPage.hpp"

#include "core/GameManager.hpp"
#include "engine/director/Director.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/input/Touch.hpp"
#include "engine/platform/Device.hpp"
#include "screens/TangoCardSprite.hpp"
#include "screens/TangoListPaging.hpp"
#include "screens/TangoScreenParts.hpp"

#include <new>

namespace {

// Either of the two flags brings the band down to 0, the same condition the list screen applies in
// initShow, so cards and buttons start from the same edge.
float bannerHeight(float winWidth)
{
    const GameManager* gm = GameManager::sharedGameManager();
    return tangolist::BannerHeight(winWidth, eng::Device::getTargetPlatform() == eng::TargetPlatform::IPad,
                                   gm->KidsFlg || gm->RewardAdFreeFlg);
}

} // namespace

// Deleting a null pointer is harmless, so one path serves both a failed allocation and a failed
// init.
TangoListPage* TangoListPage::create(int page)
{
    auto* p = new (std::nothrow) TangoListPage();
    if (p && p->init(page)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

// The listener's callbacks capture this, so it has to leave the dispatcher before the page is
// gone.
TangoListPage::~TangoListPage()
{
    if (Listener)
        eng::EventDispatcher::getInstance().removeEventListener(Listener.get());
    removeAllChildrenWithCleanup(true);
}

bool TangoListPage::init(int page)
{
    if (!eng::Layer::init())
        return false;
    WinSize = eng::Director::getInstance().getWinSize();
    PageNum = page;
    PageTangoCnt = 5;
    TitleHeight = 0.f;
    TangoData = nullptr;
    BannerHeight = bannerHeight(WinSize.width);
    return true;
}

void TangoListPage::onEnter()
{
    eng::Layer::onEnter();
    BannerHeight = bannerHeight(WinSize.width);
    // Entering again keeps the first listener; a second one would handle each tap twice.
    if (!Listener) {
        // Does not swallow: the page view under the cards still sees the swipe.
        Listener = eng::EventListenerTouchOneByOne::create();
        Listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
        Listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
        eng::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(Listener.get(), this);
    }
}

void TangoListPage::onExit() { eng::Layer::onExit(); }

bool TangoListPage::onTouchBegan(eng::Touch*, eng::Event*) { return true; }

void TangoListPage::onTouchEnded(eng::Touch* touch, eng::Event*)
{
    // However far the finger went: a swipe that ends on a card is a tap on it.
    if (touch_Moji(convertToNodeSpace(touch->getLocation())) && CardTapHook)
        CardTapHook();
}

TangoCardSprite* TangoListPage::cardAt(int slot) const
{
    return dynamic_cast<TangoCardSprite*>(getChildByTag(kTagCard + slot));
}

// Walks the slots from the top and stops at the first index past the end of the course, which
// leaves the last page short.
void TangoListPage::ShowPageNaiyo()
{
    if (!TangoData)
        return;
    GameManager* gm = GameManager::sharedGameManager();
    const int count = TangoData->GetTangoCount_ByGroup(gm->CrsNum);
    for (int i = 0; i < PageTangoCnt; ++i) {
        // Index within the course: page 2 with 5 cards a page puts word 13 in slot 3.
        const int k = PageNum * PageTangoCnt + i;
        if (k >= count)
            break;
        if (getChildByTag(kTagCard + i))
            continue;
        // Number 0 stands for no word here; its slot stays empty and the later ones keep their
        // places.
        const int w = TangoData->GetTangoNum_ByGroup(k, gm->CrsNum);
        if (w == 0)
            continue;
        TangoCardSprite* card = TangoCardSprite::create();
        card->initWithImage(gm->PlayMode);
        const float cardH = card->getContentSize().height;
        // Cards sit 1.1 heights apart with half a step above the first. At height 100 the centres
        // lie 55, 165 and 275 below the bands, leaving gaps of 10.
        card->setPosition(
            {WinSize.width / 2.f, WinSize.height - BannerHeight - TitleHeight - (1.1f * float(i) + 0.55f) * cardH});
        addChild(card, kCardZ, kTagCard + i);
        card->SetTangoNum(w);
        card->SetTangoRunel(TangoData->GetRunel(w).c_str());
        card->SetTangoImi(TangoData->GetImi(w).c_str());
        card->SetTangoYomi(TangoData->GetYomi(w).c_str());
        // A new card takes the toggles at once, without a fade.
        if (!gm->BtnStatus_TangoListImi)
            card->offTangoImi();
        if (!gm->BtnStatus_TangoListYomi)
            card->offTangoYomi();
    }
}

// Changes only cards that already exist; one made later reads the same flag in ShowPageNaiyo.
void TangoListPage::ShowChgImi()
{
    const bool on = GameManager::sharedGameManager()->BtnStatus_TangoListImi;
    for (int i = 0; i < PageTangoCnt; ++i)
        if (TangoCardSprite* card = cardAt(i))
            on ? card->showTangoImi() : card->hideTangoImi();
}

void TangoListPage::ShowChgYomi()
{
    const bool on = GameManager::sharedGameManager()->BtnStatus_TangoListYomi;
    for (int i = 0; i < PageTangoCnt; ++i)
        if (TangoCardSprite* card = cardAt(i))
            on ? card->showTangoYomi() : card->hideTangoYomi();
}

// Stops at the first card that holds the point, so one tap speaks for one card. The result is true
// even when the whole word was played instead of a letter.
bool TangoListPage::touch_Moji(eng::Vec2 p)
{
    for (int i = 0; i < PageTangoCnt; ++i) {
        TangoCardSprite* card = cardAt(i);
        const std::optional<eng::Vec2> local = tangoui::PointOnCard(card, p);
        if (!local)
            continue;
        if (!card->touch_Moji(*local))
            card->playVoiceTango();
        return true;
    }
    return false;
}
