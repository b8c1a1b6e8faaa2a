#pragma once

#include "engine/base/Size.hpp"
#include "engine/base/Vec2.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Tables and sums of the word dictionary: the dial, the window of cards
// around the current word and the index rows.
namespace tangodic {

// A move of a dial drag turns the dial only once the finger is more than this
// far from the last turning point.
constexpr float kDialThreshold = 30.f;
constexpr float kDialStepDegrees = 6.f;

// One move of a drag that began on the dial, from `last` to `p` about the
// dial's centre: nullopt while the finger is within the threshold (the move
// is ignored), else +1 (anticlockwise: next word), -1 (clockwise: previous
// word) or 0 (straight through the centre: no step).
std::optional<int> DialStep(eng::Vec2 last, eng::Vec2 p, eng::Vec2 centre);

// Dial rotation after a step (+1 turns it back by 6 degrees), kept in [0, 360).
float TurnDial(float rotation, int step);

// The page after stepping by +1 or -1, wrapping at both ends; 0 for an empty list.
int StepPage(int current, int step, int count);

// The cards around the current page: `show` the four pages cur - 2 .. cur + 1
// (wrapped once into the list), `remove` the cards just outside them
// (cur - 3 and cur + 2 wrapped) unless they are pages of the window or lie
// outside the list, as they do in a list of fewer than three words.
struct Window {
    std::vector<int> show;
    std::vector<int> remove;
};
Window WindowAround(int current, int count);

// Index row of a text's first character: kana rows 1 to 10 (Japanese), pairs
// of lower-case Latin letters 1 to 13 otherwise; 0 for a character in no row.
int IndexRow(std::string_view text, bool kana);
int IndexRowCount(bool kana);

// First page of each row for the sort keys of the pages in order; -1 for a
// row without a word. Entries 0 and 14 to 19 are never set.
using FirstPages = std::array<int, 20>;
FirstPages FirstPageOfRows(const std::vector<std::string>& sortKeys, bool kana);

// The page an index button shows: its row's first page, or the current page
// when the row has no word.
int IndexJump(const FirstPages& first, int row, int current);

// Centre of index button n (from 1) of size `button` in a window of size `win`.
eng::Vec2 IndexButtonPosition(int n, bool kana, eng::Size win, eng::Size button);

} // namespace tangodic
