/*
 * Runs the desktop program headless as a separate process and judges it by what it leaves behind:
 * exit code, error text, resource log and screenshots. Picture loads a screenshot and near
 * compares one pixel with an expected colour. Expected points are given in the design's
 * coordinates, where y grows upward, and row turns them into picture rows, which count downward.
 */
#include <SDL.h>
#include <SDL_image.h>
#include "tests/support/ProgramRun.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Px {
    int r, g, b;
};

// A PNG read back as RGBA.
class Picture {
public:
    // If loading or converting fails, s_ stays null, so ok() has to be checked before any other
    // call.
    explicit Picture(const std::string& path)
    {
        if (SDL_Surface* raw = IMG_Load(path.c_str())) {
            // RGBA32 means the bytes lie in memory as r, g, b, a on any machine, which at() relies
            // on.
            s_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Picture()
    {
        if (s_)
            SDL_FreeSurface(s_);
    }
    // Two copies would free the same surface twice.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool ok() const { return s_ != nullptr; }
    int width() const { return s_->w; }
    int height() const { return s_->h; }
    Px at(int x, int y) const
    {
        // Rows are pitch bytes apart, which can be more than width * 4.
        const auto* p = static_cast<const std::uint8_t*>(s_->pixels) + y * s_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    bool sameAs(const Picture& o) const
    {
        if (width() != o.width() || height() != o.height())
            return false;
        // Compares row by row and only the pixel bytes, as padding at the end of a row may differ
        // between equal pictures.
        for (int y = 0; y < height(); ++y)
            if (std::memcmp(static_cast<const char*>(s_->pixels) + y * s_->pitch,
                            static_cast<const char*>(o.s_->pixels) + y * o.s_->pitch, std::size_t(width()) * 4) != 0)
                return false;
        return true;
    }

private:
    SDL_Surface* s_ = nullptr;
};

::testing::AssertionResult near(const Picture& pic, int x, int y, Px want, int tolerance = 3)
{
    // Each channel may be off by the tolerance on its own, so small rounding in drawing does not
    // fail the test.
    const Px got = pic.at(x, y);
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << got.r << ", " << got.g << ", "
                                         << got.b << "), want (" << want.r << ", " << want.g << ", " << want.b << ")";
}

// Runs the desktop program in a fresh folder and keeps its output.
class HeadlessProgram : public ProgramRun {};

// Design y to pixel row at a 640 x 1136 frame (scale 1).
constexpr int row(int designY) { return 1136 - designY; }

TEST_F(HeadlessProgram, ScreenshotsShowTheTintedTurnedPictureAndTheTap)
{
    ASSERT_EQ(run("--headless --stage demo --frames 60 --tap 0.5:320,300 --screenshot-at 0:start.png "
                  "--screenshot-at 1:end.png --log-resources res.tsv"),
              0)
        << err();
    Picture start(file("start.png")), end(file("end.png"));
    ASSERT_TRUE(start.ok() && end.ok());
    ASSERT_EQ(end.width(), 640);
    ASSERT_EQ(end.height(), 1136);

    // The compass: 120 x 60 turned a quarter clockwise at (160, 880); the
    // picture's white left half is on top, tinted (255, 160, 0).
    EXPECT_TRUE(near(end, 160, row(910), {255, 160, 0}));
    // Turned, the picture covers x 130 to 190 and y 820 to 940. This point is near its top left
    // corner, and (180, 825) below is near the bottom right one.
    EXPECT_TRUE(near(end, 140, row(935), {255, 160, 0}));
    // The lower half has no red of its own, so the tint leaves only its green of 160.
    EXPECT_TRUE(near(end, 160, row(850), {0, 160, 0}));
    EXPECT_TRUE(near(end, 180, row(825), {0, 160, 0}));
    // Unturned it would reach 100 < x < 220; turned, those pixels show the background.
    EXPECT_TRUE(near(end, 110, row(880), {30, 40, 70}));
    EXPECT_TRUE(near(end, 210, row(880), {30, 40, 70}));

    // The tap at 0.5 s put the red marker at (320, 300).
    EXPECT_TRUE(near(start, 320, row(300), {30, 40, 70}));
    // The marker reaches at least 15 pixels from its centre, as at (335, 315), but less than 25,
    // as (345, 300) is background.
    EXPECT_TRUE(near(end, 320, row(300), {255, 0, 0}));
    EXPECT_TRUE(near(end, 335, row(315), {255, 0, 0}));
    EXPECT_TRUE(near(end, 345, row(300), {30, 40, 70}));

    // Every line names a resource and its outcome; the demo asks for its font.
    const std::string log = read("res.tsv");
    std::istringstream lines(log);
    std::string line;
    bool font = false;
    while (std::getline(lines, line)) {
        const auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        EXPECT_GT(tab, 0u) << line;
        EXPECT_EQ(line.find('\t', tab + 1), std::string::npos) << line;
        const std::string outcome = line.substr(tab + 1);
        EXPECT_TRUE(outcome == "found" || outcome == "missing") << line;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        font = font || line.rfind("fonts/NotoSansCJKkr-Bold.ttf\t", 0) == 0;
    }
    EXPECT_TRUE(font) << log;
}

TEST_F(HeadlessProgram, SameRunGivesTheSameFrame)
{
    // Both runs have the same options and differ only in the file name, so the pictures must match
    // byte for byte.
    ASSERT_EQ(run("--headless --stage demo --frames 50 --tap 0.2:100,100 --screenshot-at 0.8:a.png"), 0) << err();
    ASSERT_EQ(run("--headless --stage demo --frames 50 --tap 0.2:100,100 --screenshot-at 0.8:b.png"), 0) << err();
    Picture a(file("a.png")), b(file("b.png"));
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_TRUE(a.sameAs(b));
}

TEST_F(HeadlessProgram, OtherFrameSizesAreLetterboxed)
{
    // 1000 x 1136 shows the 640 x 1136 design at scale 1 with 180-pixel bars.
    ASSERT_EQ(run("--headless --stage demo --frame-size 1000x1136 --screenshot-at 0:wide.png"), 0) << err();
    Picture wide(file("wide.png"));
    ASSERT_TRUE(wide.ok());
    EXPECT_EQ(wide.width(), 1000);
    EXPECT_TRUE(near(wide, 90, 568, {0, 0, 0}));
    EXPECT_TRUE(near(wide, 910, 568, {0, 0, 0}));
    EXPECT_TRUE(near(wide, 180 + 160, row(910), {255, 160, 0}));

    // 320 x 1136 halves the design: scale 0.5, bars above and below.
    ASSERT_EQ(run("--headless --stage demo --frame-size 320x1136 --screenshot-at 0:tall.png"), 0) << err();
    Picture tall(file("tall.png"));
    ASSERT_TRUE(tall.ok());
    EXPECT_TRUE(near(tall, 160, 100, {0, 0, 0}));
    // The design is 568 high at scale 0.5, so each bar is (1136 - 568) / 2 = 284. Point (160, 910)
    // lands at x 80 and y 284 + 113 = 397.
    EXPECT_TRUE(near(tall, 80, 284 + (1136 - 910) / 2, {255, 160, 0}, 6));
}

TEST_F(HeadlessProgram, BadCommandLineFailsWithAReason)
{
    // A command line that cannot be parsed ends with 2; one that is valid but whose screenshot
    // cannot be written ends with 1.
    EXPECT_EQ(run("--headless --frame-size big"), 2);
    EXPECT_NE(err().find("--frame-size big"), std::string::npos) << err();
    EXPECT_EQ(run("--headless --screenshot-at 0:no/such/dir/x.png"), 1);
    EXPECT_NE(err().find("no/such/dir/x.png"), std::string::npos) << err();
}

} // namespace
