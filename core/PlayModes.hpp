#pragma once

#include "core/GameTypes.hpp"
#include "core/VoiceFile.hpp"

#include <span>

// Every play mode's facts in one table: which family it belongs to, whether it
// is answered by spelling, which voices it speaks, how many courses its menu
// has, which menu shows it, the battle's music and the prefix of its stored
// records. Code that depends on the mode asks here instead of listing numbers.
namespace PlayModes {

// How a match is played (opponent, clock, end).
enum class Group { None, Challenge, NoLimit, Training, Sparring, Street, TimeAttack };

// The course menu that shows the mode, where quitting and the result return to.
enum class Menu { None, Challenge, Training, Sparring, Street };

// Whether the star-string key carries the round time in seconds.
enum class RoundKey {
    Never,
    UnlessLongest, // only when the round time is not the longest (120 s)
    Always,
};

struct Mode {
    PlayModeType mode;
    Group group;
    bool spell;
    VoiceFamily voice;
    int courses;
    Menu menu;
    const char* music;        // the battle's music
    const char* recordPrefix; // stored stars and history ("missionClear1_A", ...)
    RoundKey roundKey;
};

// Every play mode, in the order of their values.
std::span<const Mode> all();

// The row of a mode; nullptr for a value that is no play mode (the dictionary, 0, ...).
const Mode* find(int mode);

// Shortcuts on find(); a value that is no play mode has none of the properties.
Group groupOf(int mode);
Menu menuOf(int mode);
bool isPlayMode(int mode);
bool isSpell(int mode);
// Letters and answers are words (every play mode but training).
bool isWordMode(int mode);
// Challenge, no-limit and time attack: the modes of the challenge menu.
bool isChallengeFamily(int mode);
// The round clock counts down from the chosen round time.
bool hasRoundTime(int mode);
int courseCount(int mode);
const char* music(int mode);
// "" for a value that is no play mode.
const char* recordPrefix(int mode);
VoiceFamily voiceOf(int mode);

} // namespace PlayModes
