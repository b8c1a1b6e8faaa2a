/*
 * Checks how the desktop program's command line becomes a DesktopOptions, and how ResourceLog
 * lists the files that were asked for. The option tests go through the local parse helper, which
 * yields either filled options or nothing plus a reason in error. The log test writes a real file
 * in a temporary folder and compares its whole text.
 */
#include "DesktopOptions.hpp"
#include "ResourceLog.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Puts the program name in front, as in a real argv, so tests list only the options.
std::optional<DesktopOptions> parse(std::vector<const char*> args, std::string& error)
{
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
    // With no frame count and no scripted event, one frame is still run.
    EXPECT_EQ(o->headlessFrames(), 1);
}

TEST(DesktopOptions, ReadsEveryOption)
{
    std::string error;
    // The option --tap is given twice to show that repeats add up in order instead of replacing
    // each other.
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
    // 568.5 has an exact float value, so comparing for equality is sound here.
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
    // The screenshot at 1 s is the later event. Frame 0 is at 0 s and frame 60 at 1 s, so 61
    // frames are needed to reach it.
    EXPECT_EQ(o->headlessFrames(), 61);
}

TEST(DesktopOptions, BadValuesAreRefusedWithAClearReason)
{
    struct Case {
        std::vector<const char*> args;
        const char* says;
    };
    // Each case pairs arguments with a part of the expected message. 0x100 has the right form but
    // a zero width, and 64ax100 has a stray letter after the digits. In the last-frame cases 60
    // frames last one second, so events at 1.5 s and 2 s could not happen.
    const Case cases[] = {
        {{"--frame-size", "640"}, "WIDTHxHEIGHT"},
        {{"--frame-size", "0x100"}, "WIDTHxHEIGHT"},
        {{"--frame-size", "64ax100"}, "WIDTHxHEIGHT"},
        {{"--lang", "de"}, "ja, en, fr, es"},
        {{"--frames", "0"}, "at least 1"},
        {{"--frames", "ten"}, "at least 1"},
        {{"--tap", "1:320"}, "T:X,Y"},
        {{"--tap", "-1:3,4"}, "T:X,Y"},
        {{"--tap", "x:3,4"}, "T:X,Y"},
        {{"--headless", "--screenshot-at", "1:shot.jpg"}, "T:FILE.png"},
        {{"--screenshot-at", "1:shot.png"}, "needs --headless"},
        {{"--headless", "--frames", "60", "--screenshot-at", "1.5:a.png"}, "after the last frame"},
        {{"--headless", "--frames", "60", "--tap", "2:1,1"}, "after the last frame"},
        {{"--writable"}, "needs a value"},
        {{"--fullscreen"}, "unknown option --fullscreen"},
    };
    for (const Case& c : cases) {
        // A fresh string per case keeps an earlier message from satisfying this one.
        std::string error;
        EXPECT_FALSE(parse(c.args, error)) << c.args.front();
        EXPECT_NE(error.find(c.says), std::string::npos) << "error was: " << error;
    }
}

TEST(ResourceLog, ListsNamesOnceInFirstOrderAndFoundWins)
{
    ResourceLog log;
    // b.png is missing first and found later, so it keeps its first place but ends as found; c.png
    // is missing twice and gets one line.
    log.record("b.png", false);
    log.record("a.plist", true);
    log.record("b.png", true);
    log.record("c.png", false);
    log.record("c.png", false);
    // mkdtemp writes the final name into this array, so it cannot be a string literal.
    char tmpl[] = "/tmp/resource-log-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string path = std::string(tmpl) + "/res.tsv";
    ASSERT_TRUE(log.writeTo(path));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "b.png\tfound\na.plist\tfound\nc.png\tmissing\n");
    EXPECT_FALSE(log.writeTo(std::string(tmpl) + "/no/such/dir/res.tsv"));
    // rmdir removes only an empty folder, so the file goes first.
    std::remove(path.c_str());
    rmdir(tmpl);
}

} // namespace
