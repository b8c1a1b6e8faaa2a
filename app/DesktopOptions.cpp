/*
 * Turns the command line into a DesktopOptions value and prints the matching help, both from the
 * one table kOptions. parse() looks up each argument in the table and lets the row's read function
 * check the value and store it; rules that span several options are checked after the loop, so the
 * order of the arguments does not matter to them. The first error ends parsing, and the
 * half-filled options are dropped with it. headlessFrames() and usage() work from the finished
 * options and from the table.
 */
#include "DesktopOptions.hpp"

#include "PlayerBot.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

// Reads a whole decimal number and leaves out untouched on failure. The text is copied because
// strtol needs a terminating zero, which a string_view does not promise. Comparing end with the
// end of the copy refuses trailing text such as "12x", and errno, cleared beforehand, reports
// overflow.
bool parseLong(std::string_view s, long& out)
{
    if (s.empty())
        return false;
    std::string str(s);
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(str.c_str(), &end, 10);
    if (errno != 0 || end != str.c_str() + str.size())
        return false;
    out = v;
    return true;
}

// Works like parseLong, but must also refuse "inf" and "nan", which strtod accepts as complete
// numbers.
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
    // Splits at the first x: "640x1136" gives "640" and "1136". A second x stays in the height
    // part and makes parseLong fail. w and h are written only once both sides have passed, so a
    // bad value never leaves one of them changed.
    const auto x = s.find('x');
    long lw = 0, lh = 0;
    if (x == std::string_view::npos || !parseLong(s.substr(0, x), lw) || !parseLong(s.substr(x + 1), lh))
        return false;
    if (lw < 1 || lh < 1 || lw > 16384 || lh > 16384)
        return false;
    w = int(lw);
    h = int(lh);
    return true;
}

// "T:rest" with T a time in seconds, not negative.
bool splitTime(std::string_view s, double& t, std::string_view& rest)
{
    // Only the first colon divides, so the rest may hold more: "1.5:a:b.png" gives 1.5 and
    // "a:b.png". The rest may also be empty, which callers have to refuse themselves. t can
    // already be written when the result is false.
    const auto colon = s.find(':');
    if (colon == std::string_view::npos || !parseDouble(s.substr(0, colon), t) || t < 0.0)
        return false;
    rest = s.substr(colon + 1);
    return true;
}

// "2026-04-01T09:30:00"
bool parseDate(std::string_view s, eng::Clock::LocalTime& t)
{
    // The length and the separators are checked first, so the fixed substr positions below are
    // always inside the text.
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':')
        return false;
    long y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    if (!parseLong(s.substr(0, 4), y) || !parseLong(s.substr(5, 2), mo) || !parseLong(s.substr(8, 2), d) ||
        !parseLong(s.substr(11, 2), h) || !parseLong(s.substr(14, 2), mi) || !parseLong(s.substr(17, 2), se))
        return false;
    // February has 29 days here, and the leap test refuses the 29th in other years: 2028-02-29
    // passes, 2026-02-29 does not. The month must be checked before the table is used, since mo -
    // 1 is its index.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (y < 1970 || mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] || (mo == 2 && d == 29 && !leap) || h > 23 ||
        mi > 59 || se > 59)
        return false;
    // LocalTime takes its month counted from 0, so April, written 04, is stored as 3.
    t = {int(y), int(mo - 1), int(d), int(h), int(mi), int(se)};
    return true;
}

// "T:FILE.ext" with a file name ending in ext.
bool readTimedFile(std::string_view v, std::string_view ext, std::vector<DesktopOptions::Shot>& out)
{
    double t = 0.0;
    std::string_view rest;
    // The length test comes before the subtraction, which would otherwise wrap around for a short
    // name. It also demands something before the extension: "2:.png" is refused, "2:a.png"
    // accepted. The comparison is case-sensitive.
    if (!splitTime(v, t, rest) || rest.size() <= ext.size() || rest.substr(rest.size() - ext.size()) != ext)
        return false;
    out.push_back({t, std::string(rest)});
    return true;
}

