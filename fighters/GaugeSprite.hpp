#pragma once

#include "engine/action/Action.hpp"
#include "engine/render/Sprite.hpp"

// Health bar of a boxer or the training sandbag: health (Vol of MaxVol) and
// a stamina budget that decides how much a downed boxer gets back.
//
// One bar, or for the hard rival two stacked bars (lower: first half of the
// health, upper: second half). A green bar shows its share as its X scale,
// 0 (empty) to 100 (full); the red under-bars show what is lost.
//
// Made empty by create(), then initialised with one of the initWithImage
// operations; setMax() must come before any health change.
class GaugeSprite : public eng::Sprite {
public:
    // Child tags.
    static constexpr int kTagRed = 101;
    static constexpr int kTagGreen = 102;
    static constexpr int kTagRedUpper = 103;   // twin gauge only
    static constexpr int kTagGreenUpper = 104; // twin gauge only
    static constexpr int kZRed = 20;
    static constexpr int kZGreen = 40;
    // Action tag of a running bar animation (on the green bars).
    static constexpr int kActionBar = 501;

    static GaugeSprite* create(); // autoreleased, empty until initialised
    ~GaugeSprite() override;
    void onExit() override;
    bool init() override;

    // Single gauge; kind 1 (the player's bar) fills from the left, any other
    // kind from the right.
    GaugeSprite* initWithImage(int kind);
    GaugeSprite* initWithImage_DorvType() { return initWithImage(1); }
    GaugeSprite* initWithImage_RivalType() { return initWithImage(2); }
    // Twin gauge of the hard rival (both bars fill from the right).
    GaugeSprite* initWithImage_RivalType_Hard();

    // m >= 1: MaxVol and Vol := m at once, bars untouched; m <= 0 ignored.
    void setMax(int m);
    void SetMaxStamina(int n);
    float GetStaminaRate() const;
    // Animated change by |amount| (0.01 s per point up, 0.005 s down);
    // Vol takes its new value at once.
    void UpVol(int amount);
    void DownVol(int amount);
    bool isDown() const { return Vol <= 0; }
    bool isRecover() const { return Stamina > 0; }
    void DownStamina(int amount);
    // Refill of a boxer that gets up: +40, +30, +24 or +20 by Stamina / MaxVol.
    void recover();

    bool isTwin() const;

    // Fields.
    int MaxVol = 0;
    int Vol = 0;
    int Stamina = 0;
    int MaxStamina = 0;

protected:
    GaugeSprite() = default;

private:
    eng::Sprite* bar(int tag) const;
    // Stops the bar's running animation and runs `action` (may be null) on it.
    void animateBar(eng::Sprite* bar, eng::FiniteTimeAction* action);
};
