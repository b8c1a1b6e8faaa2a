#pragma once

#include "engine/base/Vec2.hpp"
#include "engine/platform/Clock.hpp"
#include "engine/platform/Device.hpp"

#include <cstdint>

#include <optional>
#include <span>
#include <string>
#include <string_view>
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
    // A stage instead of the game: "fighters" (the fighters and battle props)
    // or "demo" (the engine demo); empty: the game.
    std::string stage;
    bool help = false;

    // --- test options: inert unless given ---------------------------------
    // The route the game opens on, "ROUTE[:MODE[:COURSE]]"; empty: the title.
    std::string start;
    std::optional<std::uint32_t> seed;
    // The wall clock starts here; headless it advances with the stepped time.
    std::optional<eng::Clock::LocalTime> date;
    // Stored settings written before the game starts, in order.
    std::vector<std::pair<std::string, std::string>> settings;
    std::vector<Shot> dumps;     // --dump-tree-at: node tree as JSON
    std::vector<double> backs;   // --back-at: the back key
    std::string eventLog;
    // --bot: a scripted player (right, wrong, idle or random:P); empty: none.
    std::string bot;
    double botDelay = 0.5; // --bot-delay: seconds before each of its taps
    // What the battle hands the result screen (ResultPlay); empty: nothing.
    std::string resultPlay;

    static constexpr double kFrameTime = 1.0 / 60.0;

    // Parses argv; on a bad command line returns nullopt and puts one line saying
    // what is wrong in `error`.
    static std::optional<DesktopOptions> parse(int argc, const char* const* argv, std::string& error);
    static const std::string& usage();

    // One command-line option: how it is written, read and described. The
    // table of them parses the command line and prints the usage.
    struct Option {
        const char* name; // "--frame-size"
        const char* form; // how its value is written, "WxH"; nullptr for a flag
        // Reads the value (empty for a flag); false for a bad one.
        bool (*read)(DesktopOptions& o, std::string_view value, std::string& error);
        // The reason given for a bad value, after "expected"; unused when `read` words the error itself.
        const char* expected;
        const char* help; // the usage's lines, separated by '\n'
        bool testing;     // a testing option: changes no game rule
    };
    static std::span<const Option> table();

    // Frames a headless run steps: --frames, else enough to reach the last
    // scripted tap, back key, screenshot or tree dump.
    long headlessFrames() const;
};
