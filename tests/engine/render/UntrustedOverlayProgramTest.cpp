// A resource overlay whose sprite sheet and bitmap font carry rectangles that
// overflow int: the program refuses them with the file and the element, and
// plays a battle on, drawing frames (the sanitizer build fails on any read or
// write outside a buffer, or an overflow on the way).
#include "tests/support/ProgramRun.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const std::string kPack = std::string(DORV_GENERATED_RESOURCES) + "/Published-iOS/resources-iphonehd/";

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the first `from` after `anchor` in `text`; false when either is missing.
bool replaceAfter(std::string& text, const std::string& anchor, const std::string& from, const std::string& to)
{
    const std::size_t a = text.find(anchor);
    const std::size_t at = a == std::string::npos ? a : text.find(from, a);
    if (at == std::string::npos)
        return false;
    text.replace(at, from.size(), to);
    return true;
}

class UntrustedOverlayProgram : public ProgramRun {};

TEST_F(UntrustedOverlayProgram, OverflowingFrameAndGlyphAreRefusedAndTheBattleDraws)
{
    const std::string overlay = file("overlay");
    const std::string folder = overlay + "/Published-iOS/resources-iphonehd/";
    std::filesystem::create_directories(folder);

    // The corner second's sheet: its first frame at x = 1, w = 2147483647.
    std::string sheet = slurp(kPack + "Mrk_second1.plist");
    ASSERT_TRUE(replaceAfter(sheet, "<key>Mrk_second10000</key>", "<key>x</key><integer>0</integer>",
                             "<key>x</key><integer>1</integer>"));
    ASSERT_TRUE(replaceAfter(sheet, "<key>Mrk_second10000</key>", "<key>w</key><integer>170</integer>",
                             "<key>w</key><integer>2147483647</integer>"));
    std::ofstream(folder + "Mrk_second1.plist", std::ios::binary) << sheet;

    // The hit counter's font: the digits 0 and 1 reach past the page.
    std::string font = slurp(kPack + "Box_Score_Moji72.fnt");
    const std::string zero = "char id=48 ", one = "char id=49 ";
    ASSERT_TRUE(replaceAfter(font, zero, "x=", "x=2147483647 oldx="));
    ASSERT_TRUE(replaceAfter(font, one, "width=", "width=2147483647 oldwidth="));
    std::ofstream(folder + "Box_Score_Moji72.fnt", std::ios::binary) << font;
    std::filesystem::copy_file(kPack + "Box_Score_Moji72.png", folder + "Box_Score_Moji72.png");

    // A battle with the corner second, and a result screen whose score uses the font.
    ASSERT_EQ(run("--headless --resources '" + overlay + "' --start battle:1:1 --bot right --seed 3 --frames 720 "
                  "--screenshot-at 11:battle.png"),
              0)
        << err();
    std::string log = err();
    EXPECT_NE(log.find("Mrk_second1.plist: frame \"Mrk_second10000\" lies outside the picture"), std::string::npos)
        << log;
    EXPECT_TRUE(std::filesystem::exists(file("battle.png")));

    ASSERT_EQ(run("--headless --resources '" + overlay + "' --start result:1:4 --result-play 3:10:1:60 "
                  "--frames 360 --screenshot-at 5:result.png"),
              0)
        << err();
    log = err();
    EXPECT_NE(log.find("Box_Score_Moji72.fnt: \"char\" id 48 "), std::string::npos) << log;
    EXPECT_NE(log.find("Box_Score_Moji72.fnt: \"char\" id 49 "), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(file("result.png")));
}

} // namespace
