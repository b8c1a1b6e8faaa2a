/*
 * Feeds argument lists to the option parser and checks both what it accepts and what it refuses.
 * The tests reach the parser through the local parse helper, which adds the program name and hands
 * back an optional result, with the reason for a refusal in the caller's error string. Refusals
 * run as one parameterised test over a table of arguments and expected wording. Another test reads
 * the README and compares its option tables with the parser's own table, so a new option has to be
 * added in both places. The last test is separate from the parser: it records names in a
 * ResourceLog and reads back the file it writes.
 */
#include "DesktopOptions.hpp"
#include "ResourceLog.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::optional<DesktopOptions> parse(std::vector<const char*> args, std::string& error)
{
    // The parser expects argv[0] to be the program name, so the tests list options alone. The
    // vector is a by-value copy, and an empty list becomes an argc of 1.
    args.insert(args.begin(), "dorv_runel");
    return DesktopOptions::parse(int(args.size()), args.data(), error);
}

TEST(DesktopOptions, DefaultsAreAPhoneFrameInAWindow)
{
    std::string error;
    const auto o = parse({}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->frameWidth, 640);
    EXPECT_EQ(o->frameHeight, 1136);
    EXPECT_FALSE(o->headless);
    EXPECT_FALSE(o->language);
    // With no scripted tap or screenshot to wait for, the run is a single frame.
    EXPECT_EQ(o->headlessFrames(), 1);
}

TEST(DesktopOptions, ReadsEveryOption)
{
    std::string error;
    const auto o = parse({"--frame-size", "1080x2400", "--lang", "fr", "--writable", "/tmp/w", "--resources", "/r",
                          "--headless", "--frames", "90", "--tap", "0.5:320,568.5", "--tap", "1:10,20",
                          "--screenshot-at", "1.5:shot.png", "--log-resources", "res.tsv"},
                         error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->frameWidth, 1080);
    EXPECT_EQ(o->frameHeight, 2400);
    EXPECT_EQ(o->language, eng::LanguageType::French);
    EXPECT_EQ(o->writableDir, "/tmp/w");
    EXPECT_EQ(o->resourcesDir, "/r");
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 90);
    ASSERT_EQ(o->taps.size(), 2u);
    EXPECT_DOUBLE_EQ(o->taps[0].time, 0.5);
    EXPECT_EQ(o->taps[0].point, eng::Vec2(320.f, 568.5f));
    ASSERT_EQ(o->shots.size(), 1u);
    EXPECT_EQ(o->shots[0].file, "shot.png");
    EXPECT_EQ(o->logResources, "res.tsv");

    const std::pair<const char*, eng::LanguageType> langs[] = {{"ja", eng::LanguageType::Japanese},
                                                              {"en", eng::LanguageType::English},
                                                              {"es", eng::LanguageType::Spanish}};
    for (const auto& [code, lang] : langs)
        EXPECT_EQ(parse({"--lang", code}, error)->language, lang) << code;
}

TEST(DesktopOptions, HeadlessRunsLastUntilTheLastScriptedEvent)
{
    std::string error;
    const auto o = parse({"--headless", "--tap", "0.5:1,1", "--screenshot-at", "1:a.png"}, error);
    ASSERT_TRUE(o) << error;
    // The latest event decides, here the screenshot and not the tap. At 60 frames a second 1 s is
    // frame 60 counted from 0, so 61 frames are needed to reach it.
    EXPECT_EQ(o->headlessFrames(), 61);
}

// The arguments leave out the program name, and there must be at least one, as the failure message
// reads the first. The expected text is a fragment of the error, so the rest of its wording may
// change.
struct BadCase {
    std::vector<const char*> args;
    const char* says;
};

class DesktopOptionsBadValue : public ::testing::TestWithParam<BadCase> {};

