/*
 * Fills one page of a course menu and passes its touches and presses to the owning scene. Creation
 * stores the page number and window size; slot count and parent scene must be set before onEnter,
 * which hooks up touches and builds the buttons once. Course buttons are found again by the course
 * number in their tag, and stars, play count and last-played mark hang on them as tagged children,
 * so they can be tested for or removed without stored pointers. Subclasses replace the button
 * building or fill in its hooks.
 */
#include "menus/CourseMenuPage.hpp"

#include "core/GameManager.hpp"
#include "core/MyMenu.hpp"
#include "core/MyMenuItem.hpp"
#include "engine/action/FadeTo.hpp"
#include "engine/action/Sequence.hpp"
#include "engine/base/Color3B.hpp"
#include "engine/director/Director.hpp"
#include "engine/input/EventDispatcher.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/text/Label.hpp"
#include "engine/ui/Menu.hpp"
#include "engine/ui/PageView.hpp"
#include "menus/CourseMenuScene.hpp"

using namespace CourseMenuTables;

namespace {

GameManager* gm() { return GameManager::sharedGameManager(); }

} // namespace

bool CourseMenuPage::init(int page)
{
    if (!eng::Layer::init())
        return false;
    WinSize = eng::Director::getInstance().getWinSize();
    PageNum = page;
    return true;
}

void CourseMenuPage::onEnter()
{
    eng::Layer::onEnter();
    // The page menu doubles as the sign that the page is built: entering again must not add a
    // second listener or a second set of buttons.
    if (getChildByTag(Tag_PageMenu))
        return;
    // Every page hears every touch, so the page shown is saved after each one.
    Listener = eng::EventListenerTouchOneByOne::create();
    Listener->setSwallowTouches(false);
    Listener->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
        if (ParentScene)
            ParentScene->Naiyo_TouchBegan(t, PageIndex());
        return true;
    };
    Listener->onTouchEnded = [this](eng::Touch* t, eng::Event*) {
        if (ParentScene)
            ParentScene->Naiyo_TouchEnd(t, PageIndex());
    };
    Listener->onTouchCancelled = [this](eng::Touch* t, eng::Event*) {
        if (ParentScene)
            ParentScene->Naiyo_TouchCancel(t, PageIndex());
    };
    eng::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(Listener.get(), this);
    initShow();
}

MyMenu* CourseMenuPage::AddPageMenu()
{
    MyMenu* menu = MyMenu::create();
    menu->setChkNum(PageNum);
    menu->setPosition({0.f, 0.f});
    addChild(menu, 30, Tag_PageMenu);
    return menu;
}

void CourseMenuPage::initShow()
{
    AddPageMenu();
    // Slots past the last course stay empty: with 13 courses, 5 slots and page 2, slots 1 to 3
    // give courses 11 to 13, while slot 4 would be 14 and is skipped.
    for (int i = 1; i <= PageMenuCnt; ++i)
        if (CourseOfSlot(i) <= CourseCount())
            createMenuBtn(i);
    // Runs after the buttons exist; on a page without that course the lookup yields null and
    // nothing is drawn.
    ShowLastPlay(gm()->LastPlay_Crs());
}

MyMenu* CourseMenuPage::GetPageMenu() const { return dynamic_cast<MyMenu*>(getChildByTag(Tag_PageMenu)); }

MyMenuItem* CourseMenuPage::CourseButton(int course) const
{
    MyMenu* menu = GetPageMenu();
    return menu ? dynamic_cast<MyMenuItem*>(menu->getChildByTag(course)) : nullptr;
}

std::vector<int> CourseMenuPage::Courses() const { return slotCourses(PageNum, PageMenuCnt, CourseCount()); }

int CourseMenuPage::StarsOf(int course) const { return gm()->GetHyoka(gm()->PlayMode, course); }

void CourseMenuPage::createMenuBtn(int i)
{
    MyMenu* menu = GetPageMenu();
    const int k = CourseOfSlot(i);
    MyMenuItem* button = NewCourseButton(k);
    // The default NewCourseButton returns null, so a page that relies on this method has to
    // override it to get any buttons.
    if (!menu || !button)
        return;
    button->setTag(k);
    button->setSeNo(SeNo_Button);
    menu->addChild(button);

    MyMenuItem* list = MyMenuItem::create(ListPicture(k).c_str(), this, &CourseMenuPage::onListButtonPressed);
    list->setTag(k);
    list->setSeNo(SeNo_Button);
    // The list button carries the same tag k, so it sits in a menu of its own, where CourseButton
    // cannot mistake it for the course button.
    eng::Menu* listMenu = eng::Menu::createWithItem(list);
    list->setPosition({0.f, 0.f});
    listMenu->setPosition({0.f, 0.f});
    addChild(listMenu, 30, Tag_ListMenu + i);

    const eng::Size b = button->getContentSize();
    const eng::Vec2 p = CoursePos(i, b.width, b.height);
    button->setPosition(p);
    list->setPosition({p.x + b.width / 2 + list->getContentSize().width / 2, p.y});

    setBtnLabel_Star(0, k, StarsOf(k));
    ShowPlayCnt(k);
}

