#pragma once

#include "core/TangoDataControl.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/base/Size.hpp"
#include "engine/base/Vec2.hpp"
#include "engine/input/EventListenerTouchOneByOne.hpp"
#include "engine/scene/Layer.hpp"

#include <functional>

class TangoCardSprite;

// One page of the word list: up to PageTangoCnt word cards standing one under
// another below the banner and button bands. Cards are made when the screen
// asks for them (ShowPageNaiyo) and stay until the screen goes.
//
// A tap that ends on a card speaks the tapped letter, or the whole word, and
// reports it through the card-tap hook (the screen's opponent guards).
class TangoListPage : public eng::Layer {
public:
    static constexpr int kTagCard = 400; // + slot, slot 0 the top card
    static constexpr int kCardZ = 30;

    static TangoListPage* create(int page); // autoreleased; null when init fails
    ~TangoListPage() override;
    void onEnter() override;
    void onExit() override;
    virtual bool init(int page);

    void SetPageTangoCnt(int n) { PageTangoCnt = n; }
    void SetTitleHeight(float h) { TitleHeight = h; }
    // Not retained: the screen holds the store for as long as its pages live.
    void SetTangoData(TangoDataControl* data) { TangoData = data; }
    void SetCardTapHook(std::function<void()> hook) { CardTapHook = std::move(hook); }

    void ShowPageNaiyo();
    void ShowChgImi();
    void ShowChgYomi();
    // Hit test of the cards with a point in the page's coordinates: speaks a
    // letter or the word of the card hit; false when no card holds the point.
    bool touch_Moji(eng::Vec2 p);

    int getPageNum() const { return PageNum; }
    int getPageTangoCnt() const { return PageTangoCnt; }
    TangoCardSprite* cardAt(int slot) const;

protected:
    TangoListPage() = default;

    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);

private:
    eng::Size WinSize;
    float BannerHeight = 0.f;
    float TitleHeight = 0.f;
    int PageNum = 0;
    int PageTangoCnt = 5;
    TangoDataControl* TangoData = nullptr;
    std::function<void()> CardTapHook;
    eng::RefPtr<eng::EventListenerTouchOneByOne> Listener;
};
