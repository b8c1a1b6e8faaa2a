/*
 * Turns the text of --start into a route, mode and course. The text is split at colons, then
 * checked in a fixed order: route name, number of parts, mode, course. The first failure fills the
 * error and returns nullopt, so later checks can rely on earlier ones.
 */
#include "StartRoute.hpp"

#include "core/GameManager.hpp"
#include "core/PlayModes.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>
#include <vector>

namespace {

// The play modes a route accepts, in the order of their values.
template <class Pred>
std::vector<int> modesWhere(Pred keep)
{
    std::vector<int> modes;
    for (const PlayModes::Mode& m : PlayModes::all())
        if (keep(m))
            modes.push_back(m.mode);
    return modes;
}

bool contains(std::span<const int> a, int v)
{
    return std::find(a.begin(), a.end(), v) != a.end();
}

// Modes 1, 2 and 5 become "1, 2, 5"; an empty list gives an empty string.
std::string listOf(std::span<const int> a)
{
    std::string s;
    for (int v : a)
        s += (s.empty() ? "" : ", ") + std::to_string(v);
    return s;
}

// "battle:1:3" gives three parts and "menu:" gives two, the second empty. Empty text still gives
// one empty part, so the result is never empty. The parts point into the caller's text and must
// not outlive it.
std::vector<std::string_view> split(std::string_view s)
{
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (;;) {
        const auto colon = s.find(':', from);
        parts.push_back(s.substr(from, colon == std::string_view::npos ? std::string_view::npos : colon - from));
        if (colon == std::string_view::npos)
            return parts;
        from = colon + 1;
    }
}

// The whole text must be a number: "3x" stops early and fails, as do empty text and a value too
// large for int. On failure out may already have been written, so callers must not use it then.
bool toInt(std::string_view s, int& out)
{
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

constexpr const char* kRoutes =
    "title, menu:MODE, goal:MODE:COURSE, explain:MODE:COURSE, battle:MODE:COURSE, result:MODE:COURSE, "
    "list:MODE:COURSE, dictionary, apps, slides, stickers, privacy";

} // namespace

// Training is the one mode whose count comes from the caller; the others come from the mode table.
int StartRoute::courseCount(int mode, int trainingCourses)
{
    return mode == Mode_Training ? trainingCourses : PlayModes::courseCount(mode);
}

std::optional<StartRoute> StartRoute::parse(std::string_view text, int trainingCourses, std::string& error)
{
    const std::vector<std::string_view> parts = split(text);
    const std::optional<Route> route = Routes::fromName(parts[0]);
    if (!route) {
        error = "--start " + std::string(text) + ": unknown route; expected one of " + kRoutes;
        return std::nullopt;
    }
    StartRoute start;
    start.route = *route;
    // Counts the route name too: 1 for a name alone, 2 with a mode, 3 with a mode and a course.
    std::size_t wanted = 1;
    switch (*route) {
    case Route::Menu: wanted = 2; break;
    case Route::Goal:
    case Route::Explain:
    case Route::Battle:
    case Route::Result:
    case Route::List: wanted = 3; break;
    default: break;
    }
    const std::string name = Routes::name(*route);
    if (parts.size() != wanted) {
        error = "--start " + std::string(text) + ": " + name +
                (wanted == 1 ? " takes no mode or course" : wanted == 2 ? " takes :MODE" : " takes :MODE:COURSE");
        return std::nullopt;
    }
    // The dictionary takes no mode in the text, so its own is set here, before the early return.
    if (*route == Route::Dictionary)
        start.mode = Mode_Dic;
    if (wanted == 1)
        return start;

    // The goal screen opens challenge-family battles, the explanation the others.
    std::vector<int> allowed = modesWhere([](const PlayModes::Mode&) { return true; });
    if (*route == Route::Goal)
        allowed = modesWhere([](const PlayModes::Mode& m) { return m.menu == PlayModes::Menu::Challenge; });
    else if (*route == Route::Explain)
        allowed = modesWhere([](const PlayModes::Mode& m) { return m.menu != PlayModes::Menu::Challenge; });
    // toInt runs first, so the list is searched only with a mode that was fully read.
    if (!toInt(parts[1], start.mode) || !contains(allowed, start.mode)) {
        error = "--start " + std::string(text) + ": mode " + std::string(parts[1]) + " is not one of " +
                listOf(allowed) + " for " + name;
        return std::nullopt;
    }
    if (wanted == 2)
        return start;
    // Needs the checked mode, as the range depends on it. With 5 courses, 1 to 5 pass and 0 and 6
    // are refused.
    const int courses = courseCount(start.mode, trainingCourses);
    if (!toInt(parts[2], start.course) || start.course < 1 || start.course > courses) {
        error = "--start " + std::string(text) + ": course " + std::string(parts[2]) + " of mode " +
                std::to_string(start.mode) + " must be from 1 to " + std::to_string(courses);
        return std::nullopt;
    }
    return start;
}