bool readPath(std::string_view v, std::string& out)
{
    // The value is stored even when it is empty; the false result makes parse() drop the options
    // anyway.
    out = v;
    return !v.empty();
}

bool readTime(std::string_view v, double& out) { return parseDouble(v, out) && out >= 0.0; }

using O = DesktopOptions;
using Option = DesktopOptions::Option;

// Rows appear in the usage in this order, and those marked as testing must stay together at the
// end, because usage() prints their heading wherever the mark turns on. The read functions capture
// nothing, so that they convert to plain function pointers. Flags assign true and return that same
// value as their success.
const Option kOptions[] = {
    {"--help", nullptr, [](O& o, std::string_view, std::string&) { return o.help = true; }, "",
     "print this help", false},
    {"--frame-size", "WxH", [](O& o, std::string_view v, std::string&) { return parseSize(v, o.frameWidth, o.frameHeight); },
     "WIDTHxHEIGHT in pixels, such as 640x1136", "window size in pixels (default 640x1136)", false},
    {"--lang", "ja|en|fr|es",
     [](O& o, std::string_view v, std::string&) {
         static const std::pair<std::string_view, eng::LanguageType> kCodes[] = {
             {"ja", eng::LanguageType::Japanese}, {"en", eng::LanguageType::English},
             {"fr", eng::LanguageType::French}, {"es", eng::LanguageType::Spanish}};
         // The comma expression stores the language and then returns true; a code not in the list
         // falls through to false.
         for (const auto& [code, lang] : kCodes)
             if (v == code)
                 return o.language = lang, true;
         return false;
     },
     "one of ja, en, fr, es", "device language", false},
    {"--writable", "DIR", [](O& o, std::string_view v, std::string&) { return readPath(v, o.writableDir); }, "a path",
     "folder for settings and logs", false},
    {"--resources", "DIR", [](O& o, std::string_view v, std::string&) { return readPath(v, o.resourcesDir); },
     "a path", "resource root searched first", false},
    {"--headless", nullptr, [](O& o, std::string_view, std::string&) { return o.headless = true; }, "",
     "no window: draw off-screen", false},
    {"--frames", "N",
     [](O& o, std::string_view v, std::string&) {
         long n = 0;
         if (!parseLong(v, n) || n < 1)
             return false;
         o.frames = n;
         return true;
     },
     "a whole number of frames, at least 1", "run N frames of 1/60 s, then quit", false},
    {"--tap", "T:X,Y",
     [](O& o, std::string_view v, std::string&) {
         double t = 0.0, x = 0.0, y = 0.0;
         std::string_view rest;
         if (!splitTime(v, t, rest))
             return false;
         // For "1.5:320,568" the time is 1.5, and the comma splits the rest into x = 320 and y =
         // 568. The tap is added only after all three numbers have been read.
         const auto comma = rest.find(',');
         if (comma == std::string_view::npos || !parseDouble(rest.substr(0, comma), x) ||
             !parseDouble(rest.substr(comma + 1), y))
             return false;
         o.taps.push_back({t, eng::Vec2(float(x), float(y))});
         return true;
     },
     "T:X,Y (seconds, then a design-space point), such as 1.5:320,568",
     "tap the design-space point (X, Y) at T seconds (repeatable)", false},
    {"--screenshot-at", "T:FILE.png", [](O& o, std::string_view v, std::string&) { return readTimedFile(v, ".png", o.shots); },
     "T:FILE.png (seconds, then a PNG file name)", "write the frame at T seconds as PNG (headless; repeatable)",
     false},
    {"--log-resources", "FILE", [](O& o, std::string_view v, std::string&) { return readPath(v, o.logResources); },
     "a path", "write each resource name asked for, with found or missing", false},
    {"--stage", "fighters|demo",
     [](O& o, std::string_view v, std::string&) {
         // Stored before it is checked, which does no harm because a false result discards the
         // options.
         o.stage = v;
         return v == "fighters" || v == "demo";
     },
     "fighters or demo", "instead of the game: the fighters and battle props on a\nplain stage, or the engine demo",
     false},

    {"--start", "ROUTE[:MODE[:COURSE]]", [](O& o, std::string_view v, std::string&) { return readPath(v, o.start); },
     "a route, such as title or battle:1:3",
     "open a screen directly: title, menu:MODE,\ngoal|explain|battle|result|list:MODE:COURSE, dictionary,\napps, "
     "slides, stickers, privacy (default title)",
     true},
    {"--result-play", "HYOKA:HITS:MISSES:CLRTIME[:RANK[:LOG]]",
     [](O& o, std::string_view v, std::string&) { return o.resultPlay = v, true; }, "",
     "with --start result: what the battle hands the result\nscreen; LOG is DUE-PUNCHED,...", true},
    {"--seed", "N",
     [](O& o, std::string_view v, std::string&) {
         long n = 0;
         // The upper bound is the largest 32-bit value, so the cast below keeps the number:
         // 4294967296 is refused instead of wrapping to 0.
         if (!parseLong(v, n) || n < 0 || n > 0xFFFFFFFFL)
             return false;
         o.seed = std::uint32_t(n);
         return true;
     },
     "a whole number from 0 to 4294967295", "seed every random source of the game", true},
    {"--date", "YYYY-MM-DDTHH:MM:SS",
     [](O& o, std::string_view v, std::string&) {
         eng::Clock::LocalTime t;
         if (!parseDate(v, t))
             return false;
         o.date = t;
         return true;
     },
     "a date and time YYYY-MM-DDTHH:MM:SS, such as 2026-04-01T09:30:00", "the wall clock starts there", true},
    {"--set", "KEY=VALUE",
     [](O& o, std::string_view v, std::string&) {
         // The first equals sign divides, so a value may contain more of them: "a=b=c" stores
         // "b=c" under "a". An empty value is accepted, an empty key is not.
         const auto eq = v.find('=');
         if (eq == std::string_view::npos || eq == 0)
             return false;
         o.settings.emplace_back(std::string(v.substr(0, eq)), std::string(v.substr(eq + 1)));
         return true;
     },
     "KEY=VALUE", "write a stored setting before the start (repeatable)", true},
    {"--back-at", "T",
     [](O& o, std::string_view v, std::string&) {
         double t = 0.0;
         if (!readTime(v, t))
             return false;
         o.backs.push_back(t);
         return true;
     },
     "a time in seconds", "press the back key at T seconds (repeatable)", true},
    {"--dump-tree-at", "T:FILE.json", [](O& o, std::string_view v, std::string&) { return readTimedFile(v, ".json", o.dumps); },
     "T:FILE.json (seconds, then a JSON file name)",
     "write the running scene's node tree at T seconds (headless;\nrepeatable)", true},
    {"--event-log", "FILE", [](O& o, std::string_view v, std::string&) { return readPath(v, o.eventLog); }, "a path",
     "write one line per scene change, sound, setting, file,\nshell and analytics call", true},
    {"--bot", "right|wrong|idle|random:P",
     [](O& o, std::string_view v, std::string& error) {
         // The text itself is kept; PlayerBot::parse runs here only to check it early. It words
         // its own error, which is why this row's expected text is empty.
         o.bot = v;
         return PlayerBot::parse(v, error).has_value();
     },
     "", "a player that taps a glove whenever the gloves accept a\npunch: the right one, a wrong one, none, or "
         "the right\none with probability P (seeded by --seed)",
     true},
    {"--bot-delay", "S", [](O& o, std::string_view v, std::string&) { return readTime(v, o.botDelay); },
     "a time in seconds", "seconds the bot waits before each tap (default 0.5)", true},
};

} // namespace

