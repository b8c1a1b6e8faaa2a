#pragma once

#include "core/Moji.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/render/Sprite.hpp"

// One answer glove: an invisible hit area carrying a glove picture (child
// 201) and the answer label, either a letter's reading (reading modes) or the
// Korean letter with a shadow (spelling modes).
//
// The battle's order: create(), setMoji, SetKaitoNum, showRunel or showYomi,
// then initWithImage(kind, angle), then position and add to the stage. The
// labels are placed by the size of "Mrk_btnPunch1.png", not by the glove's.
class PunchSprite : public eng::Sprite {
public:
    // Child tags.
    static constexpr int kTagLabel = 101;
    static constexpr int kTagShadow = 121; // spelling modes only
    static constexpr int kTagGlove = 201;
    static constexpr int kZLabel = 40;
    static constexpr int kZGlove = 20;
    // SeikaiState values.
    static constexpr int kNotSeikai = 80;
    static constexpr int kSeikai = 90;

    static PunchSprite* create(); // autoreleased, empty until set up
    ~PunchSprite() override;
    void onExit() override;
    bool init() override;

    // Null is ignored.
    void setMoji(Moji* m);
    void SetKaitoNum(int n) { PunchKaitoNum = n; }
    int KaitoNum() const { return PunchKaitoNum; }
    PunchSprite* showYomi();
    PunchSprite* showRunel();
    // kind 2: the left-hand pictures; any other value the right-hand ones.
    PunchSprite* initWithImage(int kind, int angle);
    // Replaces the letter and relabels in place; null is ignored.
    void ResetMoji(Moji* m);
    void setSeikai() { SeikaiState = kSeikai; }
    bool isSeikai() const { return SeikaiState == kSeikai; }
    void setImage_move();
    void setImage_normal();
    // Nothing without a letter.
    void play_voice();
    int getMojiNum() const;
    // Null without a letter.
    const char* getMojiYomiKana() const;
    const char* getMojiYomiRoma() const;
    const char* getMojiRunel() const;

    // Held by the glove: training letters belong only to their question,
    // which may be dropped before the glove leaves the stage.
    eng::RefPtr<Moji> PunchMoji;
    int PunchKind = 0;
    int SeikaiState = 0;
    int PunchKaitoNum = 0;

protected:
    PunchSprite() = default;

private:
    void setGlovePicture(bool moving);
};
