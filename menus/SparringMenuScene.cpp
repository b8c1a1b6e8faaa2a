/*
 * Sets up the shared course menu for sparring by supplying its sheet, background, page count and
 * pages. The sheet and the page count both depend on the display language.
 */
#include "menus/SparringMenuScene.hpp"

#include "core/GameManager.hpp"
#include "engine/render/SpriteFrameCache.hpp"
#include "menus/SparringMenuPage.hpp"


using namespace CourseMenuTables;

eng::Scene* SparringMenuScene::scene() { return SceneWithLayer(create()); }

SparringMenuScene* SparringMenuScene::create() { return CreateMenuNode<SparringMenuScene>(); }

void SparringMenuScene::SetSceneNumber() { GameManager::sharedGameManager()->SetScene_SparringMenu(); }

// The pages create their buttons from frames of this sheet, so it has to be loaded before they do.
void SparringMenuScene::LoadSheets()
{
    (void)eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sparringSheet(GetLang()));
}

void SparringMenuScene::ShowBg() { ShowCoverPicture("BG_Training.png", 200); }

int SparringMenuScene::PageCount() const { return sparringPageCount(GetLang()); }

CourseMenuPage* SparringMenuScene::NewPage(int index)
{
    // The index is passed on unchanged, unlike in the training menu, whose pages count from 1. A
    // page that could not be made is returned as null.
    SparringMenuPage* page = SparringMenuPage::create(index);
    if (page)
        page->SetPageMenuCnt(SparringMenuPage::kPerPage);
    return page;
}