// The span points at the static table, so it stays valid for as long as the program runs.
std::span<const DesktopOptions::Option> DesktopOptions::table() { return kOptions; }

std::optional<DesktopOptions> DesktopOptions::parse(int argc, const char* const* argv, std::string& error)
{
    DesktopOptions o;
    // Index 0 is the program's name.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "-h")
            arg = "--help";
        const Option* option = nullptr;
        for (const Option& row : kOptions)
            if (arg == row.name)
                option = &row;
        if (!option) {
            error = "unknown option " + std::string(arg) + " (see --help)";
            return std::nullopt;
        }
        std::string_view v;
        // An option with a form takes the next argument whatever it looks like: "--lang
        // --headless" tries "--headless" as a language and fails. The extra step of i keeps the
        // value from being read as an option itself.
        if (option->form) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return std::nullopt;
            }
            v = argv[++i];
        }
        std::string reason;
        if (!option->read(o, v, reason)) {
            // A reason worded by read wins; otherwise the row's expected text completes the line,
            // as in "--frames 0: expected a whole number of frames, at least 1".
            error = !reason.empty() ? reason : std::string(arg) + " " + std::string(v) + ": expected " + option->expected;
            return std::nullopt;
        }
    }
    // Checked only after the loop, since --headless may come after the option that needs it.
    if (!o.shots.empty() && !o.headless) {
        error = "--screenshot-at needs --headless";
        return std::nullopt;
    }
    if (!o.dumps.empty() && !o.headless) {
        error = "--dump-tree-at needs --headless";
        return std::nullopt;
    }
    if (!o.stage.empty() && !o.start.empty()) {
        error = "--stage and --start exclude each other";
        return std::nullopt;
    }
    if (o.frames) {
        // With --frames 60 the run ends at 1.0 s: a screenshot at 1.0 is still taken, one at 1.1
        // is an error. The small tolerance keeps rounding in the product from refusing a time that
        // falls exactly on the end.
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
    // The extra frame is needed because the headless loop delivers input before it steps: a tap at
    // 1.0 s is due when 60 frames are done, so it goes out at the start of frame 61. Here that is
    // ceil(60 - 0.000001) + 1 = 61. The small subtraction stops a rounding error just above 60
    // from adding another frame. With nothing scripted the result is 1.
    return std::max(1L, long(std::ceil(last / kFrameTime - 1e-6)) + 1);
}

