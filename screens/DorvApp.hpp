#pragma once

#include "engine/base/RefVector.hpp"
#include "engine/base/Size.hpp"
#include "screens/TouchLayer.hpp"
#include "screens/AppInfo.hpp"

namespace eng {
class Scene;
class Touch;
class Event;
} // namespace eng

// The maker's other apps and sticker sets: one row per catalogue entry on a
// layer dragged up and down, eight genre buttons, the cat beside the title.
class DorvApp : public TouchLayer {
public:
    static constexpr int kTagBackground = 202;
    static constexpr int kTagScroll = 201;
    static constexpr int kTagTitle = 210;
    static constexpr int kTagNeko = 220;
    static constexpr int kTagIcon = 1000;  // + catalogue index
    static constexpr int kTagPrice = 2000; // + catalogue index
    static constexpr int kTagGenre = 3000; // + catalogue index
    static constexpr int kTagName = 4000;  // + catalogue index
    static constexpr int kTagIntro = 5000; // + catalogue index

    static eng::Scene* scene();
    static DorvApp* create();
    ~DorvApp() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

    void Show_GenreBtn();
    void Set_AppInfo();
    void Show_AppBtn();
    void Hide_AppBtn();
    void onGenreButtonPressed(eng::Ref* sender);
    void onButtonPressed(eng::Ref* sender);
    void onExitButtonPressed(eng::Ref* sender);

    float GetLowestRowY() const { return LowestRowY; }
    int GetSelectedGenre() const { return SelectedGenre; }
    const eng::RefVector<AppInfo>& GetAppInfoList() const { return AppInfoList; }

protected:
    friend class TouchLayer;
    DorvApp() = default;

private:
    eng::Node* scrollLayer() const { return getChildByTag(kTagScroll); }
    void tapNeko(eng::Touch* touch);

    eng::Size WinSize;
    float BannerHeight = 0.f;
    float LowestRowY = 0.f;
    float LastTouchY = 0.f;
    int SelectedGenre = 0;
    eng::RefVector<AppInfo> AppInfoList{30};
    bool LeaveFlg = false;
};