// Every bad value is refused with one line naming the option and the reason.
TEST_P(DesktopOptionsBadValue, IsRefusedWithAClearReason)
{
    const BadCase& c = GetParam();
    std::string error;
    EXPECT_FALSE(parse(c.args, error)) << c.args.front();
    EXPECT_NE(error.find(c.says), std::string::npos) << "error was: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// Some rows carry extra options so that parsing gets as far as the reason under test: the .jpg row
// has --headless, or the missing --headless could be reported instead. The late events are past
// the end by count: 1.5 s is frame 90 of a 60 frame run. Limits are tried just outside the range,
// such as 4294967296 for a seed, and 2026-02-29 is refused because 2026 is not a leap year.
INSTANTIATE_TEST_SUITE_P(
    EveryOption, DesktopOptionsBadValue,
    ::testing::Values(BadCase{{"--frame-size", "640"}, "WIDTHxHEIGHT"}, BadCase{{"--frame-size", "0x100"}, "WIDTHxHEIGHT"},
                      BadCase{{"--frame-size", "64ax100"}, "WIDTHxHEIGHT"}, BadCase{{"--lang", "de"}, "ja, en, fr, es"},
                      BadCase{{"--frames", "0"}, "at least 1"}, BadCase{{"--frames", "ten"}, "at least 1"},
                      BadCase{{"--tap", "1:320"}, "T:X,Y"}, BadCase{{"--tap", "-1:3,4"}, "T:X,Y"},
                      BadCase{{"--tap", "x:3,4"}, "T:X,Y"},
                      BadCase{{"--headless", "--screenshot-at", "1:shot.jpg"}, "T:FILE.png"},
                      BadCase{{"--screenshot-at", "1:shot.png"}, "needs --headless"},
                      BadCase{{"--headless", "--frames", "60", "--screenshot-at", "1.5:a.png"}, "after the last frame"},
                      BadCase{{"--headless", "--frames", "60", "--tap", "2:1,1"}, "after the last frame"},
                      BadCase{{"--writable"}, "needs a value"}, BadCase{{"--writable", ""}, "a path"},
                      BadCase{{"--stage", "menu"}, "fighters or demo"},
                      BadCase{{"--fullscreen"}, "unknown option --fullscreen"},
                      // the testing options
                      BadCase{{"--start", ""}, "a route"},
                      BadCase{{"--date", "2026-13-01T00:00:00"}, "--date 2026-13-01T00:00:00: expected a date"},
                      BadCase{{"--date", "2026-02-29T00:00:00"}, "YYYY-MM-DDTHH:MM:SS"},
                      BadCase{{"--date", "2026-04-01"}, "YYYY-MM-DDTHH:MM:SS"},
                      BadCase{{"--set", "NoEquals"}, "--set NoEquals: expected KEY=VALUE"},
                      BadCase{{"--set", "=1"}, "KEY=VALUE"}, BadCase{{"--seed", "-1"}, "0 to 4294967295"},
                      BadCase{{"--seed", "4294967296"}, "0 to 4294967295"},
                      BadCase{{"--headless", "--dump-tree-at", "1:tree.txt"}, "T:FILE.json"},
                      BadCase{{"--dump-tree-at", "1:tree.json"}, "needs --headless"},
                      BadCase{{"--headless", "--frames", "6", "--dump-tree-at", "1:t.json"}, "after the last frame"},
                      BadCase{{"--back-at", "-1"}, "a time in seconds"}, BadCase{{"--event-log", ""}, "a path"},
                      BadCase{{"--bot", "left"}, "--bot left: expected right, wrong, idle"},
                      BadCase{{"--bot-delay", "soon"}, "a time in seconds"},
                      BadCase{{"--start", "title", "--stage", "fighters"}, "exclude each other"}));

// The README's two option tables list exactly the options of the parser's
// table, with the same value forms, the testing ones under "Testing options".
TEST(DesktopOptions, TheReadmeTablesListEveryOptionWithItsForm)
{
    std::ifstream in(std::string(DORV_SOURCE_RESOURCES) + "/../README.md");
    ASSERT_TRUE(in);
    // Index 0 holds the program's options and 1 the testing ones. Sets make the order of the rows
    // irrelevant.
    std::set<std::string> readme[2], table[2];
    int section = -1; // 0: the program's options, 1: the testing options
    for (std::string line; std::getline(in, line);) {
        // The specific heading has to be tried before the plain "## " test, which would match it
        // too and close the section. A "### " heading does not match "## ", so other subsections
        // leave the section as it is.
        if (line.rfind("## The desktop program", 0) == 0)
            section = 0;
        else if (line.rfind("### Testing options", 0) == 0)
            section = 1;
        else if (line.rfind("## ", 0) == 0)
            section = -1;
        // Skips prose, header rows and separator rows. The prefix is three characters long, which
        // is why the cell text is cut from offset 3 up to the closing backquote.
        if (section < 0 || line.rfind("| `--", 0) != 0)
            continue;
        // The first cell: one or more options, each with its value form ("--headless --frames N").
        std::string cell = line.substr(3, line.find('`', 3) - 3);
        // A pipe inside a Markdown table cell is written with a backslash, while the parser's
        // forms have the bare pipe. Each replacement shortens the text, so the loop ends.
        for (std::size_t at; (at = cell.find("\\|")) != std::string::npos;)
            cell.replace(at, 2, "|");
        std::istringstream words(cell);
        std::string entry;
        for (std::string w; words >> w;) {
            // A word starting with "--" closes the entry before it and opens a new one; other
            // words are joined on as its value form. "--headless --frames N" gives "--headless"
            // and "--frames N".
            if (w.rfind("--", 0) == 0) {
                if (!entry.empty())
                    readme[section].insert(entry);
                entry = w;
            } else {
                entry += " " + w;
            }
        }
        // The last option in a cell has no following "--" word to store it.
        if (!entry.empty())
            readme[section].insert(entry);
    }
    // The testing flag serves as the array index, false for 0 and true for 1. A null form means
    // the option takes no value, and --help is left out of the comparison.
    for (const DesktopOptions::Option& o : DesktopOptions::table())
        if (std::string(o.name) != "--help")
            table[o.testing].insert(std::string(o.name) + (o.form ? std::string(" ") + o.form : ""));
    EXPECT_EQ(readme[0], table[0]);
    EXPECT_EQ(readme[1], table[1]);
    // The usage shows every option with its form.
    for (const DesktopOptions::Option& o : DesktopOptions::table())
        EXPECT_NE(DesktopOptions::usage().find(std::string("  ") + o.name + (o.form ? std::string(" ") + o.form : "")),
                  std::string::npos)
            << o.name;
}

TEST(ResourceLog, ListsNamesOnceInFirstOrderAndFoundWins)
{
    ResourceLog log;
    log.record("b.png", false);
    log.record("a.plist", true);
    log.record("b.png", true);
    log.record("c.png", false);
    log.record("c.png", false);
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/resource-log-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string path = std::string(tmpl) + "/res.tsv";
    ASSERT_TRUE(log.writeTo(path));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "b.png\tfound\na.plist\tfound\nc.png\tmissing\n");
    // The parent directories do not exist, and writeTo reports that by returning false.
    EXPECT_FALSE(log.writeTo(std::string(tmpl) + "/no/such/dir/res.tsv"));
    // rmdir removes an empty directory only, so the file has to go first.
    std::remove(path.c_str());
    rmdir(tmpl);
}

} // namespace