const std::string& DesktopOptions::usage()
{
    // Built on the first call and kept, so the returned reference stays valid afterwards.
    static const std::string text = [] {
        constexpr std::size_t kColumn = 26; // where the help lines start
        std::string u = "usage: dorv_runel [options]\n";
        bool testing = false;
        for (const Option& row : kOptions) {
            // The heading appears where a testing row follows one that is not, which is once as
            // long as the testing rows are kept together.
            if (row.testing && !testing)
                u += "test options:\n";
            testing = row.testing;
            // "  --lang ja|en|fr|es" is 20 characters and gets padded to 26; "  --screenshot-at
            // T:FILE.png" is 28, so it is printed alone and its help starts on the next line
            // behind 26 spaces.
            std::string head = std::string("  ") + row.name + (row.form ? std::string(" ") + row.form : "");
            // A long name and form get a line of their own.
            if (head.size() + 1 < kColumn)
                head.append(kColumn - head.size(), ' ');
            else
                u += head + "\n", head.assign(kColumn, ' ');
            std::string_view help = row.help;
            // Runs at least once, so a row without line breaks in its help still prints. Only the
            // first line carries the option's name; after it head becomes blanks, which keeps the
            // following lines in the same column.
            for (;;) {
                const auto nl = help.find('\n');
                u += head + std::string(help.substr(0, nl)) + "\n";
                if (nl == std::string_view::npos)
                    break;
                help.remove_prefix(nl + 1);
                head.assign(kColumn, ' ');
            }
        }
        return u;
    }();
    return text;
}
