#pragma once

// Whole matches played by the desktop program's scripted player (--bot),
// headless from the battle route to the result route, and what they left:
// the settings file and the month's training log read back as property
// lists, and the event log.

#include "engine/data/PlistReader.hpp"
#include "engine/data/Value.hpp"
#include "tests/support/ProgramRun.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bottest {

// 4 March 2026 (month 02 in the game's stamps and log names).
inline constexpr const char* kDate = "2026-03-04T09:05:07";
inline constexpr const char* kStamp = "2026_02_04_09_05_07";
inline constexpr const char* kLogFile = "TrainingLog2026_02.plist";
inline constexpr const char* kLogDay = "Log02_04";

class BotRun : public ProgramRun {
protected:
    // Runs a battle with the bot; 30-second rounds.
    int runBot(int mode, int course, const std::string& player, long frames, std::uint32_t seed = 5,
               const std::string& extra = "")
    {
        return run("--headless --start battle:" + std::to_string(mode) + ":" + std::to_string(course) +
                   " --bot " + player + " --seed " + std::to_string(seed) + " --date " + kDate +
                   " --set RoundTimeStatus=3 --event-log events.txt --frames " + std::to_string(frames) + " " +
                   extra);
    }

    // A file the program wrote in its writable folder, parsed as a property
    // list; nullopt when missing or unreadable.
    std::optional<eng::Value> plist(const std::string& name) const
    {
        const std::string bytes = read("writable/" + name);
        if (bytes.empty())
            return std::nullopt;
        std::string error;
        auto v = eng::PlistReader::parse(bytes, &error);
        EXPECT_TRUE(v) << name << ": " << error;
        return v;
    }
    eng::ValueMap settings() const
    {
        auto v = plist("settings.plist");
        return v ? v->asValueMap() : eng::ValueMap();
    }

    static bool has(const eng::ValueMap& m, const std::string& key) { return m.count(key) != 0; }
    static const eng::Value& at(const eng::ValueMap& m, const std::string& key)
    {
        static const eng::Value none;
        auto it = m.find(key);
        return it == m.end() ? none : it->second;
    }

    // The seconds of an event line ("12.300 route result" -> 12.3).
    static double when(const std::string& line) { return std::stod(line.substr(0, line.find(' '))); }
    // Event lines of `kind` whose detail ends with `file` (sounds: "play 12 gong1.mp3").
    std::vector<std::string> sounds(const std::string& file) const
    {
        std::vector<std::string> out;
        for (const std::string& l : events("events.txt", "play"))
            if (l.size() >= file.size() && l.compare(l.size() - file.size(), file.size(), file) == 0 &&
                l[l.size() - file.size() - 1] == ' ')
                out.push_back(l);
        return out;
    }
    // Sanitizer or crash reports on the program's stderr.
    bool cleanExit() const
    {
        const std::string e = err();
        return e.find("AddressSanitizer") == std::string::npos && e.find("runtime error:") == std::string::npos &&
               e.find("LeakSanitizer") == std::string::npos;
    }
    // The music that started last before the first route was stopped by then
    // (by id or all at once); what the next screen plays is its own.
    bool musicStopped() const
    {
        std::string id;
        bool stopped = true;
        for (const std::string& l : lines("events.txt")) {
            if (l.find(" route ") != std::string::npos)
                break;
            std::vector<std::string> w;
            for (std::size_t p = 0, q; p < l.size(); p = q + 1) {
                q = l.find(' ', p);
                if (q == std::string::npos)
                    q = l.size();
                w.push_back(l.substr(p, q - p));
            }
            if (w.size() >= 3 && w[1] == "loop") {
                id = w[2];
                stopped = false;
            } else if ((w.size() >= 3 && w[1] == "stop" && w[2] == id) || (w.size() >= 2 && w[1] == "stopall")) {
                stopped = true;
            }
        }
        return stopped;
    }
};

} // namespace bottest
