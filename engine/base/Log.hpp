#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

// One log for the engine and the game. By default lines go to stderr; tests
// install a sink to read what was logged.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view tag, std::string_view message)>;

    static void write(LogLevel level, std::string_view tag, std::string_view message);
    static void debug(std::string_view tag, std::string_view message) { write(LogLevel::Debug, tag, message); }
    static void info(std::string_view tag, std::string_view message) { write(LogLevel::Info, tag, message); }
    static void warning(std::string_view tag, std::string_view message) { write(LogLevel::Warning, tag, message); }
    static void error(std::string_view tag, std::string_view message) { write(LogLevel::Error, tag, message); }

    // Replaces the sink; returns the previous one. An empty sink restores stderr.
    static Sink setSink(Sink sink);
};

} // namespace eng
