/*
 * Does the arithmetic of the dictionary screen without touching any node. A drag becomes a step
 * through DialStep(), which TurnDial() and StepPage() apply to the angle and the page, and
 * WindowAround() tells which cards that page needs. For the index, FirstPageOfRows() builds the
 * table once from the sort keys and IndexJump() reads it.
 */
#include "screens/TangoDicPaging.hpp"

#include "core/TextUtil.hpp"

#include <algorithm>

namespace tangodic {

std::optional<int> DialStep(eng::Vec2 last, eng::Vec2 p, eng::Vec2 centre)
{
    if (p.distance(last) <= kDialThreshold)
        return std::nullopt;
    // The cross product of the two arms from the centre gives the turning sense, with y pointing
    // up. From (50, 0) to (40, 40) about (0, 0) it is 50 * 40 - 0 * 40 = 2000, so anticlockwise.
    const float s = (last.x - centre.x) * (p.y - centre.y) - (last.y - centre.y) * (p.x - centre.x);
    if (s > 0.f)
        return 1;
    if (s < 0.f)
        return -1;
    return 0;
}

float TurnDial(float rotation, int step)
{
    if (step > 0) {
        // One correction is enough because the angle comes in within [0, 360): 3 becomes -3, then
        // 357.
        float r = rotation - kDialStepDegrees;
        if (r < 0.f)
            r += 360.f;
        return r;
    }
    if (step < 0) {
        float r = rotation + kDialStepDegrees;
        if (r >= 360.f)
            r -= 360.f;
        return r;
    }
    return rotation;
}

int StepPage(int current, int step, int count)
{
    if (count <= 0)
        return 0;
    if (step > 0)
        return current + 1 >= count ? 0 : current + 1;
    if (step < 0)
        return current - 1 < 0 ? count - 1 : current - 1;
    return current;
}

namespace {

int wrapOnce(int j, int count)
{
    // Shifts by one list length at most, so in a very short list the result can still lie outside:
    // -2 with one page gives -1.
    if (j < 0)
        return j + count;
    if (j >= count)
        return j - count;
    return j;
}

} // namespace

Window WindowAround(int current, int count)
{
    Window w;
    for (int j = current - 2; j <= current + 1; ++j)
        w.show.push_back(wrapOnce(j, count));
    for (int j : {current - 3, current + 2}) {
        // With 10 pages and page 0 current, 8, 9, 0, 1 are shown and 7 and 2 removed. With 5 pages
        // both outer slots wrap to page 2, which is listed once.
        const int p = wrapOnce(j, count);
        // In a short list the slots beside the window wrap onto its own pages.
        if (p < 0 || p >= count || std::find(w.show.begin(), w.show.end(), p) != w.show.end() ||
            std::find(w.remove.begin(), w.remove.end(), p) != w.remove.end())
            continue;
        w.remove.push_back(p);
    }
    return w;
}

namespace {

struct Row {
    int n;
    std::vector<std::string_view> chars;
};

const std::vector<Row>& kanaRows()
{
    // Small kana share the row of their full-size form. The views point at string literals, so
    // they stay valid for the whole run.
    static const std::vector<Row> rows = {
        {1, {"ア", "イ", "ウ", "エ", "オ"}},       {2, {"カ", "キ", "ク", "ケ", "コ"}},
        {3, {"サ", "シ", "ス", "セ", "ソ"}},       {4, {"タ", "チ", "ツ", "ッ", "テ", "ト"}},
        {5, {"ナ", "ニ", "ヌ", "ネ", "ノ"}},       {6, {"ハ", "ヒ", "フ", "ヘ", "ホ"}},
        {7, {"マ", "ミ", "ム", "メ", "モ"}},       {8, {"ヤ", "ャ", "ユ", "ュ", "ヨ", "ョ"}},
        {9, {"ラ", "リ", "ル", "レ", "ロ"}},       {10, {"ワ", "ヲ", "ン"}},
    };
    return rows;
}

} // namespace

int IndexRow(std::string_view text, bool kana)
{
    const std::string first = GetMoji(std::string(text).c_str(), 1);
    if (first.empty())
        return 0;
    if (kana) {
        for (const Row& r : kanaRows())
            if (std::find(r.chars.begin(), r.chars.end(), first) != r.chars.end())
                return r.n;
        return 0;
    }
    if (first.size() != 1 || first[0] < 'a' || first[0] > 'z')
        return 0;
    // Two letters share a row: a and b give 1, c gives 2, z gives 25 / 2 + 1 = 13.
    return (first[0] - 'a') / 2 + 1;
}

int IndexRowCount(bool kana) { return kana ? 10 : 13; }

FirstPages FirstPageOfRows(const std::vector<std::string>& sortKeys, bool kana)
{
    FirstPages first;
    first.fill(-1);
    std::string prev;
    for (std::size_t i = 0; i < sortKeys.size(); ++i) {
        const std::string ch = GetMoji(sortKeys[i].c_str(), 1);
        if (ch == prev)
            continue;
        const int n = IndexRow(ch, kana);
        // Only the first hit is kept. For apple, bat, cat, row 1 stays at page 0 although b also
        // maps to it, and row 2 gets page 2.
        if (n > 0 && n < int(first.size()) && first[std::size_t(n)] == -1)
            first[std::size_t(n)] = int(i);
        prev = ch;
    }
    return first;
}

int IndexJump(const FirstPages& first, int row, int current)
{
    if (row <= 0 || row >= int(first.size()))
        return 0;
    const int page = first[std::size_t(row)];
    return page >= 0 ? page : current;
}

eng::Vec2 IndexButtonPosition(int n, bool kana, eng::Size win, eng::Size button)
{
    const float w = button.width;
    const float h = button.height;
    const int perRow = kana ? 5 : 7;
    // Buttons past the first line restart at the left, 1.1 heights lower. Both pitches centre a
    // full line: five kana buttons span -3w to +3w, seven Latin ones -3.75w to +3.75w.
    const int k = n <= perRow ? n : n - perRow;
    const float x = kana ? win.width / 2.f - 3.f * w + 1.5f * w * float(k - 1)
                         : win.width / 2.f - 3.75f * w + 1.25f * w * float(k - 1);
    float y = win.height / 2.f + 0.1f * h;
    if (n > perRow)
        y -= 1.1f * h;
    return {x, y};
}

} // namespace tangodic