void CourseMenuPage::AddStars(eng::Node* button, const std::string& picture, int stars, int z)
{
    const eng::Size b = button->getContentSize();
    const std::array<bool, 3> dim = dimmedStars(stars);
    const int tags[3] = {Tag_Star1, Tag_Star2, Tag_Star3};
    for (int j = 0; j < 3; ++j) {
        eng::Sprite* star = eng::Sprite::create(picture);
        const eng::Size s = star->getContentSize();
        // The factor j - 1 spreads the stars around the middle: for a button 300 wide and stars 40
        // wide, x is 106, 150 and 194.
        star->setPosition({b.width / 2 + static_cast<float>(j - 1) * 1.1f * s.width, s.height});
        // All three stars are drawn; a dimmed one becomes a half-transparent black shape.
        if (dim[j]) {
            star->setColor(eng::Color3B::black());
            star->setOpacity(120);
        }
        button->addChild(star, z, tags[j]);
    }
}

void CourseMenuPage::setBtnLabel_Star(int, int k, int stars)
{
    MyMenuItem* button = CourseButton(k);
    // A rating of 0 shows no stars at all, not three dim ones.
    if (!button || stars <= 0)
        return;
    AddStars(button, starPicture(gm()->GetRoundTime()), stars, 50);
}

void CourseMenuPage::RemoveBtnLabel_Star(int, int k)
{
    if (MyMenuItem* button = CourseButton(k))
        for (int tag : {Tag_Star1, Tag_Star2, Tag_Star3})
            button->removeChildByTag(tag);
}

// Redraws the stars after a round time change. Removing comes first because setBtnLabel_Star adds
// without looking for old stars; both calls are virtual, so extra decoration of a subclass is
// renewed along with them.
void CourseMenuPage::Update_Star()
{
    for (int k : Courses()) {
        RemoveBtnLabel_Star(0, k);
        const int s = StarsOf(k);
        // Without a page menu the page has not built its buttons yet, so there is nothing to
        // redraw.
        if (!GetPageMenu())
            return;
        if (MyMenuItem* button = CourseButton(k))
            button->runAction(eng::Sequence::create(eng::FadeTo::create(0.2f, 200), eng::FadeTo::create(0.2f, 255)));
        setBtnLabel_Star(0, k, s);
    }
}

void CourseMenuPage::ShowPlayCnt(int k)
{
    MyMenuItem* button = CourseButton(k);
    const int n = gm()->PlayedCnt(k);
    // A count label already present is kept as it is, number included.
    if (!button || n < 1 || button->getChildByTag(Tag_PlayCnt))
        return;
    eng::Label* label = eng::Label::createWithBMFont("Pat_Score_Moji36.fnt", std::to_string(n));
    label->setAlignment(eng::TextHAlignment::Left);
    label->setScale(0.6f);
    const eng::Size b = button->getContentSize();
    const eng::Size l = label->getContentSize();
    label->setPosition(playCountPos(Kind(), b.width, b.height, l.width, l.height));
    button->addChild(label, PlayCntZ(), Tag_PlayCnt);
}

void CourseMenuPage::ShowLastPlay(int k)
{
    MyMenuItem* button = CourseButton(k);
    if (!button || button->getChildByTag(Tag_LastPlayMrk))
        return;
    eng::Sprite* mark = eng::Sprite::create("PunchMrk.png");
    const eng::Size b = button->getContentSize();
    mark->setPosition({0.05f * b.width, 0.9f * b.height});
    mark->setScale(LastMarkScale());
    button->addChild(mark, 50, Tag_LastPlayMrk);
}

void CourseMenuPage::SetCurrentPage()
{
    MyMenu* menu = GetPageMenu();
    // Needs the menu built in onEnter and, for a useful result, a page view already attached to
    // the scene, because GetPageView finds it by tag.
    if (!menu || !ParentScene)
        return;
    menu->setChkNum(PageNum);
    menu->setScrollView(ParentScene->GetPageView());
}

void CourseMenuPage::onButtonPressed(eng::Ref* sender)
{
    if (auto* item = dynamic_cast<eng::Node*>(sender); item && ParentScene)
        ParentScene->OpenCourse(item->getTag());
}

void CourseMenuPage::onListButtonPressed(eng::Ref* sender)
{
    if (auto* item = dynamic_cast<eng::Node*>(sender); item && ParentScene)
        ParentScene->OpenList(item->getTag());
}
