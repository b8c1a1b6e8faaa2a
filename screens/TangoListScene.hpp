#pragma once

#include "core/TangoDataControl.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/base/Size.hpp"
#include "engine/input/EventListenerTouchOneByOne.hpp"
#include "engine/scene/Layer.hpp"
#include "screens/TangoScreenParts.hpp"
#include "engine/ui/PageView.hpp"

#include <string>

namespace eng {
class MenuItem;
class MenuItemToggle;
class Scene;
} // namespace eng

class TangoListPage;

// The words of one course before the player fights it: swipeable pages of
// word cards, meaning and reading toggles, a start button on to the course's
// match, the course's opponent in the lower left corner and an exit back to
// the mode's course menu. Reads PlayMode and CrsNum as the opener left them.
class TangoListScene : public eng::Layer {
public:
    // Node tags.
    static constexpr int kTagPageView = 151;
    static constexpr int kTagPageNaiyo = 161;
    static constexpr int kTagExitMenu = tangoui::kTagExitMenu;
    static constexpr int kTagStartMenu = 318;
    static constexpr int kTagImiMenu = tangoui::kTagImiMenu;
    static constexpr int kTagYomiMenu = tangoui::kTagYomiMenu;
    static constexpr int kTagExitButton = tangoui::kTagExitButton;
    static constexpr int kTagRival = 325;

    static eng::Scene* scene();
    static TangoListScene* create();
    ~TangoListScene() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void initShow();
    void ShowBg();
    void ShowExitBtn();
    void ShowMenuBtn();
    void ShowMenuBtn_Imi();
    void ShowMenuBtn_Yomi();
    void ShowList();
    void ShowRival();
    void Show_TangoPage(int page);
    void pageviewCallBack(eng::Ref* sender, eng::PageView::EventType type);
    void chk_pagePos(float unused);
    void onImiButtonPressed(eng::Ref* sender);
    void onYomiButtonPressed(eng::Ref* sender);
    void ShowChgImi();
    void ShowChgYomi();
    void onStartButtonPressed(eng::Ref* sender);
    void onExitButtonPressed(eng::Ref* sender);
    void ReplaceScene_Back();
    void RivalMove();

    int getTangoCnt() const { return TangoCnt; }
    int getCurrentPage() const { return CurrentPage; }
    int getPageTangoCnt() const { return PageTangoCnt; }
    float getBannerHeight() const { return BannerHeight; }
    float getTitleHeight() const { return TitleHeight; }
    bool isLeaving() const { return LeaveFlg; }
    eng::PageView* pageView() const;
    // The page layer of page p; null outside the pages.
    TangoListPage* pageAt(int p) const;

protected:
    TangoListScene() = default;

private:
    // Sets the leave flag; false when the screen is already leaving.
    bool beginLeaving();

    eng::Size WinSize;
    float BannerHeight = 0.f;
    float TitleHeight = 0.f;
    int TangoCnt = 0;
    int CurrentPage = 0;
    int PageTangoCnt = 5;
    eng::RefPtr<TangoDataControl> TangoData;
    // Set by the first handler that changes the scene; later ones do nothing.
    bool LeaveFlg = false;
    eng::RefPtr<eng::EventListenerTouchOneByOne> Listener;
};
