#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/input/EventListenerTouchOneByOne.hpp"
#include "engine/ui/Menu.hpp"

#include <memory>
#include <vector>

namespace eng {
class PageView;
}

// The course pages' button menu. Unlike the engine menu it has no size and
// stays at the origin, so its items keep the positions their page gives them.
//
// Tied to the page view that scrolls the pages (setScrollView), it takes only
// touches inside the page view, lets the page view see them too, and drops a
// pending press as soon as the pages move, so a swipe that starts on a button
// never presses it.
class MyMenu : public eng::Menu {
public:
    static MyMenu* create();
    ~MyMenu() override;

    bool init() override;
    bool initWithArray(const std::vector<eng::MenuItem*>& items) override;

    // Not retained: the page view outlives the pages that hold the menus. The
    // page view has one scroll hook; this replaces whatever hook it had. The
    // hook does nothing once the menu is gone.
    void setScrollView(eng::PageView* view);
    eng::PageView* getScrollView() const { return ScrollView; }
    void setChkNum(int n) { ChkNum = n; }
    int getChkNum() const { return ChkNum; }
    eng::EventListenerTouchOneByOne* getMenuListener() const { return Listener.get(); }

protected:
    MyMenu() = default;

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;

private:
    // What the page view's hook reaches; cleared when the menu is destroyed.
    struct HookLink {
        MyMenu* menu = nullptr;
    };

    int ChkNum = 0;
    eng::RefPtr<eng::EventListenerTouchOneByOne> Listener;
    eng::PageView* ScrollView = nullptr;
    std::shared_ptr<HookLink> Hook;
};
