#pragma once

#include <string>

// Loads sprite sheets on demand for the robot and its cat.
class SheetLoader {
public:
    // Adds `sheet` to the frame cache when `frame` is not cached yet. A sheet
    // that failed to load is not tried again (the cache has logged why), so
    // a missing sheet is reported once and its frames show nothing.
    static void ensureFrame(const std::string& sheet, const std::string& frame);
};
