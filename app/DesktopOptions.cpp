/*
 * Turns the command line into a DesktopOptions in one pass, stopping at the first problem with a
 * message in error. Each option checks its own value on the spot, using the small parsers at the
 * top. Rules that involve two options wait until the loop is over, because options may come in any
 * order. The run length of a headless run is worked out later from the parsed times.
 */
#include "DesktopOptions.hpp"

#include "PlayerBot.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

// Accepts the text only if all of it is a decimal number: "12a" fails because strtol stops at the
// a, and a number too large for long fails through errno. out is written on success only.
bool parseLong(std::string_view s, long& out)
{
    if (s.empty())
        return false;
    // strtol needs a terminating zero, which a view into the middle of an argument does not have,
    // so the text is copied.
    std::string str(s);
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would make a
    // good number fail.
    errno = 0;
    const long v = std::strtol(str.c_str(), &end, 10);
    if (errno != 0 || end != str.c_str() + str.size())
        return false;
    out = v;
    return true;
}

// Works like parseLong(), and also turns down "inf" and "nan", which strtod reads without
// complaint. The times can then be compared and divided with no special cases.
bool parseDouble(std::string_view s, double& out)
{
    if (s.empty())
        return false;
    std::string str(s);
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(str.c_str(), &end);
    if (errno != 0 || end != str.c_str() + str.size() || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

// "640x1136"
bool parseSize(std::string_view s, int& w, int& h)
{
    // The first x splits the text, so "640x1136" gives 640 and 1136. In "640x" the second half is
    // empty and in "640x11x3" it is "11x3"; parseLong() refuses both.
    const auto x = s.find('x');
    long lw = 0, lh = 0;
    if (x == std::string_view::npos || !parseLong(s.substr(0, x), lw) || !parseLong(s.substr(x + 1), lh))
        return false;
    // Both sides must lie in 1 to 16384, so the casts to int below lose nothing.
    if (lw < 1 || lh < 1 || lw > 16384 || lh > 16384)
        return false;
    w = int(lw);
    h = int(lh);
    return true;
}

// "T:rest" with T a time in seconds, not negative.
bool splitTime(std::string_view s, double& t, std::string_view& rest)
{
    // Only the first colon counts, so the rest may hold more of them. t may already be changed
    // when this returns false; the callers pass a local variable and drop it.
    const auto colon = s.find(':');
    if (colon == std::string_view::npos || !parseDouble(s.substr(0, colon), t) || t < 0.0)
        return false;
    rest = s.substr(colon + 1);
    return true;
}

// "2026-04-01T09:30:00"
bool parseDate(std::string_view s, eng::Clock::LocalTime& t)
{
    // The exact length and the separators are checked before any digits are cut out, so each
    // substr below has a fixed place.
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':')
        return false;
    long y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    if (!parseLong(s.substr(0, 4), y) || !parseLong(s.substr(5, 2), mo) || !parseLong(s.substr(8, 2), d) ||
        !parseLong(s.substr(11, 2), h) || !parseLong(s.substr(14, 2), mi) || !parseLong(s.substr(17, 2), se))
        return false;
    // February has 29 here; whether the year really allows the 29th is settled by leap in the test
    // below.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2024 is a leap year, 2100 is not because it divides by 100, and 2000 is because it divides
    // by 400.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month is tested before it is used as an index; with the tests the other way round, month
    // 13 would read past the end of kDays.
    if (y < 1970 || mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] || (mo == 2 && d == 29 && !leap) || h > 23 ||
        mi > 59 || se > 59)
        return false;
    // Months are handed on counting from 0, so "04" becomes 3, while days keep counting from 1.
    t = {int(y), int(mo - 1), int(d), int(h), int(mi), int(se)};
    return true;
}

} // namespace

