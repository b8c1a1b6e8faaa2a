#pragma once

#include <string_view>

// The rule for every link the game hands to the app shell.
namespace linkcheck {

// An absolute "https://" link with a host of letters, digits, '-' and '.',
// an optional port, and no blank, control, quote or angle bracket anywhere.
bool isOpenableLink(std::string_view url);

} // namespace linkcheck
