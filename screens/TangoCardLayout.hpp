#pragma once

#include "engine/base/Vec2.hpp"

// Where a word card puts its letters: one row across the middle, spread over
// the word's characters, smaller type for long words.
namespace tangocard {

// Scale of every letter label for k letters (blanks not counted).
float LetterScale(int letterCount);

// Centre of letter i (from 0) on a card of width w and height h whose word has
// `charCount` characters: the row divides the width into charCount + 1 steps.
eng::Vec2 LetterPosition(float w, float h, int charCount, int i);

// The bounce of a tapped letter laid out at `scale`: it jumps to `start`,
// squashes wide, then tall, and settles back at `scale`.
struct Bounce {
    float start;
    float wideX, wideY;
    float tallX, tallY;
    float end;
};
Bounce LetterBounce(float scale);

} // namespace tangocard
