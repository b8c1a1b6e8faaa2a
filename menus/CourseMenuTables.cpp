/*
 * Turns play mode, language, course number and sizes into picture names, page counts and
 * positions, and reads the training course list from its parsed rows. The functions keep no
 * changing state here, so they can be called in any order. Names are put together by fmt from a
 * language part and a number; several functions answer a mode or course outside their range with
 * an empty string. Course numbers and slots count from 1, page indices from 0.
 */
#include "menus/CourseMenuTables.hpp"

#include "core/Banner.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace CourseMenuTables {

namespace {

// The result is cut at 159 characters, ample for the names but a limit for messages with a long
// file path. The arguments go through C varargs, so a std::string has to be passed as c_str().
template <class... A>
std::string fmt(const char* f, A... a)
{
    char buf[160];
    std::snprintf(buf, sizeof buf, f, a...);
    return buf;
}

} // namespace

MenuKind menuOfMode(int m) { return PlayModes::menuOf(m); }

Lang langOf(int langType)
{
    switch (langType) {
    case Lang_Japanese: return Lang::Ja;
    case Lang_French: return Lang::Fr;
    case Lang_Spanish: return Lang::Es;
    default: return Lang::En;
    }
}

const char* langInfix(Lang l)
{
    // Indexed by the enum value, so the order must follow Lang; Japanese names carry no infix.
    static const char* const k[] = {"", "_en", "_fr", "_es"};
    return k[static_cast<int>(l)];
}

const char* langCode(Lang l)
{
    static const char* const k[] = {"ja", "en", "fr", "es"};
    return k[static_cast<int>(l)];
}

int langDigit(Lang l) { return static_cast<int>(l) + 1; }

// The numbers are part of the file names and independent of the mode values. Mode_Street in French
// gives "Title_Mode_fr0007.png".
std::string titlePicture(int m, Lang l)
{
    int n = 0;
    switch (m) {
    case Mode_Challenge: n = 1; break;
    case Mode_ChallengeSpell: n = 2; break;
    case Mode_Training: n = 3; break;
    case Mode_Sparring: n = 5; break;
    case Mode_SparringSpell: n = 6; break;
    case Mode_Street: n = 7; break;
    case Mode_StreetSpell: n = 8; break;
    case Mode_ChallengeNoLimit: n = 9; break;
    case Mode_ChallengeNoLimitSpell: n = 10; break;
    case Mode_TimeAttack: n = 11; break;
    case Mode_TimeAttackSpell: n = 12; break;
    default: return "";
    }
    return fmt("Title_Mode_%s%04d.png", langCode(l), n);
}

std::string captionPicture(Lang l) { return fmt("Title_MenuChoose%04d.png", langDigit(l)); }

int roundTimeToggleIndex(int t) { return t >= 0 && t <= 3 ? t : 0; }

std::string roundTimePicture(int state) { return fmt("Mrk_BtnTime%04d.png", std::clamp(state, 0, 3) + 1); }

std::string starPicture(int seconds)
{
    switch (seconds) {
    case 90: return "Mrk_Star0002.png";
    case 60: return "Mrk_Star0003.png";
    case 30: return "Mrk_Star0004.png";
    default: return "Mrk_Star0001.png";
    }
}

std::array<bool, 3> dimmedStars(int s)
{
    if (s >= 3)
        return {false, false, false};
    if (s == 2)
        return {false, false, true};
    return {false, true, true};
}

std::string clearFramePicture(int s)
{
    if (s <= 0)
        return "";
    if (s == 1)
        return "Waku_Clear_MenuChallenge0003.png";
    if (s == 2)
        return "Waku_Clear_MenuChallenge0002.png";
    return "Waku_Clear_MenuChallenge0001.png";
}

std::string sparringSheet(Lang l) { return fmt("Sparring%s.plist", langInfix(l)); }

// Frames are counted from 0 within each group, so the group's first course is subtracted. Course
// 13 in English gives "Btn_MenuSushi_en0001". Course 20 lies apart from 6 to 10 but continues
// their group as its sixth frame, number 5.
std::string sparringCourseFrame(int k, Lang l)
{
    const char* in = langInfix(l);
    if (k >= 1 && k <= 5)
        return fmt("Btn_MenuKirari%s000%d", in, k - 1);
    if (k >= 6 && k <= 10)
        return fmt("Btn_MenuKeiyosi%s000%d", in, k - 6);
    if (k == 11)
        return fmt("Btn_MenuKoso%s000%d", in, 0);
    if (k >= 12 && k <= 15)
        return fmt("Btn_MenuSushi%s000%d", in, k - 12);
    if (k >= 16 && k <= 17)
        return fmt("Btn_MenuCalendar%s000%d", in, k - 16);
    if (k >= 18 && k <= 19)
        return fmt("Btn_MenuTime%s000%d", in, k - 18);
    if (k == 20)
        return fmt("Btn_MenuKeiyosi%s000%d", in, 5);
    if (k == 21)
        return fmt("Btn_MenuConj%s0000", in);
    return "";
}

