#include "screens/TangoCardLayout.hpp"

namespace tangocard {

float LetterScale(int letterCount)
{
    if (letterCount >= 12)
        return 0.5f;
    if (letterCount >= 10)
        return 0.6f;
    if (letterCount >= 7)
        return 0.8f;
    return 1.0f;
}

eng::Vec2 LetterPosition(float w, float h, int charCount, int i)
{
    return {w / float(charCount + 1) * float(i + 1), h / 2.f};
}

Bounce LetterBounce(float s)
{
    // Relative to the layout scale, so a long word's letter comes back to the
    // size of its neighbours.
    return {1.5f * s, 1.6f * s, 1.4f * s, 1.4f * s, 1.6f * s, s};
}

} // namespace tangocard
