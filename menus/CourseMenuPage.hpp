#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/base/Size.hpp"
#include "engine/base/Vec2.hpp"
#include "engine/input/EventListenerTouchOneByOne.hpp"
#include "engine/scene/Layer.hpp"
#include "menus/CourseMenuFactory.hpp"
#include "menus/CourseMenuTables.hpp"

#include <string>
#include <vector>

namespace eng {
class Ref;
} // namespace eng

class CourseMenuScene;
class MyMenu;
class MyMenuItem;

// One page of a course menu: a button menu (Tag_PageMenu) with the page's
// course buttons, each with its stars, play count and, on the course played
// last, the last-played mark. Pages build their buttons when they enter the
// running scene.
class CourseMenuPage : public eng::Layer {
public:
    // `page` is the page's number as its menu counts pages.
    virtual bool init(int page);
    void onEnter() override;

    virtual void initShow();
    // The course buttons of the page (slot from 1).
    virtual void createMenuBtn(int slot);
    virtual void setBtnLabel_Star(int unused, int course, int stars);
    virtual void RemoveBtnLabel_Star(int unused, int course);
    void ShowPlayCnt(int course);
    void ShowLastPlay(int course);
    void Update_Star();
    // Ties this page's button menu to the page view (it then lets swipes through).
    void SetCurrentPage();
    void SetPageMenuCnt(int n) { PageMenuCnt = n; }
    void SetParentScene(CourseMenuScene* scene) { ParentScene = scene; }

    void onButtonPressed(eng::Ref* sender);
    void onListButtonPressed(eng::Ref* sender);

    int GetPageNum() const { return PageNum; }
    // The page's index in the page view.
    virtual int PageIndex() const { return PageNum; }
    MyMenu* GetPageMenu() const;
    // The course button k of the page menu; null when none.
    MyMenuItem* CourseButton(int course) const;

protected:
    CourseMenuPage() = default;

    // --- what each menu says for itself ---
    virtual CourseMenuTables::MenuKind Kind() const = 0;
    // Courses of the page, in slot order.
    virtual std::vector<int> Courses() const;
    virtual int CourseCount() const = 0;
    // Stars of a course as shown now.
    virtual int StarsOf(int course) const;
    // Slot layout of the sparring and street pages.
    virtual MyMenuItem* NewCourseButton(int course) { return nullptr; }
    virtual std::string ListPicture(int course) const { return {}; }
    virtual eng::Vec2 CoursePos(int slot, float bw, float bh) const { return {}; }
    virtual float LastMarkScale() const { return 1.f; }
    virtual int PlayCntZ() const { return 50; }

    int CourseOfSlot(int slot) const { return PageNum * PageMenuCnt + slot; }
    // The page's button menu, added at the origin.
    MyMenu* AddPageMenu();
    // Adds the three star sprites of `picture` to a button at z.
    void AddStars(eng::Node* button, const std::string& picture, int stars, int z);

    eng::Size WinSize;
    int PageNum = 0;
    int PageMenuCnt = 0;
    CourseMenuScene* ParentScene = nullptr; // owns the page
    eng::RefPtr<eng::EventListenerTouchOneByOne> Listener;
};
