#pragma once

#include "engine/render/Sprite.hpp"

#include <string>

// The corner second: one sprite showing a frame of a sheet; every gesture is
// a named frame animation of the shared animation store, run as action 101.
// A new gesture replaces the running one; an ended gesture leaves its last
// frame shown.
//
// Made by create(), then initWithImage(); the sheet follows GameManager's
// PlayMode at that moment (time attack, dictionary, or the common one).
class SecondSprite : public eng::Sprite {
public:
    static constexpr int kActionGesture = 101;

    static SecondSprite* create(); // autoreleased, empty until initWithImage
    ~SecondSprite() override;
    void onExit() override;
    bool init() override;

    SecondSprite* initWithImage();
    // Registers the talk set: "futu_hanasu", "geki_hanasu", "yoroko_hanasu", "zanen_hanasu".
    void setAnime();
    // Registers the dictionary set: "miteru", "sagasu", "hanasu", "yokumiru",
    // "hoo", "eee", "hatsuon", "hee", "mumu".
    void setAnime_Dic();
    // Stops the running gesture, then runs the named one if it is registered.
    void anime(const char* name);

    void futu_hanasu() { anime("futu_hanasu"); }
    void geki_hanasu() { anime("geki_hanasu"); }
    void yoroko_hanasu() { anime("yoroko_hanasu"); }
    void zanen_hanasu() { anime("zanen_hanasu"); }
    void miteru() { anime("miteru"); }
    void sagasu() { anime("sagasu"); }
    void hanasu() { anime("hanasu"); }
    void hatsuon() { anime("hatsuon"); }
    // One of seven reactions, each with the chance 1/7.
    void rand_reaction_dic();

    // Sheet for a play mode.
    static std::string sheetFor(int playMode);
    // Frame name for five digits: 10022 -> "Mrk_second10022".
    static std::string frameName(int digits);

protected:
    SecondSprite() = default;
};
