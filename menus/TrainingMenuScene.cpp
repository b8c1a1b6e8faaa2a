/*
 * Runs the training menu from a course file: the list read by LoadTrainingMenuList sets the page
 * count and answers the pages' questions about which courses they hold and where these stand. It
 * also adds a title, a button to the slides and an explanation picture that follows the current
 * page. Pages in the list count from 1, while the page view counts from 0, and the code converts
 * between the two by adding 1.
 */
#include "menus/TrainingMenuScene.hpp"

#include "core/GameManager.hpp"
#include "core/MyMenuItem.hpp"
#include "engine/base/Log.hpp"
#include "engine/data/FileUtils.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/PageView.hpp"
#include "menus/TrainingMenuPage.hpp"


using namespace CourseMenuTables;

namespace {

GameManager* gm() { return GameManager::sharedGameManager(); }

} // namespace

eng::Scene* TrainingMenuScene::scene() { return SceneWithLayer(create()); }

TrainingMenuScene* TrainingMenuScene::create() { return CreateMenuNode<TrainingMenuScene>(); }

void TrainingMenuScene::SetSceneNumber() { gm()->SetScene_TraingMenu(); }

void TrainingMenuScene::LoadTrainingMenuList()
{
    std::vector<std::string> errors;
    TrainingMenuList =
        readTrainingCourses(eng::FileUtils::getInstance().getValueVectorFromFile(kCourseFile), kCourseFile, errors);
    // Problems in the file are only logged; the menu goes on with the list that was returned.
    for (const std::string& e : errors)
        eng::Log::error("TrainingMenuScene", e);
    PageCnt = TrainingMenuList.pageCount;
}

int TrainingMenuScene::CountKanaMoji_OnPage(int page) const
{
    return static_cast<int>(TrainingMenuList.coursesOnPage(page).size());
}

// k counts from 0 within the page. On a page of three courses 0 to 2 are valid, and 3 or -1 gives
// 0. The lower bound is tested before the cast, which would turn a negative k into a huge index.
int TrainingMenuScene::KanaNum_OnPage(int page, int k) const
{
    const std::vector<int> v = TrainingMenuList.coursesOnPage(page);
    return k >= 0 && k < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(k)] : 0;
}

// A course missing from the list gives 0, as in PosY, so the result alone does not tell whether
// the course exists.
int TrainingMenuScene::PosX(int course) const
{
    auto it = TrainingMenuList.courses.find(course);
    return it == TrainingMenuList.courses.end() ? 0 : it->second.x;
}

int TrainingMenuScene::PosY(int course) const
{
    auto it = TrainingMenuList.courses.find(course);
    return it == TrainingMenuList.courses.end() ? 0 : it->second.y;
}

void TrainingMenuScene::ShowBg() { ShowCoverPicture("BG_Training.png", 200); }

void TrainingMenuScene::ShowTitle()
{
    eng::Sprite* title = eng::Sprite::create(titlePicture(Mode_Training, GetLang()));
    // Hangs the title under the banner. With a window 960 high, a banner of 100 and a title of 50,
    // y is 960 - 100 - 30 = 830.
    title->setPosition(
        {WinSize.width / 2, WinSize.height - BannerHeight - 0.6f * title->getContentSize().height});
    addChild(title, 30);
}

void TrainingMenuScene::ShowSetumeiBtn()
{
    // The lambda centres the button near the bottom edge: one 100 high gets y = 60.
    AddLoneButton(MyMenuItem::create(slideShowButtonPicture(GetLang()).c_str(), this,
                                     &TrainingMenuScene::onSetumeiButtonPressed),
                  350, SeNo_Button, 50, eng::Node::kInvalidTag,
                  [](eng::Size w, float, eng::Size s) { return eng::Vec2(w.width / 2, 0.6f * s.height); });
}

void TrainingMenuScene::ShowMenuSetumei()
{
    eng::PageView* pv = GetPageView();
    if (!pv)
        return;
    // The explanation pictures are numbered from 1, so view index 0 asks for number 1.
    const std::string file = trainingExplainPicture(pv->getCurrentPageIndex() + 1, GetLang());
    // Later calls find the sprite by its tag and load the new picture into it, so there is no
    // second sprite on top of the first. The position is worked out only when the sprite is
    // created, from the height of that first picture.
    if (auto* shown = dynamic_cast<eng::Sprite*>(getChildByTag(Tag_MenuSetumei))) {
        shown->initWithFile(file);
        return;
    }
    eng::Sprite* picture = eng::Sprite::create(file);
    picture->setPosition(
        {WinSize.width / 2, WinSize.height - BannerHeight - 1.2f * picture->getContentSize().height});
    addChild(picture, 30, Tag_MenuSetumei);
}

void TrainingMenuScene::onSetumeiButtonPressed(eng::Ref*)
{
    // When Leave() refuses, the press has no effect and the route stays as it is.
    if (!Leave())
        return;
    Routes::go(Route::Slides);
}

CourseMenuPage* TrainingMenuScene::NewPage(int index)
{
    // View index 0 becomes page 1, and TrainingMenuPage::PageIndex subtracts the 1 again.
    return TrainingMenuPage::create(index + 1);
}
