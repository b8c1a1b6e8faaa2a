#pragma once

namespace eng {

// Where the lines of a label sit inside its box.
enum class TextHAlignment { Left, Center, Right };

} // namespace eng
