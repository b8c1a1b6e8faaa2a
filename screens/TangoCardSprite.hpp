#pragma once

#include "core/Moji.hpp"
#include "core/Tango.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/base/RefVector.hpp"
#include "engine/base/Vec2.hpp"
#include "engine/render/Sprite.hpp"

// The card of one vocabulary word: its letters in a row across the middle,
// its reading and its meaning in smaller type, each of which can fade in and
// out. The card takes no touches itself: its screen hit-tests the cards and
// hands touch_Moji() a point in the card's own coordinates.
//
// Set up in this order: create(), initWithImage(), placed and added, the word
// numbers, SetTangoRunel(), SetTangoImi(), SetTangoYomi().
class TangoCardSprite : public eng::Sprite {
public:
    // Card mode of the dictionary card; any other mode is a play mode.
    static constexpr int kModeDic = 101;
    // Child tags: letter i is kTagMoji + i.
    static constexpr int kTagMoji = 101;
    static constexpr int kTagImi = 351;
    static constexpr int kTagYomi = 401;
    // Action tags.
    static constexpr int kActionBounce = 501; // on a letter label
    static constexpr int kActionFade = 502;   // on the reading and meaning labels
    static constexpr int kActionSquash = 503; // on the card

    static TangoCardSprite* create(); // autoreleased, empty until initWithImage
    ~TangoCardSprite() override;
    void onExit() override;
    bool init() override;

    bool initWithImage(int mode);
    void SetTangoNum(int n);
    void SetGroupNum(int n);
    void SetModeNum(int n);
    void SetTangoRunel(const char* text);
    void SetTangoYomi(const char* text);
    void SetTangoImi(const char* text);

    void showTangoImi();
    void hideTangoImi();
    void offTangoImi();
    void showTangoYomi();
    void hideTangoYomi();
    void offTangoYomi();

    // Speaks the word and squashes the card.
    void playVoiceTango();
    // Bounces and speaks the letter under p (card coordinates); false when
    // no letter is there.
    bool touch_Moji(eng::Vec2 p);

    int getCardMode() const { return CardMode; }
    int getMojiCnt() const { return MojiCnt; }
    int getKuhakuCnt() const { return KuhakuCnt; }
    const eng::RefVector<Moji>& getMojiArray() const { return MojiArray; }
    Tango* getTango() const { return TangoObj.get(); }
    // Scale the letters were laid out at (1 before any layout).
    float getMojiScale() const { return MojiScale; }

protected:
    TangoCardSprite() = default;

private:
    void layoutMoji();
    void addTextLabel(const char* text, int tag, bool above);
    void fadeLabel(int tag, float duration, std::uint8_t opacity);
    void setLabelOpacity(int tag, std::uint8_t opacity);

    int CardMode = 0;
    eng::RefVector<Moji> MojiArray{20};
    int MojiCnt = 0;
    int KuhakuCnt = 0;
    eng::RefPtr<Tango> TangoObj;
    float MojiScale = 1.f;
};
