#include "menus/SparringMenuScene.hpp"

#include "core/GameManager.hpp"
#include "engine/render/SpriteFrameCache.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/scene/Scene.hpp"
#include "menus/SparringMenuPage.hpp"

#include <new>

using namespace CourseMenuTables;

eng::Scene* SparringMenuScene::scene()
{
    eng::Scene* s = eng::Scene::create();
    if (SparringMenuScene* layer = create())
        s->addChild(layer);
    return s;
}

SparringMenuScene* SparringMenuScene::create()
{
    auto* layer = new (std::nothrow) SparringMenuScene();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

void SparringMenuScene::SetSceneNumber() { GameManager::sharedGameManager()->SetScene_SparringMenu(); }

void SparringMenuScene::initShow()
{
    GameManager* gm = GameManager::sharedGameManager();
    ClearUnusedPictures();
    if (gm->KidsFlg || gm->RewardAdFreeFlg)
        BannerHeight = 0.f;
    (void)eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sparringSheet(GetLang()));
    ShowBg();
    ShowTitle();
    ShowExitBtn();
    ShowTimeBtn();
    set_NextPageButton();
    set_BackPageButton();
    ShowPage();
    eng::TextureCache::getInstance().removeAllTextures();
}

void SparringMenuScene::ShowBg() { ShowCoverPicture("BG_Training.png", 200); }

int SparringMenuScene::PageCount() const { return sparringPageCount(GetLang()); }

CourseMenuPage* SparringMenuScene::NewPage(int index)
{
    SparringMenuPage* page = SparringMenuPage::create(index);
    if (page)
        page->SetPageMenuCnt(SparringMenuPage::kPerPage);
    return page;
}
