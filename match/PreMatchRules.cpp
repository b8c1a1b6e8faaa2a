/*
 * Maps a mode, course and language to the picture names of the goal and explanation screens, and
 * places the letters of the training grid. Raw language codes pass through screenLangOf first; the
 * resulting enum then selects a number, a code or a suffix in the names. The results are only
 * names: nothing here checks that a picture exists.
 */
#include "match/PreMatchRules.hpp"

#include "core/PlayModes.hpp"

#include <cstdio>

namespace prematch {

namespace {
std::string format(const char* f, int n)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, f, n);
    return buf;
}

// "", "_en", "_fr", "_es": the suffix of the explanation pictures.
const char* suffix(ScreenLang lang)
{
    switch (lang) {
    case ScreenLang::Japanese: return "";
    case ScreenLang::French: return "_fr";
    case ScreenLang::Spanish: return "_es";
    case ScreenLang::English: break;
    }
    return "_en";
}
} // namespace

ScreenLang screenLangOf(int langType)
{
    switch (langType) {
    case Lang_Japanese: return ScreenLang::Japanese;
    case Lang_French: return ScreenLang::French;
    case Lang_Spanish: return ScreenLang::Spanish;
    default: return ScreenLang::English;
    }
}

std::string fourWay(std::string_view stem, ScreenLang lang)
{
    // Relies on the enum's order: French has the value 2, so it yields "0003.png". Reordering
    // ScreenLang would change which pictures are named.
    return std::string(stem) + format("%04d.png", static_cast<int>(lang) + 1);
}

int rivalNumber(int course)
{
    if (course < 6)
        return course;
    const int n = course % 5;
    // The fifth course of each block leaves remainder 0 and must map to 5: course 7 gives 2,
    // course 10 gives 5.
    return n == 0 ? 5 : n;
}

std::string goalBackground(int mode)
{
    switch (PlayModes::groupOf(mode)) {
    case PlayModes::Group::Challenge: return "BG_mokuhyo1.png";
    case PlayModes::Group::TimeAttack: return "BG_TimeAttackMenu.png";
    default: return "BG_mokuhyo2.png";
    }
}

std::string goalOpponentPicture(int mode, int course)
{
    const int n = rivalNumber(course);
    if (PlayModes::groupOf(mode) == PlayModes::Group::TimeAttack)
        return format("Obj_Rival_start_TimeAttack1000%d.png", n);
    if (mode == Mode_ChallengeHard)
        return format("Obj_Rival_startHard%d.png", n);
    return format("Obj_Rival_start%d.png", n);
}

std::string themeTitlePicture(ScreenLang lang, int course)
{
    static constexpr const char* kCodes[] = {"ja", "en", "fr", "es"};
    // The course itself is used here, not the rival number, so course 12 in French gives
    // "Title_VsTheme_fr0012.png".
    return std::string("Title_VsTheme_") + kCodes[static_cast<int>(lang)] + format("00%02d.png", course);
}

std::string explainBackground(int mode)
{
    switch (PlayModes::groupOf(mode)) {
    case PlayModes::Group::Sparring:
    case PlayModes::Group::Street: return "Bg_Setumei2.png";
    default: return "Bg_Setumei.png";
    }
}

std::optional<ExplainPictures> explainPictures(int mode, ScreenLang lang, int course)
{
    const std::string sfx = suffix(lang);
    if (PlayModes::groupOf(mode) == PlayModes::Group::Sparring)
        return ExplainPictures{"Msg_Setumei_Sparring" + sfx + format("00%02d.png", course),
                               "Msg_Setumei_Sparring_Rule" + sfx + ".png"};
    if (PlayModes::groupOf(mode) == PlayModes::Group::Street)
        return ExplainPictures{"Msg_Setumei_Street" + sfx + format("000%d.png", course),
                               "Msg_Setumei_Street_Rule" + sfx + ".png"};
    // Other groups have no such pictures, so the caller must test the result before using it.
    return std::nullopt;
}

eng::Vec2 gridPosition(int k, float winWidth, float layerHeight, float picW, float picH)
{
    const int col = k % 5;
    const int row = k / 5;
    // Two column steps left of the middle puts column 2 on the centre line. For k = 7 (column 2,
    // row 1), a 1000 by 800 area and 100 by 100 pictures, x is 500 - 240 + 240 = 500 and y is 400
    // - 125 - 150 = 125.
    return {winWidth / 2 - 2 * 1.2f * picW + static_cast<float>(col) * 1.2f * picW,
            layerHeight / 2 - 1.25f * picH - static_cast<float>(row) * 1.5f * picH};
}

} // namespace prematch
