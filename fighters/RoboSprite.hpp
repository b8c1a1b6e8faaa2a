#pragma once

#include "fighters/RivalSprite.hpp"

#include <string>

class RoboNekoSprite;

// The time-attack robot: armour parts on a frame, a head with a helmet and
// the cat pilot in the cockpit. Right punches blow armour off with
// explosions; bakuhatsuAll() wrecks it. It inherits the boxer's fields and
// setOrgPos() and replaces the boxer's poses and hit.
class RoboSprite : public RivalSprite {
public:
    // Child tags (local to the robot).
    static constexpr int kTagAsi = 10;        // legs
    static constexpr int kTagFrame = 20;      // body frame
    static constexpr int kTagHara = 30;       // belly
    static constexpr int kTagKataMigi = 40;   // right shoulder
    static constexpr int kTagMuneMigi = 50;   // right chest
    static constexpr int kTagMuneHidari = 60; // left chest
    static constexpr int kTagKataHidari = 70; // left shoulder
    static constexpr int kTagNeko = 80;       // cat pilot
    static constexpr int kTagAtama = 90;      // head
    static constexpr int kTagKabuto = 100;    // helmet, child of the head
    static constexpr int kTagUdeMigi = 110;   // right arm
    static constexpr int kTagUdeHidari = 120; // left arm

    // Indexes of PartsFlg.
    enum Armour { Parts_Kabuto = 0, Parts_KataMigi, Parts_MuneMigi, Parts_MuneHidari, Parts_KataHidari, Parts_Hara };

    static RoboSprite* create(); // autoreleased, empty until initialised

    RoboSprite* initWithImage(int course) override;
    void setBodyParts() override;

    void kamae() override;
    void guard() override;
    void punch() override;
    // Only `side` matters to the robot.
    void damage(int power, int side, float delay) override;
    void counterattack(float delay) override;

    // The boxer's other operations address parts by the boxer's tags; on the
    // robot they do nothing, so a caller holding it as a boxer cannot wreck
    // it. It has no idle bounce, no win or lose pose and never falls.
    void fight() override {}
    void step() override {}
    void kamae_yorokobi(float) override {}
    void win() override {}
    void lose() override {}
    void counterDamage() override {}
    void down() override {}
    void anime_downChu() override {}
    void anime_down() override {}
    void recover() override {}
    void recoverAfter(float) override {}
    void stand() override {}
    void StopStanding() override {}
    void bakuhatsuAll();
    void showBakuha(float x, float y);

    // Loads `sheet` when `frame` is not cached yet.
    static void ChkFrameCache(const std::string& sheet, const std::string& frame);
    RoboNekoSprite* getNeko() const;

    int RoboNum = 0;
    int RoboState = 0;
    bool PartsFlg[6] = {};

private:
    // Explosion callbacks: one per order of lost parts (L side 1, R side 2, U other).
    void bakuhatsu(char order);
    void throwOff(int armour);
    void showAtama(int pose);
    void showUde(int tag, int pose);
    bool isWrecked() const { return RoboState == BoxerState_Down; }
};
