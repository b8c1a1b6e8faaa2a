#pragma once

#include <functional>
#include <string_view>

namespace eng {

// A record of what the game does that a player or a store would notice:
// scene changes, sounds, stored settings, files written, shell calls. Inert
// (one test of an empty function) until a sink is installed; the desktop
// program installs one for --event-log, tests read it to check behaviour.
class EventTrace {
public:
    using Sink = std::function<void(std::string_view kind, std::string_view detail)>;

    static bool active();
    static void emit(std::string_view kind, std::string_view detail);
    // Replaces the sink; an empty sink turns the trace off.
    static void setSink(Sink sink);
};

} // namespace eng
