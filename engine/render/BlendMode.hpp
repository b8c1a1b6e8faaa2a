#pragma once

namespace eng {

// How a picture's pixels meet what lies beneath them.
enum class BlendMode {
    // Laid over with straight alpha: rgb = s a + d (1 - a).
    Normal,
    // Light added: rgb = d + s a, saturating; what lies beneath keeps its alpha.
    // A black or see-through pixel leaves the output as it was.
    Additive,
};

} // namespace eng
