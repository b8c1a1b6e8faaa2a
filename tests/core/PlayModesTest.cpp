// The play-mode table against the modes as the game defines them.
#include "core/PlayModes.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using PlayModes::Group;
using PlayModes::Menu;
using PlayModes::RoundKey;

// What one mode is expected to be, written out by hand so that a changed entry in the table shows
// up as a difference.
struct Row {
    int mode;
    Group group;
    bool spell;
    VoiceFamily voice;
    int courses;
    Menu menu;
    const char* music;
    const char* prefix;
    // Says when the round time becomes part of the star key. At the longest time mode 1
    // (UnlessLongest) saves under "missionClear1_A", mode 14 (Always) under
    // "sparringSpellClear1_A_120"; mode 6 (Never) has no ending at any time.
    RoundKey roundKey;
};

class PlayModeRow : public ::testing::TestWithParam<Row> {};

TEST_P(PlayModeRow, HasItsFamilyMenuMusicAndRecords)
{
    const Row r = GetParam();
    const PlayModes::Mode* m = PlayModes::find(r.mode);
    // Ends the test for an unknown mode, because m is read through right after.
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->group, r.group);
    EXPECT_EQ(PlayModes::isSpell(r.mode), r.spell);
    EXPECT_EQ(PlayModes::voiceOf(r.mode), r.voice);
    EXPECT_EQ(PlayModes::courseCount(r.mode), r.courses);
    EXPECT_EQ(PlayModes::menuOf(r.mode), r.menu);
    EXPECT_STREQ(PlayModes::music(r.mode), r.music);
    EXPECT_STREQ(PlayModes::recordPrefix(r.mode), r.prefix);
    EXPECT_EQ(m->roundKey, r.roundKey);
    EXPECT_EQ(PlayModes::isWordMode(r.mode), r.mode != Mode_Training);
}

// A spelling mode shares group, voice, courses and menu with its plain partner, as 14 does with 4,
// but has a record prefix of its own, so their stars stay apart.
INSTANTIATE_TEST_SUITE_P(
    EveryMode, PlayModeRow,
    ::testing::Values(
        Row{1, Group::Challenge, false, Voice_Noun, 15, Menu::Challenge, "box_bgm1.mp3", "missionClear1", RoundKey::UnlessLongest},
        Row{2, Group::Training, false, Voice_None, 45, Menu::Training, "box_bgm2.mp3", "trainingClear1", RoundKey::UnlessLongest},
        Row{3, Group::Challenge, true, Voice_Noun, 15, Menu::Challenge, "box_bgm1.mp3", "tuduriClear1", RoundKey::UnlessLongest},
        Row{4, Group::Sparring, false, Voice_Verb, 21, Menu::Sparring, "box_bgm2.mp3", "sparringClear1", RoundKey::UnlessLongest},
        Row{5, Group::Street, false, Voice_Talk, 6, Menu::Street, "box_bgm2.mp3", "streetClear1", RoundKey::UnlessLongest},
        Row{6, Group::NoLimit, false, Voice_Noun, 15, Menu::Challenge, "box_bgm3.mp3", "missionNoLimitClear1", RoundKey::Never},
        Row{7, Group::NoLimit, true, Voice_Noun, 15, Menu::Challenge, "box_bgm3.mp3", "tuduriNoLimitClear1", RoundKey::Never},
        Row{8, Group::TimeAttack, false, Voice_Noun, 15, Menu::Challenge, "box_bgm4.mp3", "timeAttackClear1", RoundKey::Never},
        Row{14, Group::Sparring, true, Voice_Verb, 21, Menu::Sparring, "box_bgm2.mp3", "sparringSpellClear1", RoundKey::Always},
        Row{15, Group::Street, true, Voice_Talk, 6, Menu::Street, "box_bgm2.mp3", "streetSpellClear1", RoundKey::Always},
        Row{18, Group::TimeAttack, true, Voice_Noun, 15, Menu::Challenge, "box_bgm4.mp3", "timeAttackSpellClear1", RoundKey::Never},
        Row{21, Group::Challenge, false, Voice_Noun, 15, Menu::Challenge, "box_bgm1.mp3", "missionHardClear1", RoundKey::UnlessLongest}),
    [](const ::testing::TestParamInfo<Row>& info) { return "mode" + std::to_string(info.param.mode); });

TEST(PlayModes, OtherValuesAreNoPlayModeAndHaveNoneOfTheProperties)
{
    // Mostly the numbers next to real modes, such as 9 after 8 and 13 before 14, where a range
    // check in place of a lookup would let them in. The dictionary is a mode of the game but not
    // one that is played.
    for (int v : {0, 9, 13, 16, 20, 22, int(Mode_Dic), -1}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(PlayModes::find(v), nullptr);
        EXPECT_FALSE(PlayModes::isPlayMode(v));
        EXPECT_EQ(PlayModes::groupOf(v), Group::None);
        EXPECT_EQ(PlayModes::menuOf(v), Menu::None);
        EXPECT_FALSE(PlayModes::isSpell(v));
        EXPECT_FALSE(PlayModes::isWordMode(v));
        EXPECT_FALSE(PlayModes::hasRoundTime(v));
        EXPECT_EQ(PlayModes::courseCount(v), 0);
        // The two texts differ for an unknown mode: music gives a null pointer, which a caller has
        // to test for, while the record prefix is an empty string.
        EXPECT_EQ(PlayModes::music(v), nullptr);
        EXPECT_STREQ(PlayModes::recordPrefix(v), "");
        EXPECT_EQ(PlayModes::voiceOf(v), Voice_None);
    }
}

TEST(PlayModes, TheRoundClockCountsDownExactlyInTheTimedGroups)
{
    for (const PlayModes::Mode& m : PlayModes::all()) {
        SCOPED_TRACE(m.mode);
        // Modes 6, 7, 8 and 18 are thus the ones without a countdown.
        const bool timed = m.group != Group::NoLimit && m.group != Group::TimeAttack;
        EXPECT_EQ(PlayModes::hasRoundTime(m.mode), timed);
        // The family is wider than Group::Challenge: mode 8 belongs to the TimeAttack group but
        // opens from the challenge menu, so it counts as well.
        EXPECT_EQ(PlayModes::isChallengeFamily(m.mode), m.menu == Menu::Challenge);
    }
    // Matches the twelve rows above. A mode added to the table fails here until it gets a row and
    // this number is raised.
    EXPECT_EQ(PlayModes::all().size(), 12u);
}

} // namespace
