/*
 * Passes events to one shared sink and drops them while none is set.
 */
#include "engine/base/EventTrace.hpp"

namespace eng {

namespace {
EventTrace::Sink& sink()
{
    static EventTrace::Sink s;
    return s;
}
} // namespace

bool EventTrace::active() { return static_cast<bool>(sink()); }

void EventTrace::emit(std::string_view kind, std::string_view detail)
{
    // Calling an empty std::function would throw.
    if (sink())
        sink()(kind, detail);
}

void EventTrace::setSink(Sink s) { sink() = std::move(s); }

} // namespace eng
