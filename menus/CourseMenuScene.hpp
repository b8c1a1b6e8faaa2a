#pragma once

#include "core/Routes.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/base/Size.hpp"
#include "engine/base/Vec2.hpp"
#include "engine/input/EventListenerTouchOneByOne.hpp"
#include "engine/scene/Layer.hpp"
#include "menus/CourseMenuFactory.hpp"
#include "menus/CourseMenuTables.hpp"

#include <string>

namespace eng {
class MenuItemToggle;
class PageView;
class Ref;
class Scene;
class Touch;
} // namespace eng

class CourseMenuPage;
class MyMenuItem;


// Node tags shared by the course menus (and the word-list and dictionary screens).
enum CourseMenuTag {
    Tag_ExitBtn = 17,
    Tag_PageView = 151,
    Tag_PageNaiyo = 161,
    Tag_ExitMenu = 317,
    Tag_NextPageMenu = 332,
    Tag_BackPageMenu = 334,
    Tag_NextPageBtn = 336,
    Tag_BackPageBtn = 338,
    Tag_TimeBtn = 350,
    Tag_ListMenu = 350, // + slot 1 .. 10
    Tag_TimeMenu = 360,
    Tag_MenuSetumei = 370,
    Tag_ClearWaku = 550,
    Tag_Star1 = 650,
    Tag_Star2 = 750,
    Tag_Star3 = 850,
    Tag_PlayCnt = 860,
    Tag_LastPlayMrk = 870,
    Tag_PageMenu = 900,
};

// The course menu screen: background, mode title, a page view of course pages,
// exit button, round-time toggle and page arrows, with the page memory of the
// play mode. The sparring, street, challenge and training menus differ only in
// the hooks below and in their pages.
//
// Every handler that leaves the screen (course, word list, exit, back key,
// slide show) goes through Leave(): the first one wins, later ones during the
// fade do nothing.
class CourseMenuScene : public eng::Layer {
public:
    bool init() override;
    void onEnter() override;

    // Builds the screen (entering calls it).
    void initShow();
    virtual void ShowBg() = 0;
    virtual void ShowTitle();
    void ShowExitBtn();
    void ShowTimeBtn();
    void set_NextPageButton();
    void set_BackPageButton();
    void ShowPage();

    void onExitButtonPressed(eng::Ref* sender);
    void onTimeButtonPressed(eng::Ref* sender);
    void onNextPagePressed(eng::Ref* sender);
    void onBackPagePressed(eng::Ref* sender);
    void pageviewCallBack(eng::Ref* sender, int eventType);
    void ChkCurrentPagePos(float dt);
    void Naiyo_TouchBegan(eng::Touch* touch, int pageIndex);
    void Naiyo_TouchEnd(eng::Touch* touch, int pageIndex);
    void Naiyo_TouchCancel(eng::Touch* touch, int pageIndex);
    eng::PageView* GetPageView() const;
    // The page layer at a page-view index; null when none.
    CourseMenuPage* PageAt(int index) const;

    // A course or word-list button of a page was pressed.
    void OpenCourse(int course);
    void OpenList(int course);
    // True for the first leaving action only; sets the leave flag.
    bool Leave();
    bool IsLeaving() const { return LeaveFlg; }

    const eng::Size& GetWinSize() const { return WinSize; }
    float GetBannerHeight() const { return BannerHeight; }
    CourseMenuTables::Lang GetLang() const;

    static constexpr float kPageScroll = 0.2f;
    static constexpr float kHandOffDelay = 0.2f;
    static constexpr float kCancelDelay = 0.5f;

protected:
    CourseMenuScene() = default;
    template <class T, class... A>
    friend T* CreateMenuNode(A... args);

    // --- what each menu says for itself ---
    virtual CourseMenuTables::MenuKind Kind() const = 0;
    virtual void SetSceneNumber() = 0;
    virtual const char* ExitTrackTag() const = 0;
    virtual int PageCount() const = 0;
    // A new page layer for the page-view index, initialised, not yet entered.
    virtual CourseMenuPage* NewPage(int index) = 0;
    // Whether the menu shows the page last shown in this run (else the stored page).
    virtual bool OpensOnLastShown() const { return true; }
    // Whether the round-time toggle is shown.
    virtual bool HasTimeButton() const { return true; }
    // Where a course press leads.
    virtual Route CourseRoute() const { return Route::Explain; }
    virtual void RegisterTouchListener();
    virtual void OnPageTurned() {}
    virtual void OnArrowScroll() {}
    // Called on entering before the screen is built.
    virtual void BeforeShow() {}
    // Steps of initShow that differ: what is freed first, sheets the buttons
    // need, buttons after the round-time toggle, pictures after the pages.
    virtual void ReleasePreviousPictures();
    virtual void LoadSheets() {}
    virtual void ShowMoreButtons() {}
    virtual void AfterPages() {}

    // Shared pieces.
    void ShowCoverPicture(const std::string& file, std::uint8_t opacity);
    void ShowCaption();
    // A button alone in an engine menu placed by `place` (window, banner band, button size).
    MyMenuItem* AddLoneButton(MyMenuItem* item, int itemTag, int seNo, int z, int menuTag,
                              eng::Vec2 (*place)(eng::Size win, float banner, eng::Size item));
    int& LastShownPage();
    void ScrollBy(int delta);

    eng::Size WinSize;
    float BannerHeight = 0.f;
    bool LeaveFlg = false;
    int PagePos = 0;
    eng::RefPtr<eng::EventListenerTouchOneByOne> Listener;

private:
    eng::MenuItemToggle* TimeToggle = nullptr;
};
