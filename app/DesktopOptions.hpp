#pragma once

#include "engine/base/Vec2.hpp"
#include "engine/platform/Device.hpp"

#include <optional>
#include <string>
#include <vector>

// What the desktop program was asked to do on its command line.
struct DesktopOptions {
    struct Tap {
        double time = 0.0; // seconds since start
        eng::Vec2 point;   // design space
    };
    struct Shot {
        double time = 0.0;
        std::string file;
    };

    int frameWidth = 640;
    int frameHeight = 1136;
    std::optional<eng::LanguageType> language;
    std::string writableDir;
    std::string resourcesDir;
    bool headless = false;
    // Frames to run (1/60 s each); unset: until the window closes, or headless
    // until the last tap or screenshot.
    std::optional<long> frames;
    std::vector<Tap> taps;
    std::vector<Shot> shots;
    std::string logResources;
    // What the program shows: "fighters" (the fighters and battle props, the
    // default until the title screen exists) or "demo" (the engine demo).
    std::string stage;
    bool help = false;

    static constexpr double kFrameTime = 1.0 / 60.0;

    // Parses argv; on a bad command line returns nullopt and puts one line saying
    // what is wrong in `error`.
    static std::optional<DesktopOptions> parse(int argc, const char* const* argv, std::string& error);
    static const char* usage();

    // Frames a headless run steps: --frames, else enough to reach the last tap or shot.
    long headlessFrames() const;
};