std::string sparringListPicture(int k)
{
    int n = 0;
    if (k >= 1 && k <= 5) n = 1;
    else if ((k >= 6 && k <= 8) || k == 20) n = 2;
    else if (k >= 9 && k <= 10) n = 3;
    else if (k == 11) n = 4;
    else if (k >= 12 && k <= 15) n = 5;
    else if (k >= 16 && k <= 17) n = 6;
    else if (k >= 18 && k <= 19) n = 7;
    else if (k == 21) n = 8;
    else return "";
    return fmt("Btn_ListMenu_Sparring%04d.png", n);
}

std::string streetSheet(Lang l) { return fmt("Btn_MenuStreet%s.plist", langInfix(l)); }

std::string streetCourseFrame(int k, Lang l) { return fmt("Btn_MenuStreet%s000%d", langInfix(l), k - 1); }

namespace {

// The hard flag matters to Mode_Challenge alone. A null result is passed on by the two callers as
// an empty name.
const char* challengeBase(int m, bool hard)
{
    switch (m) {
    case Mode_Challenge: return hard ? "ChallengeHard" : "Challenge";
    case Mode_ChallengeSpell: return "Spell";
    case Mode_ChallengeNoLimit: return "ChallengeNoLimit";
    case Mode_ChallengeNoLimitSpell: return "SpellNoLimit";
    case Mode_TimeAttack: case Mode_TimeAttackSpell: return "RivalTimeAttack";
    default: return nullptr;
    }
}

} // namespace

std::string challengeSheet(int m, bool hard, Lang l)
{
    const char* base = challengeBase(m, hard);
    return base ? fmt("Btn_Menu%s%s.plist", base, langInfix(l)) : "";
}

std::string challengeCourseFrame(int m, int k, bool hard, Lang l)
{
    const char* base = challengeBase(m, hard);
    return base ? fmt("Btn_Menu%s%s00%02d", base, langInfix(l), k - 1) : "";
}

std::string challengeListPicture(int m)
{
    switch (m) {
    case Mode_ChallengeSpell: case Mode_ChallengeNoLimitSpell: return "Btn_ListMenu_Spell.png";
    case Mode_TimeAttack: case Mode_TimeAttackSpell: return "Btn_ListMenu_TimeAttack.png";
    case Mode_Challenge: case Mode_ChallengeNoLimit: return "Btn_ListMenu_Challenge.png";
    default: return "";
    }
}

std::string trainingCoursePicture(int k) { return fmt("Btn_TrainingCrs00%02d.png", k); }

std::string trainingExplainPicture(int n, Lang l) { return fmt("Mrk_trainingMenuSetumei%s000%d.png", langInfix(l), n); }

std::string slideShowButtonPicture(Lang l) { return fmt("Btn_RunelSetumei%04d.png", langDigit(l)); }

int sparringPageCount(Lang l) { return l == Lang::Es ? 1 : 3; }
// Adding 4 before the division rounds up to full pages of five: 11 courses give 15 / 5 = 3 pages,
// 10 give 14 / 5 = 2, none give 0.
int streetPageCount(int count) { return (count + 4) / 5; }
int challengePageCount(int count) { return (count + 4) / 5; }

std::vector<int> slotCourses(int pageIndex, int perPage, int count)
{
    std::vector<int> v;
    for (int i = 1; i <= perPage; ++i) {
        // Page index 1 with 10 slots and 17 courses covers 11 to 20 and keeps 11 to 17, so the
        // last page may be short and a page past the end is empty.
        const int k = pageIndex * perPage + i;
        if (k <= count)
            v.push_back(k);
    }
    return v;
}

TileGrid tileGrid(float w, float h, float tw, float th)
{
    // Written as negations so that NaN is refused as well, which would otherwise reach the cast to
    // int.
    if (!(tw > 0.f) || !(th > 0.f) || !(w >= 0.f) || !(h >= 0.f))
        return {};
    // One more than fits covers the remainder: 640 / 256 = 2.5 gives 3 columns. An exact fit of
    // 512 also gives 3, with one to spare.
    return {static_cast<int>(std::floor(w / tw)) + 1, static_cast<int>(std::floor(h / th)) + 1};
}

