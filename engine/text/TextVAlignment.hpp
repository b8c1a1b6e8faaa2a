#pragma once

namespace eng {

// Where the text block sits vertically inside its box. A label's box is as
// high as its text, so this only matters once a box is taller than the text.
enum class TextVAlignment { Top, Center, Bottom };

} // namespace eng
