/*
 * Builds a training page from the course list held by its TrainingMenuScene. The page asks the
 * scene for the courses on its page number, then makes one button for each and places it by the
 * column and row that the scene looks up.
 */
#include "menus/TrainingMenuPage.hpp"

#include "core/GameManager.hpp"
#include "core/MyMenu.hpp"
#include "core/MyMenuItem.hpp"
#include "menus/CourseMenuScene.hpp"
#include "menus/TrainingMenuScene.hpp"


using namespace CourseMenuTables;

namespace {

GameManager* gm() { return GameManager::sharedGameManager(); }

} // namespace

TrainingMenuPage* TrainingMenuPage::create(int pageNumber) { return CreateMenuNode<TrainingMenuPage>(pageNumber); }

bool TrainingMenuPage::init(int pageNumber)
{
    if (!CourseMenuPage::init(pageNumber))
        return false;
    GridRowCnt = 5;
    GridColCnt = 4;
    return true;
}

std::vector<int> TrainingMenuPage::Courses() const
{
    std::vector<int> v;
    // Under any other parent the list stays empty, and the page then has no course buttons.
    if (auto* scene = dynamic_cast<TrainingMenuScene*>(ParentScene))
        for (int i = 0; i < scene->CountKanaMoji_OnPage(PageNum); ++i)
            v.push_back(scene->KanaNum_OnPage(PageNum, i));
    return v;
}

void TrainingMenuPage::initShow()
{
    // The menu has to exist first, as createMenuBtn adds its button to it and gives up without
    // one. The number of courses can differ from page to page, so PageMenuCnt is taken from the
    // list.
    AddPageMenu();
    const std::vector<int> courses = Courses();
    PageMenuCnt = static_cast<int>(courses.size());
    for (int k : courses)
        createMenuBtn(k);
    ShowLastPlay(gm()->LastPlay_Crs());
}

void TrainingMenuPage::createMenuBtn(int k)
{
    auto* scene = dynamic_cast<TrainingMenuScene*>(ParentScene);
    MyMenu* menu = GetPageMenu();
    if (!scene || !menu)
        return;
    MyMenuItem* button =
        MyMenuItem::create(trainingCoursePicture(k).c_str(), this, &CourseMenuPage::onButtonPressed);
    if (!button)
        return;
    // The tag carries the course number.
    button->setTag(k);
    button->setSeNo(SeNo_Button);
    menu->addChild(button);
    const eng::Size b = button->getContentSize();
    // The size of the loaded picture goes into the position, so this can only follow creation.
    button->setPosition(trainingCoursePos(scene->PosX(k), scene->PosY(k), GridColCnt, GridRowCnt, WinSize.width, WinSize.height, b.width,
                                          b.height));
    setBtnLabel_Star(0, k, StarsOf(k));
    ShowPlayCnt(k);
}
