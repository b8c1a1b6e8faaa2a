#pragma once

#include <string>

// The frame animations of the battle stage, registered in the engine's shared
// animation store under the names that the glove glow, the robot and its cat
// look up. The battle registers them at set-up; the fighters stage the same way.
// Each loads the sprite sheet its frames come from when it is not cached yet;
// a missing sheet leaves empty frames (the timing stays as built).
class BattleAnimations {
public:
    // Everything of the set-up for `playMode` and `course`: the glove glow,
    // and in time attack (8, 18) the robot's and the cat's animations.
    static void registerAll(int playMode, int course);

    // "ani_punchBG1": the glow behind an answer glove, 0.3 s a frame, forever.
    static void registerPunchGlow();
    // "ani_baku" (explosion), "ani_biri" (sparks), "Robo_Punch_Hidari" and
    // "Robo_Punch_Migi" (the arm punches).
    static void registerRobo();
    // "RoboNeko_Slow" (forever) and "RoboNeko_Fast" (twice) of the cat of
    // `course`.
    static void registerRoboNeko(int course);

    // The cat's and robot's picture number of a course: 1..5 as they are,
    // above 5 the course mod 5 with 0 turned into 5; 1 for a number below 1.
    static int pictureNumber(int course);
};
