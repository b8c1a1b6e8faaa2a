/*
 * Turns a play's mode, star count, language, history and punch log into the picture names, texts,
 * colours, positions and delays of the result screen. No state is kept between calls, so the
 * functions can be called in any order. Backgrounds and label colours go by the mode's group,
 * while the step choice and the hard-mode test compare the mode itself. The chart scales ten
 * history slots to the frame, and the letter review reduces the log to two tallies that topThree
 * ranks.
 */
#include "match/PlayKekkaRules.hpp"

#include "core/PlayModes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kekka {

namespace {
// The arguments must match the conversions in `f`, which the callers often pick at run time. Text
// beyond 127 bytes is cut, because snprintf stops at the buffer's size.
template <class... A>
std::string format(const char* f, A... args)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, f, args...);
    return buf;
}
} // namespace

int stepAfterScore(int mode) { return mode == Mode_TimeAttack ? Step_Ranking : Step_News; }

bool hardUnlockDue(int mode, int hyoka, bool alreadyOpen) { return mode == Mode_Challenge && hyoka >= 3 && !alreadyOpen; }

Background background(int mode)
{
    using PlayModes::Group;
    switch (PlayModes::groupOf(mode)) {
    case Group::Challenge:
    case Group::NoLimit: return {"BG_PlayKekka1.png", 255};
    case Group::Street: return {"BG_Street.png", 120};
    case Group::TimeAttack: return {"BG_TimeAttackMenu.png", 255};
    default: return {"BG_Training.png", 200};
    }
}

eng::Color3B labelColour(int mode)
{
    using PlayModes::Group;
    switch (PlayModes::groupOf(mode)) {
    case Group::Street: return {255, 153, 0};
    case Group::Training:
    case Group::Sparring: return eng::Color3B::white();
    case Group::TimeAttack: return {102, 255, 255};
    default: return {159, 228, 221};
    }
}

Arrow arrowFor(float current, float previous)
{
    // Compares the unrounded values: 71.4 after 71.0 is Same, while 71.5 after 71.0 differs by
    // exactly 0.5 and gives Up.
    if (std::fabs(current - previous) < 0.5f)
        return Arrow::Same;
    return previous < current ? Arrow::Up : Arrow::Down;
}

const char* arrowPicture(Arrow a)
{
    switch (a) {
    case Arrow::Up: return "Kekka_Yajirusi0001.png";
    case Arrow::Down: return "Kekka_Yajirusi0002.png";
    case Arrow::Same: break;
    }
    return "Kekka_Yajirusi0003.png";
}

std::string rowCaption(Row row, ScreenLang lang)
{
    return prematch::fourWay(row == Row::Accuracy ? "Kekka_Label_Seikaku" : "Kekka_Label_Speed", lang);
}

const char* rowUnit(Row row, ScreenLang lang)
{
    if (row == Row::Accuracy)
        return " %";
    return lang == ScreenLang::Japanese ? " 発/分" : " p/min";
}

float rowUnitSize(Row row) { return row == Row::Accuracy ? 40.f : 20.f; }

std::string previousText(Row row, ScreenLang lang, bool hasPrevious, float previous)
{
    const char* word = lang == ScreenLang::Japanese ? "前回" : lang == ScreenLang::French ? "dernière" : "last";
    if (!hasPrevious)
        return format("(%s ----)", word);
    if (row == Row::Accuracy)
        return format("(%s %.1f %%)", word, static_cast<double>(previous));
    return format(lang == ScreenLang::Japanese ? "(%s %.1f 発)" : "(%s %.1f p)", word, static_cast<double>(previous));
}

std::string valueText(float v) { return format("%.1f", static_cast<double>(v)); }

StarPlan starPlan(int hyoka)
{
    // Zero stars or fewer leave the plan empty, with neither stars nor sounds.
    StarPlan p;
    if (hyoka >= 3) {
        p.duration = 0.2f;
        p.stars = {{72, -1, 0.f}, {71, 0, 0.2f}, {73, 1, 0.4f}};
        // Each sound falls where a star's animation ends, delay plus duration: 0 + 0.2, 0.2 + 0.2
        // and 0.4 + 0.2.
        p.soundTimes = {0.2f, 0.4f, 0.6f};
    } else if (hyoka == 2) {
        p.duration = 0.3f;
        p.stars = {{72, -1, 0.f}, {71, 0, 0.6f}};
        p.soundTimes = {0.3f, 0.6f};
    } else if (hyoka == 1) {
        p.duration = 0.3f;
        p.stars = {{71, 0, 0.f}};
        p.soundTimes = {0.3f};
    }
    return p;
}

std::string judgementPicture(ScreenLang lang, int hyoka)
{
    // Indexed by ScreenLang, so the order must follow the enum.
    static constexpr const char* kStems[] = {"Msg_Hantei", "Msg_Hantei_en", "Msg_Hantei_fr", "Msg_Hantei_es"};
    // The clamp keeps the number within 1 to 4: French with two stars gives
    // "Msg_Hantei_fr0003.png".
    return format("%s000%d.png", kStems[static_cast<int>(lang)], std::clamp(hyoka, 0, 3) + 1);
}

std::string rankingLine(ScreenLang lang, int rank, float seconds)
{
    if (lang == ScreenLang::Japanese)
        return seconds <= 0.f ? format("%d位  ---", rank) : format("%d位  %.2f", rank, static_cast<double>(seconds));
    static constexpr const char* kWords[] = {"1st.", "2nd.", "3rd."};
    // A rank outside 1 to 3 would index past the table, so 0 reads "1st." and 5 reads "3rd.". The
    // Japanese line prints the rank as given.
    const char* word = kWords[std::clamp(rank, 1, 3) - 1];
    return seconds <= 0.f ? format("%s  ---", word) : format("%s  %.2f", word, static_cast<double>(seconds));
}

