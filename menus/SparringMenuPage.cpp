/*
 * Fills in what the shared course page leaves open for sparring: how many courses there are, which
 * pictures their buttons use and where they stand. Choices by language and position are left to
 * the CourseMenuTables functions.
 */
#include "menus/SparringMenuPage.hpp"

#include "core/GameManager.hpp"
#include "core/MyMenuItem.hpp"
#include "menus/CourseMenuScene.hpp"


using namespace CourseMenuTables;

SparringMenuPage* SparringMenuPage::create(int page) { return CreateMenuNode<SparringMenuPage>(page); }

int SparringMenuPage::CourseCount() const { return GameManager::sharedGameManager()->SparringMenuCnt(); }

std::string SparringMenuPage::setBtnLabel_GetSpriteName(int k) const
{
    return sparringCourseFrame(k, langOf(GameManager::sharedGameManager()->GetLangType()));
}

std::string SparringMenuPage::setBtnLabel_GetListBtnSpriteName(int k) const { return sparringListPicture(k); }

MyMenuItem* SparringMenuPage::NewCourseButton(int k)
{
    // Needs the sparring sheet of the same language in the frame cache, which
    // SparringMenuScene::LoadSheets adds. The name is a temporary that lives until this call
    // returns.
    return MyMenuItem::createWithFrame(setBtnLabel_GetSpriteName(k).c_str(), this, &CourseMenuPage::onButtonPressed);
}

eng::Vec2 SparringMenuPage::CoursePos(int slot, float bw, float bh) const
{
    // The slot is a place on the page, not a course number.
    return sparringCoursePos(slot, WinSize.width, WinSize.height, bw, bh);
}