float bannerHeight(float w, bool iPad, bool adsOff)
{
    // The leading :: picks the function from core/Banner.hpp; without it this one would call
    // itself forever.
    return ::bannerHeight(w, iPad, adsOff);
}

// Slots 1 to 5 fill the left column, 6 to 10 the right, from the bottom up. Slot 8 in a 640 x 1136
// window with a 300 x 160 button: r = 2, x = 320 + 150 = 470, y = 568 - 384 + 360 = 544.
eng::Vec2 sparringCoursePos(int i, float w, float h, float bw, float bh)
{
    const bool left = i <= 5;
    const int r = left ? i - 1 : i - 6;
    const float x = left ? 0.55f * bw : w / 2 + 0.5f * bw;
    return {x, h / 2 - 2.4f * bh + 0.6f * bw * static_cast<float>(r)};
}

eng::Vec2 streetCoursePos(int i, float w, float h, float bw, float bh)
{
    return {w / 2, h / 2 - 2.58f * bh + 0.54f * bw * static_cast<float>(i - 1)};
}

eng::Vec2 challengeCoursePos(int i, float w, float h, float bw, float bh)
{
    return {w / 2, h / 2 - 2.58f * bh + 0.36f * bw * static_cast<float>(i - 1)};
}

eng::Vec2 trainingCoursePos(int x, int y, int cols, int rows, float w, float h, float bw, float bh)
{
    // The grid, spaced 1.2 buttons, is centred on the window; row 1 on top.
    return {w / 2 - static_cast<float>(cols - 1) * 0.6f * bw + static_cast<float>(x - 1) * 1.2f * bw,
            h / 2 + static_cast<float>(rows - 1) * 0.6f * bh - static_cast<float>(y - 1) * 1.2f * bh};
}

eng::Vec2 playCountPos(MenuKind kind, float bw, float bh, float lw, float lh)
{
    switch (kind) {
    case MenuKind::Street: return {0.9f * bw - 0.3f * lw, 0.95f * bh - 0.3f * lh};
    case MenuKind::Challenge: return {0.9f * bw - 0.15f * lw, 0.9f * bh - 0.3f * lh};
    case MenuKind::Training: return {0.85f * bw - 0.3f * lw, 0.9f * bh - 0.3f * lh};
    default: return {0.9f * bw - 0.3f * lw, 0.9f * bh - 0.3f * lh};
    }
}

std::vector<int> TrainingCourseList::coursesOnPage(int n) const
{
    std::vector<int> v;
    // The map is ordered by course number, which makes the result ascending without a sort.
    for (const auto& [no, c] : courses)
        if (c.page == n)
            v.push_back(no);
    return v;
}

TrainingCourseList readTrainingCourses(const eng::ValueVector& rows, const std::string& file,
                                       std::vector<std::string>& errors)
{
    TrainingCourseList list;
    int element = 0; // 1-based, as every data-file report counts
    for (const eng::Value& row : rows) {
        ++element;
        if (row.getType() != eng::Value::Type::Map) {
            errors.push_back(fmt("%s: element %d: not a dictionary", file.c_str(), element));
            continue;
        }
        const eng::ValueMap& e = row.asValueMap();
        // Tells whether the element can be used: a missing optional key leaves 0 and still counts
        // as success, a missing required one adds a message and fails.
        auto number = [&](const char* key, bool required, int& out) {
            auto it = e.find(key);
            if (it == e.end()) {
                if (required)
                    errors.push_back(fmt("%s: element %d: key \"%s\" missing", file.c_str(), element, key));
                out = 0;
                return !required;
            }
            out = it->second.asInt();
            return true;
        };
        int no = 0;
        TrainingCourse c;
        // Both keys are read before the test, so an element lacking both gets two messages.
        const bool hasNo = number("No", true, no);
        const bool hasPage = number("Page", true, c.page);
        if (!hasNo || !hasPage)
            continue;
        number("x", false, c.x);
        number("y", false, c.y);
        list.courses[no] = c; // a later element with the same number wins
        // The highest page number, not the number of pages in use: courses on pages 1 and 4 give
        // 4.
        list.pageCount = std::max(list.pageCount, c.page);
    }
    return list;
}

} // namespace CourseMenuTables
