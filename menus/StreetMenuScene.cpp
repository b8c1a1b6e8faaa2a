/*
 * Sets up the shared course menu for the street modes, with a background made of repeated tiles
 * instead of one cover picture. The page count follows from the number of courses in GameManager,
 * and each page is told how many courses it holds.
 */
#include "menus/StreetMenuScene.hpp"

#include "core/GameManager.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteBatchNode.hpp"
#include "menus/StreetMenuPage.hpp"


using namespace CourseMenuTables;

eng::Scene* StreetMenuScene::scene() { return SceneWithLayer(create()); }

StreetMenuScene* StreetMenuScene::create() { return CreateMenuNode<StreetMenuScene>(); }

void StreetMenuScene::SetSceneNumber() { GameManager::sharedGameManager()->SetScene_StreetMenu(); }

void StreetMenuScene::ShowBg()
{
    // The tiles are created from the batch's own texture, which a batch node requires of its
    // children.
    eng::SpriteBatchNode* batch = eng::SpriteBatchNode::create("bg_block.png", 29);
    eng::Texture2D* tex = batch->getTexture();
    const float tw = tex ? tex->getContentSize().width : 0.f;
    const float th = tex ? tex->getContentSize().height : 0.f;
    // A missing tile has no size: no tiles rather than an endless loop.
    const TileGrid grid = tileGrid(WinSize.width, WinSize.height, tw, th);
    for (int j = 0; j < grid.columns; ++j)
        for (int r = 0; r < grid.rows; ++r) {
            eng::Sprite* tile = eng::Sprite::createWithTexture(tex);
            // Gives the centre of each tile, counted from the bottom left. With tiles 100 wide,
            // column 0 is at x = 50 and column 1 at x = 150.
            tile->setPosition({(2.f * j + 1) * tw / 2, (2.f * r + 1) * th / 2});
            batch->addChild(tile);
        }
    addChild(batch, 10);
}

// Depends on the course count alone, not on the language as in the sparring menu.
int StreetMenuScene::PageCount() const { return streetPageCount(GameManager::sharedGameManager()->StreetMenuCnt()); }

CourseMenuPage* StreetMenuScene::NewPage(int index)
{
    // The page takes the index as it is, counted from 0.
    StreetMenuPage* page = StreetMenuPage::create(index);
    if (page)
        page->SetPageMenuCnt(StreetMenuPage::kPerPage);
    return page;
}
