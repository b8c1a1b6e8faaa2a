#pragma once

#include "core/Mondai.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/render/Sprite.hpp"

#include <string>

// The question board above the ring: the letters of one question (text, or
// split-letter pictures in training), the word's reading and meaning, and a
// pulsing marker on the letter now due. It checks punched gloves against the
// due letter and shows the word's illustration when the question is clear.
//
// Made by create(), then initWithImage(mode) and setMondai(q). The battle
// makes a new board for every question.
class MondaiSprite : public eng::Sprite {
public:
    // Child tags (local to the board).
    static constexpr int kTagMoji = 101;       // + i: letter i + 1
    static constexpr int kTagTarget = 151;     // target marker
    static constexpr int kTagPunchYomi = 201;  // + i: reading of hit letter i + 1
    static constexpr int kTagMojiWaku = 301;   // + i: frame behind letter i + 1 (training)
    static constexpr int kTagImi = 351;        // meaning
    static constexpr int kTagTangoYomi = 401;  // word reading
    static constexpr int kTagIllust = 500;     // child of the illustration frame
    static constexpr int kTagIllustWaku = 510; // illustration frame
    static constexpr int kZMoji = 30;
    static constexpr int kZTarget = 40;
    static constexpr int kZPunchYomi = 40;
    static constexpr int kZMojiWaku = 10;
    static constexpr int kZLabel = 30;
    static constexpr int kZIllustWaku = 10;
    static constexpr int kZIllust = 40;
    // Action tag of the marker's move to the next letter.
    static constexpr int kActionTargetMove = 151;

    static MondaiSprite* create(); // autoreleased, empty until initWithImage
    ~MondaiSprite() override;
    void onExit() override;
    bool init() override;

    MondaiSprite* initWithImage(int mode);
    // Lays the question out; null does nothing.
    void setMondai(Mondai* q);
    // True when `text` is the due letter (the board then moves on).
    bool punchHit(const char* text);
    bool isClear() const;
    int TargetMojiNum() const;
    std::string TargetMojiRunel() const;
    // The reading of the due letter in the current script, "" when none.
    std::string TargetMojiYomi() const;
    std::string NextTargetMojiRunel() const;
    std::string getNowRunel() const;
    void showImi();
    void showTangoYomi(float dt);
    void hidePunchiYomi(float dt);
    void showClear();
    void ShowIllust();
    void AddWaku_illustMode();

    // Board picture for a play mode ("" for none).
    static std::string boardPicture(int mode);
    // Illustration frame picture for a play mode ("" for none).
    static std::string illustFramePicture(int mode);

    // Held by the board itself: an old board may outlive the battle's hold
    // on its question during the clear display.
    eng::RefPtr<Mondai> CurrentMondai;
    unsigned TargetIndex = 0;
    int PlayMode = 0;

protected:
    MondaiSprite() = default;

private:
    Moji* dueMoji() const;
    eng::Node* letter(unsigned index) const;
};