std::string newsRivalPicture(int course)
{
    return format("Info_Challenge_HardOpen_Rival100%02d.png", prematch::rivalNumber(course));
}

namespace {
// Japanese 1, English and Spanish 2, French 3.
int newsDigit(ScreenLang lang)
{
    return lang == ScreenLang::Japanese ? 1 : lang == ScreenLang::French ? 3 : 2;
}
} // namespace

std::string newsBalloonPicture(ScreenLang lang)
{
    return format("Info_Challenge_HardOpen_Msg1000%d.png", newsDigit(lang));
}

std::string newsInfoPicture(ScreenLang lang)
{
    return format("Info_Challenge_HardOpen_Info1000%d.png", newsDigit(lang));
}

std::array<ChartColumn, 10> chartColumns(const std::array<float, 10>& accuracyBySlot,
                                         const std::array<float, 10>& speedBySlot, eng::Size frame)
{
    const float fw = frame.width;
    const float fh = frame.height;
    // Stays 0 when no slot holds a speed, which the bar height below tests before dividing.
    float smax = 0.f;
    for (float s : speedBySlot)
        smax = std::max(smax, s);
    std::array<ChartColumn, 10> cols{};
    for (int i = 0; i < 10; ++i) {
        // The slots run from newest to oldest and the columns the other way: column 0 reads index
        // 9 (slot 10), column 9 reads index 0 (slot 1).
        const float a = accuracyBySlot[static_cast<std::size_t>(9 - i)];
        const float s = speedBySlot[static_cast<std::size_t>(9 - i)];
        ChartColumn& c = cols[static_cast<std::size_t>(i)];
        c.accuracy = a;
        c.speed = s;
        // Ten columns split the width into eleven equal gaps, so a frame 1100 wide has centres at
        // 100, 200 and so on to 1000.
        c.x = fw * static_cast<float>(i + 1) / 11.f;
        c.barY = 0.15f * fh;
        // Bars are relative to the fastest play shown, which grows to 0.56 of the frame height; at
        // half that speed a bar gets 0.28.
        c.barHeight = smax > 0.f ? s / smax * 0.56f * fh : 0.f;
        // Accuracy uses a fixed scale instead: 0 % sits on the bars' base line at 0.15 of the
        // height, 100 % at 0.78.
        c.dotY = 0.15f * fh + 0.63f * fh * a / 100.f;
        c.latest = i == 9;
        c.showSpeed = s > 0.f;
        // Ties all count as top. With an empty history this is true for every column, but
        // showSpeed is then false.
        c.topSpeed = s >= smax;
        c.speedY = 0.16f * fh;
        c.showAccuracy = a > 0.f;
        c.highAccuracy = a >= 90.f;
        c.accuracyY = c.dotY + 0.05f * fh;
    }
    return cols;
}

ReviewPicks pickReviewLetters(std::span<const Punch> log)
{
    ReviewPicks r;
    // No letter precedes the first record, so a right first punch scores unless its due letter is
    // 0.
    int prev = 0;
    for (const Punch& p : log) {
        if (p.wrong) {
            // The map creates a missing letter at 0 before counting, so `misses` holds only
            // letters that were missed.
            r.misses[p.due] += 1;
            r.score[p.due] -= 1;
        } else if (p.due != prev) {
            r.score[p.due] += 1;
        }
        // Updated after wrong punches too, so hitting a letter right straight after missing it
        // earns nothing. For 5 right, 5 right, 7 wrong, 7 right, 5 right, the scores are 2 for
        // letter 5 and -1 for letter 7.
        prev = p.due;
    }
    r.best = topThree(r.score);
    r.missed = topThree(r.misses);
    return r;
}

std::vector<int> topThree(const std::map<int, int>& values)
{
    std::vector<int> chosen;
    // Each pass picks the greatest value left: {3:2, 8:5, 9:2, 12:2} gives 8, 3, 9. With fewer
    // than three positive values the later passes add nothing.
    for (int pass = 0; pass < 3; ++pass) {
        int pick = 0;
        int best = 0;
        bool found = false;
        for (const auto& [letter, value] : values) {
            if (value <= 0 || std::find(chosen.begin(), chosen.end(), letter) != chosen.end())
                continue;
            // The map iterates in ascending letter order, so the strict comparison leaves a tie
            // with the smaller number; >= would reverse that.
            if (!found || value > best) {
                pick = letter;
                best = value;
                found = true;
            }
        }
        if (found)
            chosen.push_back(pick);
    }
    return chosen;
}

float reviewLetterX(float frameWidth, float letterWidth, int k, int j)
{
    // Shifts the first letter left by half the row's span, so the row is centred for any k. With
    // width 600, letters 40 wide and k = 3, the centres are 240, 300 and 360.
    return frameWidth / 2 - 1.5f * letterWidth * static_cast<float>(k - 1) / 2 + 1.5f * letterWidth * static_cast<float>(j);
}

std::string nothingText(ScreenLang lang)
{
    switch (lang) {
    case ScreenLang::Japanese: return "とくになし。";
    case ScreenLang::French: return "Rien en particulier.";
    case ScreenLang::Spanish: return "Nada en concreto.";
    case ScreenLang::English: break;
    }
    return "Nothing in particular.";
}

} // namespace kekka
