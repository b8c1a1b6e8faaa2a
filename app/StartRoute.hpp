#pragma once

#include "core/Routes.hpp"

#include <optional>
#include <string>
#include <string_view>

// The screen a run opens on (--start ROUTE[:MODE[:COURSE]]) and the game state
// its opener would have set.
struct StartRoute {
    Route route = Route::Title;
    int mode = 0;   // GameManager::PlayMode to set; 0: leave as stored
    int course = 0; // GameManager::CrsNum to set; 0: leave

    // Reads "battle:1:3". `trainingCourses` is the number of training courses.
    // On a bad route, mode or course: nullopt and one line naming the valid
    // choices in `error`.
    static std::optional<StartRoute> parse(std::string_view text, int trainingCourses, std::string& error);

    // Courses of a play mode's menu (0 for no such mode).
    static int courseCount(int mode, int trainingCourses);
};
