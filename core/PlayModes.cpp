/*
 * Answers questions about a play mode from one constant table with a row per mode. find scans the
 * table for the mode's value, and the other lookups go through it, directly or by way of groupOf
 * and menuOf, falling back to a neutral answer when there is no row. Nothing here changes at run
 * time, so returned pointers stay valid for the whole program.
 */
#include "core/PlayModes.hpp"

#include <array>

namespace PlayModes {
namespace {

using G = Group;
using M = Menu;
using R = RoundKey;

// Keep the array size equal to the number of rows. Too many rows fail to compile, but too few
// leave zeroed rows at the end, and find(0) would then report 0 as a play mode.
constexpr std::array<Mode, 12> kModes = {{
    // mode                      group         spell  voice       crs menu        music           record prefix            round key
    {Mode_Challenge,             G::Challenge,  false, Voice_Noun, 15, M::Challenge, "box_bgm1.mp3", "missionClear1",         R::UnlessLongest},
    {Mode_Training,              G::Training,   false, Voice_None, 45, M::Training,  "box_bgm2.mp3", "trainingClear1",        R::UnlessLongest},
    {Mode_ChallengeSpell,        G::Challenge,  true,  Voice_Noun, 15, M::Challenge, "box_bgm1.mp3", "tuduriClear1",          R::UnlessLongest},
    {Mode_Sparring,              G::Sparring,   false, Voice_Verb, 21, M::Sparring,  "box_bgm2.mp3", "sparringClear1",        R::UnlessLongest},
    {Mode_Street,                G::Street,     false, Voice_Talk, 6,  M::Street,    "box_bgm2.mp3", "streetClear1",          R::UnlessLongest},
    {Mode_ChallengeNoLimit,      G::NoLimit,    false, Voice_Noun, 15, M::Challenge, "box_bgm3.mp3", "missionNoLimitClear1",  R::Never},
    {Mode_ChallengeNoLimitSpell, G::NoLimit,    true,  Voice_Noun, 15, M::Challenge, "box_bgm3.mp3", "tuduriNoLimitClear1",   R::Never},
    {Mode_TimeAttack,            G::TimeAttack, false, Voice_Noun, 15, M::Challenge, "box_bgm4.mp3", "timeAttackClear1",      R::Never},
    {Mode_SparringSpell,         G::Sparring,   true,  Voice_Verb, 21, M::Sparring,  "box_bgm2.mp3", "sparringSpellClear1",   R::Always},
    {Mode_StreetSpell,           G::Street,     true,  Voice_Talk, 6,  M::Street,    "box_bgm2.mp3", "streetSpellClear1",     R::Always},
    {Mode_TimeAttackSpell,       G::TimeAttack, true,  Voice_Noun, 15, M::Challenge, "box_bgm4.mp3", "timeAttackSpellClear1", R::Never},
    {Mode_ChallengeHard,         G::Challenge,  false, Voice_Noun, 15, M::Challenge, "box_bgm1.mp3", "missionHardClear1",     R::UnlessLongest},
}};

} // namespace

std::span<const Mode> all() { return kModes; }

const Mode* find(int mode)
{
    for (const Mode& m : kModes)
        if (m.mode == mode)
            return &m;
    return nullptr;
}

Group groupOf(int mode)
{
    const Mode* m = find(mode);
    return m ? m->group : Group::None;
}

Menu menuOf(int mode)
{
    const Mode* m = find(mode);
    return m ? m->menu : Menu::None;
}

bool isPlayMode(int mode) { return find(mode) != nullptr; }

bool isSpell(int mode)
{
    const Mode* m = find(mode);
    return m && m->spell;
}

// The row check matters: a value without a row has Group::None, which also differs from Training.
bool isWordMode(int mode)
{
    const Mode* m = find(mode);
    return m && m->group != Group::Training;
}

// Goes by menu, not by group: Mode_TimeAttack has its own group but sits in the challenge menu, so
// it counts.
bool isChallengeFamily(int mode) { return menuOf(mode) == Menu::Challenge; }

// The groups left out, NoLimit and TimeAttack, are the ones whose rows say RoundKey::Never. Keep
// the two in agreement when adding a mode.
bool hasRoundTime(int mode)
{
    const Group g = groupOf(mode);
    return g == Group::Challenge || g == Group::Training || g == Group::Sparring || g == Group::Street;
}

int courseCount(int mode)
{
    const Mode* m = find(mode);
    return m ? m->courses : 0;
}

// The fallback is null here but "" in recordPrefix, so check this result before building a string
// from it.
const char* music(int mode)
{
    const Mode* m = find(mode);
    return m ? m->music : nullptr;
}

const char* recordPrefix(int mode)
{
    const Mode* m = find(mode);
    return m ? m->recordPrefix : "";
}

VoiceFamily voiceOf(int mode)
{
    const Mode* m = find(mode);
    return m ? m->voice : Voice_None;
}

} // namespace PlayModes
