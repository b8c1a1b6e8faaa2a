/*
 * Fills in the street version of the shared course page: the course count from GameManager, and
 * each button's frame and place from the CourseMenuTables functions.
 */
#include "menus/StreetMenuPage.hpp"

#include "core/GameManager.hpp"
#include "core/MyMenuItem.hpp"
#include "menus/CourseMenuScene.hpp"
#include "engine/render/SpriteFrameCache.hpp"


using namespace CourseMenuTables;

StreetMenuPage* StreetMenuPage::create(int page) { return CreateMenuNode<StreetMenuPage>(page); }

int StreetMenuPage::CourseCount() const { return GameManager::sharedGameManager()->StreetMenuCnt(); }

MyMenuItem* StreetMenuPage::NewCourseButton(int k)
{
    // Sheet and frame name have to use the same language. The sheet is added here, before the
    // button asks for its frame, because StreetMenuScene does not override LoadSheets.
    const Lang lang = langOf(GameManager::sharedGameManager()->GetLangType());
    (void)eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(streetSheet(lang));
    return MyMenuItem::createWithFrame(streetCourseFrame(k, lang).c_str(), this, &CourseMenuPage::onButtonPressed);
}

eng::Vec2 StreetMenuPage::CoursePos(int slot, float bw, float bh) const
{
    return streetCoursePos(slot, WinSize.width, WinSize.height, bw, bh);
}
