/*
 * Builds one page of challenge courses and lets a course flip between a normal and a hard face.
 * The base page calls createMenuBtn for each slot that has a course, which puts the course, list
 * and, where unlocked, switch buttons into one menu. The page itself does not hold the face: it is
 * read from a view flag saved through GameManager, and picture, press handler and stars have to
 * follow that same flag. A flip saves the flag, dresses the existing button anew and redraws its
 * stars.
 */
#include "menus/ChallengeMenuPage.hpp"

#include "core/GameManager.hpp"
#include "core/MyMenu.hpp"
#include "core/MyMenuItem.hpp"
#include "menus/CourseMenuScene.hpp"
#include "engine/action/JumpBy.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteFrameCache.hpp"
#include "menus/ChallengeMenuScene.hpp"


using namespace CourseMenuTables;

namespace {

GameManager* gm() { return GameManager::sharedGameManager(); }

Lang lang() { return langOf(gm()->GetLangType()); }

} // namespace

ChallengeMenuPage* ChallengeMenuPage::create(int page) { return CreateMenuNode<ChallengeMenuPage>(page); }

int ChallengeMenuPage::CourseCount() const { return gm()->ChallengeMenuCnt(); }

bool ChallengeMenuPage::HardShown(int k)
{
    // Both flags are needed: an unlocked course gets a switch, but keeps its normal face until the
    // view flag is saved as true. In modes other than Mode_Challenge the result is false before
    // either flag is read.
    return gm()->PlayMode == Mode_Challenge && gm()->LoadLockInfo_HardMode(1, k) &&
           gm()->LoadLabelViewInfo_HardMode(1, k);
}

int ChallengeMenuPage::StarsOf(int k) const
{
    // Update_Star comes through here after a round time change, so a course on its hard face is
    // redrawn with its hard rating.
    return gm()->GetHyoka(HardShown(k) ? Mode_ChallengeHard : gm()->PlayMode, k);
}

std::string ChallengeMenuPage::setBtnLabel_MenuStr(int k, bool hard) const
{
    const int mode = gm()->PlayMode;
    const std::string sheet = challengeSheet(mode, hard, lang());
    // The sheet is registered before the caller makes or re-dresses a button by frame name; an
    // empty sheet name skips the load.
    if (!sheet.empty())
        (void)eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    return challengeCourseFrame(mode, k, hard, lang());
}

std::string ChallengeMenuPage::setBtnLabel_TangoMenu() const { return challengeListPicture(gm()->PlayMode); }

void ChallengeMenuPage::createMenuBtn(int i)
{
    MyMenu* menu = GetPageMenu();
    if (!menu)
        return;
    const int k = CourseOfSlot(i);
    const bool hard = HardShown(k);
    MyMenuItem* button =
        hard ? MyMenuItem::createWithFrame(setBtnLabel_MenuStr(k, true).c_str(), this,
                                           &ChallengeMenuPage::onButtonPressed_HardMode)
             : MyMenuItem::createWithFrame(setBtnLabel_MenuStr(k, false).c_str(), this, &CourseMenuPage::onButtonPressed);
    if (!button)
        return;
    button->setTag(k);
    button->setSeNo(SeNo_Button);
    // CourseButton searches by tag k, which the list and switch buttons share, so the course
    // button goes in before them.
    menu->addChild(button);
    const eng::Size b = button->getContentSize();
    const eng::Vec2 p = challengeCoursePos(i, WinSize.width, WinSize.height, b.width, b.height);
    button->setPosition(p);

    MyMenuItem* list = MyMenuItem::create(setBtnLabel_TangoMenu().c_str(), this, &CourseMenuPage::onListButtonPressed);
    list->setTag(k);
    list->setSeNo(SeNo_Button);
    // The edges meet: with a course button 400 wide centred at x 320 and a list button 80 wide, x
    // is 320 + 200 + 40 = 560.
    list->setPosition({p.x + b.width / 2 + list->getContentSize().width / 2, p.y});
    menu->addChild(list);

    setBtnLabel_Star(0, k, gm()->GetHyoka(hard ? Mode_ChallengeHard : gm()->PlayMode, k));

    if (gm()->PlayMode == Mode_Challenge && gm()->LoadLockInfo_HardMode(1, k)) {
        MyMenuItem* sw = MyMenuItem::create(setBtnLabel_HardChgMenu().c_str(), this,
                                            &ChallengeMenuPage::onModeChgButtonPressed);
        sw->setTag(k);
        sw->setSeNo(SeNo_Switch);
        sw->setPosition({p.x - b.width / 2 - sw->getContentSize().width / 2, p.y});
        menu->addChild(sw);
    }
    ShowPlayCnt(k);
}

void ChallengeMenuPage::setBtnLabel_Star(int, int k, int stars)
{
    MyMenuItem* button = CourseButton(k);
    if (!button || stars <= 0)
        return;
    const eng::Size b = button->getContentSize();
    eng::Sprite* frame = eng::Sprite::create(clearFramePicture(stars));
    frame->setPosition({b.width / 2, b.height / 2});
    // Same z as the stars, so being added first keeps the frame beneath them.
    button->addChild(frame, 40, Tag_ClearWaku);
    AddStars(button, "Mrk_Star.png", stars, 40);
}

void ChallengeMenuPage::RemoveBtnLabel_Star(int, int k)
{
    if (MyMenuItem* button = CourseButton(k))
        for (int tag : {Tag_ClearWaku, Tag_Star1, Tag_Star2, Tag_Star3})
            button->removeChildByTag(tag);
}

void ChallengeMenuPage::onButtonPressed_HardMode(eng::Ref* sender)
{
    auto* scene = dynamic_cast<ChallengeMenuScene*>(ParentScene);
    if (auto* item = dynamic_cast<eng::Node*>(sender); item && scene)
        scene->OpenHardCourse(item->getTag());
}

void ChallengeMenuPage::onModeChgButtonPressed(eng::Ref* sender)
{
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item)
        return;
    const int k = item->getTag();
    const bool shown = gm()->LoadLabelViewInfo_HardMode(gm()->PlayMode, k);
    const bool hard = !shown;
    gm()->SaveLabelViewInfo_HardMode(gm()->PlayMode, k, hard);
    if (MyMenuItem* button = CourseButton(k)) {
        const eng::Size b = button->getContentSize();
        // There is no net movement: the button hops a quarter of its height, 30 for a height of
        // 120, and lands where it was.
        button->runAction(eng::JumpBy::create(0.2f, {0.f, 0.f}, b.height / 4, 1));
        // The same node gets the new face and handler, so it keeps its place ahead of the list and
        // switch buttons in the menu.
        if (hard)
            button->initWithImageFrame(setBtnLabel_MenuStr(k, true).c_str(), nullptr, this,
                                       MyMenuItem::handlerOf(&ChallengeMenuPage::onButtonPressed_HardMode));
        else
            button->initWithImageFrame(setBtnLabel_MenuStr(k, false).c_str(), nullptr, this,
                                       MyMenuItem::handlerOf(&CourseMenuPage::onButtonPressed));
    }
    // The old stars go first, since setBtnLabel_Star only adds; if the new face has a rating of 0,
    // the button is left bare.
    RemoveBtnLabel_Star(0, k);
    setBtnLabel_Star(0, k, gm()->GetHyoka(hard ? Mode_ChallengeHard : gm()->PlayMode, k));
}