// argv[0] is skipped. Given twice, a single-valued option keeps its last value, while taps, shots,
// dumps, backs and settings add up. --help does not end the parsing, so a bad option after it
// still gives an error.
std::optional<DesktopOptions> DesktopOptions::parse(int argc, const char* const* argv, std::string& error)
{
    DesktopOptions o;
    for (int i = 1; i < argc; ++i) {
        // Taken once before value() moves i, so error messages name the option and not its value.
        const std::string_view arg = argv[i];
        // Takes the next argument as the value, whatever it looks like, and moves i past it. In
        // "--lang --headless" the second word is read as a language and refused.
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        // Returns nullopt so that a branch can fill in the message and leave parse() in one
        // statement.
        auto bad = [&](std::string_view v, const char* expected) {
            error = std::string(arg) + " " + std::string(v) + ": expected " + expected;
            return std::nullopt;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frame-size") {
            if (!value(v))
                return std::nullopt;
            if (!parseSize(v, o.frameWidth, o.frameHeight))
                return bad(v, "WIDTHxHEIGHT in pixels, such as 640x1136");
        } else if (arg == "--lang") {
            if (!value(v))
                return std::nullopt;
            // Matched exactly, so "JA" is refused. Without the option the language stays unset and
            // configureEngine() leaves the device's language alone.
            if (v == "ja")
                o.language = eng::LanguageType::Japanese;
            else if (v == "en")
                o.language = eng::LanguageType::English;
            else if (v == "fr")
                o.language = eng::LanguageType::French;
            else if (v == "es")
                o.language = eng::LanguageType::Spanish;
            else
                return bad(v, "one of ja, en, fr, es");
        } else if (arg == "--writable" || arg == "--resources" || arg == "--log-resources") {
            if (!value(v))
                return std::nullopt;
            // In these three fields an empty string means the option was not given, so an empty
            // path would be silently ignored if let through.
            if (v.empty())
                return bad(v, "a path");
            (arg == "--writable" ? o.writableDir : arg == "--resources" ? o.resourcesDir : o.logResources) = v;
        } else if (arg == "--stage") {
            if (!value(v))
                return std::nullopt;
            // An empty stage means the game itself, so it cannot be asked for by name here.
            if (v != "fighters" && v != "demo")
                return bad(v, "fighters or demo");
            o.stage = v;
        } else if (arg == "--frames") {
            if (!value(v))
                return std::nullopt;
            long n = 0;
            if (!parseLong(v, n) || n < 1)
                return bad(v, "a whole number of frames, at least 1");
            o.frames = n;
        } else if (arg == "--tap") {
            if (!value(v))
                return std::nullopt;
            double t = 0.0, x = 0.0, y = 0.0;
            std::string_view rest;
            // A function and not a value, because rest is filled by splitTime() inside the
            // condition below. For "1.5:320,568" rest is "320,568" and the comma is at 3.
            const auto comma = [&] { return rest.find(','); };
            if (!splitTime(v, t, rest) || comma() == std::string_view::npos ||
                !parseDouble(rest.substr(0, comma()), x) || !parseDouble(rest.substr(comma() + 1), y))
                return bad(v, "T:X,Y (seconds, then a design-space point), such as 1.5:320,568");
            o.taps.push_back({t, eng::Vec2(float(x), float(y))});
        } else if (arg == "--screenshot-at") {
            if (!value(v))
                return std::nullopt;
            double t = 0.0;
            std::string_view rest;
            // At least 5 characters means a name in front of ".png", and it keeps size() - 4 from
            // wrapping round. The ending is case-sensitive.
            if (!splitTime(v, t, rest) || rest.size() < 5 || rest.substr(rest.size() - 4) != ".png")
                return bad(v, "T:FILE.png (seconds, then a PNG file name)");
            o.shots.push_back({t, std::string(rest)});
        } else if (arg == "--start") {
            if (!value(v))
                return std::nullopt;
            // Only an empty route is refused; whether the route exists is not checked at this
            // point.
            if (v.empty())
                return bad(v, "a route, such as title or battle:1:3");
            o.start = v;
        } else if (arg == "--result-play") {
            if (!value(v))
                return std::nullopt;
            // Kept as typed, with no check of its parts; an empty value counts as not given.
            o.resultPlay = v;
        } else if (arg == "--seed") {
            if (!value(v))
                return std::nullopt;
            long n = 0;
            // The range is checked while the number is still a long; 4294967296 is refused rather
            // than cut down to 0.
            if (!parseLong(v, n) || n < 0 || n > 0xFFFFFFFFL)
                return bad(v, "a whole number from 0 to 4294967295");
            o.seed = std::uint32_t(n);
        } else if (arg == "--date") {
            if (!value(v))
                return std::nullopt;
            eng::Clock::LocalTime t;
            if (!parseDate(v, t))
                return bad(v, "a date and time YYYY-MM-DDTHH:MM:SS, such as 2026-04-01T09:30:00");
            o.date = t;
        } else if (arg == "--set") {
            if (!value(v))
                return std::nullopt;
            const auto eq = v.find('=');
            // The first equals sign splits, so "a=b=c" sets a to "b=c" and "a=" sets it to empty
            // text. A missing key is refused.
            if (eq == std::string_view::npos || eq == 0)
                return bad(v, "KEY=VALUE");
            o.settings.emplace_back(std::string(v.substr(0, eq)), std::string(v.substr(eq + 1)));
        } else if (arg == "--dump-tree-at") {
            if (!value(v))
                return std::nullopt;
            double t = 0.0;
            std::string_view rest;
            // One character more than for ".png": a name of at least one letter plus the 5 of
            // ".json".
            if (!splitTime(v, t, rest) || rest.size() < 6 || rest.substr(rest.size() - 5) != ".json")
                return bad(v, "T:FILE.json (seconds, then a JSON file name)");
            o.dumps.push_back({t, std::string(rest)});
        } else if (arg == "--back-at") {
            if (!value(v))
                return std::nullopt;
            double t = 0.0;
            if (!parseDouble(v, t) || t < 0.0)
                return bad(v, "a time in seconds");
            o.backs.push_back(t);
        } else if (arg == "--event-log") {
            if (!value(v))
                return std::nullopt;
            if (v.empty())
                return bad(v, "a path");
            o.eventLog = v;
        } else if (arg == "--bot") {
            if (!value(v))
                return std::nullopt;
            // Called here for its verdict, so a bad bot is reported before the game starts. It is
            // given error directly, so bad() is not needed; the text itself is what is stored.
            if (!PlayerBot::parse(v, error))
                return std::nullopt;
            o.bot = v;
        } else if (arg == "--bot-delay") {
            if (!value(v))
                return std::nullopt;
            if (!parseDouble(v, o.botDelay) || o.botDelay < 0.0)
                return bad(v, "a time in seconds");
        } else {
            error = "unknown option " + std::string(arg) + " (see --help)";
            return std::nullopt;
        }
    }
    // Only runHeadless() walks the lists of shots and dumps; in a window they would be ignored
    // without a word.
    if (!o.shots.empty() && !o.headless) {
        error = "--screenshot-at needs --headless";
        return std::nullopt;
    }
    if (!o.dumps.empty() && !o.headless) {
        error = "--dump-tree-at needs --headless";
        return std::nullopt;
    }
    // Each of them decides what opens first, so only one can be obeyed.
    if (!o.stage.empty() && !o.start.empty()) {
        error = "--stage and --start exclude each other";
        return std::nullopt;
    }
    if (o.frames) {
        // 60 frames end at 1.0 s, so a screenshot at 1.0 is accepted and one at 1.01 is refused.
        // The small margin forgives rounding in the product.
        const double end = double(*o.frames) * kFrameTime;
        auto late = [&](double t) { return t > end + 1e-9; };
        for (const Shot& s : o.shots)
            if (late(s.time)) {
                error = "--screenshot-at " + std::to_string(s.time) + ":" + s.file + " lies after the last frame (" +
                        std::to_string(*o.frames) + " frames end at " + std::to_string(end) + " s)";
                return std::nullopt;
            }
        for (const Shot& s : o.dumps)
            if (late(s.time)) {
                error = "--dump-tree-at " + std::to_string(s.time) + ":" + s.file + " lies after the last frame";
                return std::nullopt;
            }
        for (const Tap& t : o.taps)
            if (late(t.time)) {
                error = "--tap at " + std::to_string(t.time) + " s lies after the last frame (" +
                        std::to_string(*o.frames) + " frames end at " + std::to_string(end) + " s)";
                return std::nullopt;
            }
    }
    return o;
}

