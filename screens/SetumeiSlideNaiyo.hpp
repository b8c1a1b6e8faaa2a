#pragma once

#include "engine/base/Size.hpp"
#include "engine/scene/Layer.hpp"

#include <string>

// One slide of the slide show on reading the letters: its picture in the
// display language (child 100).
class SetumeiSlideNaiyo : public eng::Layer {
public:
    static constexpr int kTagPicture = 100;

    static SetumeiSlideNaiyo* create();
    ~SetumeiSlideNaiyo() override;
    void onEnter() override;
    void onExit() override;
    bool init() override;

    bool SetNaiyoNum(int n)
    {
        NaiyoNum = n;
        return true;
    }
    int GetNaiyoNum() const { return NaiyoNum; }
    void ShowNaiyo();

    // "Slide_RunelYomi00%02d.png" in Japanese, "_fr", "_es", else "_en".
    static std::string pictureName(int langType, int n);

protected:
    SetumeiSlideNaiyo() = default;

private:
    eng::Size WinSize;
    int NaiyoNum = 1;
};
