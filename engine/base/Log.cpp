/*
 * Sends each log line to the one installed sink or, while that is empty, to stderr in the form
 * "W/tag: message".
 */
#include "engine/base/Log.hpp"

#include <cstdio>

namespace eng {

namespace {
Log::Sink& sink()
{
    static Log::Sink s;
    return s;
}

const char* levelName(LogLevel l)
{
    switch (l) {
    case LogLevel::Debug: return "D";
    case LogLevel::Info: return "I";
    case LogLevel::Warning: return "W";
    case LogLevel::Error: return "E";
    }
    return "?";
}
} // namespace

void Log::write(LogLevel level, std::string_view tag, std::string_view message)
{
    if (sink()) {
        sink()(level, tag, message);
        return;
    }
    // The views need not end in NUL, so each is printed with its length as the precision.
    std::fprintf(stderr, "%s/%.*s: %.*s\n", levelName(level), static_cast<int>(tag.size()), tag.data(),
                 static_cast<int>(message.size()), message.data());
}

Log::Sink Log::setSink(Sink s)
{
    Sink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

} // namespace eng