long DesktopOptions::headlessFrames() const
{
    // A given --frames is final, even when it is longer than the script needs.
    if (frames)
        return *frames;
    double last = 0.0;
    for (const Tap& t : taps)
        last = std::max(last, t.time);
    for (const Shot& s : shots)
        last = std::max(last, s.time);
    for (const Shot& s : dumps)
        last = std::max(last, s.time);
    for (double t : backs)
        last = std::max(last, t);
    // The extra frame is there because input is delivered at the start of the step after its time.
    // A tap at 1.0 s needs 60 frames to reach that time and a 61st to act on it. Taking off 1e-6
    // stops a quotient a hair above 60 from rounding up to 61, and an empty script gives 1.
    return std::max(1L, long(std::ceil(last / kFrameTime - 1e-6)) + 1);
}

const char* DesktopOptions::usage()
{
    // Written by hand, so a new option or a changed default in the header has to be entered here
    // as well.
    return "usage: dorv_runel [options]\n"
           "  --frame-size WxH        window size in pixels (default 640x1136)\n"
           "  --lang ja|en|fr|es      device language\n"
           "  --writable DIR          folder for settings and logs\n"
           "  --resources DIR         resource root searched first\n"
           "  --headless              no window: draw off-screen\n"
           "  --frames N              run N frames of 1/60 s, then quit\n"
           "  --tap T:X,Y             tap the design-space point (X, Y) at T seconds (repeatable)\n"
           "  --screenshot-at T:F.png write the frame at T seconds as PNG (headless; repeatable)\n"
           "  --log-resources FILE    write each resource name asked for, with found or missing\n"
           "  --stage fighters|demo   instead of the game: the fighters and battle props on a\n"
           "                          plain stage, or the engine demo\n"
           "test options:\n"
           "  --start ROUTE[:MODE[:COURSE]]  open a screen directly: title, menu:MODE,\n"
           "                          goal|explain|battle|result|list:MODE:COURSE, dictionary,\n"
           "                          apps, slides, stickers, privacy (default title)\n"
           "  --result-play HYOKA:HITS:MISSES:CLRTIME[:RANK[:DUE-PUNCHED,...]]  with --start\n"
           "                          result: what the battle hands the result screen\n"
           "  --seed N                seed every random source of the game\n"
           "  --date YYYY-MM-DDTHH:MM:SS  the wall clock starts there\n"
           "  --set KEY=VALUE         write a stored setting before the start (repeatable)\n"
           "  --back-at T             press the back key at T seconds (repeatable)\n"
           "  --dump-tree-at T:F.json write the running scene's node tree at T seconds (headless;\n"
           "                          repeatable)\n"
           "  --event-log FILE        write one line per scene change, sound, setting, file,\n"
           "                          shell and analytics call\n"
           "  --bot right|wrong|idle|random:P  a player that taps a glove whenever the gloves\n"
           "                          accept a punch: the right one, a wrong one, none, or the\n"
           "                          right one with probability P (seeded by --seed)\n"
           "  --bot-delay S           seconds the bot waits before each tap (default 0.5)\n";
}
