/*
 * Checks how the sprite frame cache turns sheets into named frames. A plist names a picture and a
 * rectangle for each frame; set-up writes two good sheets that both contain Pose0000, and the
 * tests add them in turn, release unused frames, or load faulty sheets and search the log for the
 * reason. The cache is shared, and the checks for a frame count of zero rely on a test starting
 * with it empty.
 */
#include "RenderFixture.hpp"

#include "engine/base/RefPtr.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteFrameCache.hpp"

using namespace eng;
using rendertest::FrameRect;
using rendertest::sheetXml;

namespace {

// Works on its own copy of the text. The format entry must be present exactly as written here:
// otherwise find() returns npos and replace() throws std::out_of_range.
std::string formatTwo(std::string xml)
{
    const std::string from = "<key>format</key><integer>1</integer>";
    return xml.replace(xml.find(from), from.size(), "<key>format</key><integer>2</integer>");
}

class FrameCacheTest : public rendertest::RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        rendertest::writeSolidPng(path("A.png"), 64, 32, {255, 0, 0, 255});
        rendertest::writeSolidPng(path("B.png"), 16, 16, {0, 0, 255, 255});
        // Both rectangles lie inside the 64 x 32 picture; Pose0001 covers x 20 to 60 and y 2 to
        // 12.
        rendertest::writeText(path("A.plist"),
                              sheetXml("A.png", {{"Pose0000", 0, 0, 20, 30}, {"Pose0001", 20, 2, 40, 10}}));
        // The same name with another rectangle lets a test see which sheet a frame came from.
        rendertest::writeText(path("B.plist"), sheetXml("B.png", {{"Pose0000", 1, 1, 8, 8}}));
    }
    // Bound when the fixture is constructed, before SetUp() runs, so the cache must remain the
    // same instance throughout the test.
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
};

TEST_F(FrameCacheTest, SheetFramesCarryTheirRectangleAndSize)
{
    ASSERT_TRUE(cache.addSpriteFramesWithFile("A.plist"));
    SpriteFrame* f = cache.getSpriteFrameByName("Pose0001");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getRect(), Rect(20, 2, 40, 10));
    // The frame refers to the whole sheet picture, 64 wide, and only its rectangle narrows that
    // down.
    EXPECT_EQ(f->getTexture()->getPixelsWide(), 64);
    EXPECT_EQ(cache.getSpriteFrameByName("Pose0002"), nullptr);
    // Names must match in full: no file extension is stripped to find a frame, and an unknown name
    // gives null.
    EXPECT_EQ(cache.getSpriteFrameByName("Pose0001.png"), nullptr);

    Sprite* s = Sprite::createWithSpriteFrameName("Pose0000");
    EXPECT_EQ(s->getContentSize(), Size(20, 30));
    EXPECT_TRUE(s->isFrameDisplayed(cache.getSpriteFrameByName("Pose0000")));
}

TEST_F(FrameCacheTest, AddingAgainKeepsFramesAndRestoresReleasedOnes)
{
    ASSERT_TRUE(cache.addSpriteFramesWithFile("A.plist"));
    // Stands for a frame in use. Comparing pointers, not rectangles, shows that later adds keep
    // the very same object.
    RefPtr<SpriteFrame> held = cache.getSpriteFrameByName("Pose0000");
    ASSERT_TRUE(cache.addSpriteFramesWithFile("A.plist"));
    EXPECT_EQ(cache.getSpriteFrameByName("Pose0000"), held.get()) << "a repeat add replaced a frame in use";

    // After the drain, held is what keeps Pose0000 in use, while nothing here holds Pose0001, so
    // only the latter may be released.
    AutoreleasePool::current().drain();
    cache.removeUnusedSpriteFrames();
    EXPECT_EQ(cache.getSpriteFrameByName("Pose0000"), held.get()) << "a frame in use was released";
    EXPECT_EQ(cache.getSpriteFrameByName("Pose0001"), nullptr);

    // Adding the sheet a third time fills the gap left by Pose0001 and leaves the held frame
    // alone.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("A.plist"));
    EXPECT_NE(cache.getSpriteFrameByName("Pose0001"), nullptr);
    EXPECT_EQ(cache.getSpriteFrameByName("Pose0000"), held.get());
}

TEST_F(FrameCacheTest, SheetAddedLastWinsANameClash)
{
    ASSERT_TRUE(cache.addSpriteFramesWithFile("A.plist"));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("B.plist"));
    EXPECT_EQ(cache.getSpriteFrameByName("Pose0000")->getRect(), Rect(1, 1, 8, 8));
    EXPECT_NE(cache.getSpriteFrameByName("Pose0001"), nullptr) << "frames only in the first sheet stay";
    // Sheet A has been added before, yet adding it after B takes the name back, so a repeat add is
    // not simply ignored. Frames are kept only when the same sheet supplied them last.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("A.plist"));
    EXPECT_EQ(cache.getSpriteFrameByName("Pose0000")->getRect(), Rect(0, 0, 20, 30));
}

TEST_F(FrameCacheTest, BrokenSheetsAddNothingAndSayWhy)
{
    struct Case {
        const char* file;
        std::string text; // empty: the file is not written
        // Text that some log line must contain, such as the name of the frame or picture at fault.
        const char* reason;
    };
    // In Outside.plist, X0001 starts at x = 50 and is 20 wide, so it ends at 70 in a picture 64
    // wide. X0000 beside it is valid but must not appear either: a sheet is taken whole or not at
    // all. NoHeight.plist gives x, y and w without h.
    const Case cases[] = {
        {"Missing.plist", "", "not found"},
        {"NoFrames.plist", "<plist version=\"1.0\"><dict><key>format</key><integer>1</integer>"
                           "<key>texture</key><string>A.png</string></dict></plist>", "\"frames\""},
        {"BadFormat.plist", formatTwo(sheetXml("A.png", {{"X0000", 0, 0, 1, 1}})), "\"format\""},
        {"NoPicture.plist", sheetXml("Nothing.png", {{"X0000", 0, 0, 1, 1}}), "Nothing.png"},
        {"Outside.plist", sheetXml("A.png", {{"X0000", 0, 0, 1, 1}, {"X0001", 50, 0, 20, 5}}), "X0001"},
        {"NoHeight.plist", "<plist version=\"1.0\"><dict><key>format</key><integer>1</integer>"
                           "<key>texture</key><string>A.png</string><key>frames</key><dict>"
                           "<key>X0000</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
                           "<key>w</key><integer>4</integer></dict></dict></dict></plist>", "X0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (!c.text.empty())
            rendertest::writeText(path(c.file), c.text);
        // Lines from an earlier case must not satisfy this one.
        logged_.clear();
        EXPECT_FALSE(cache.addSpriteFramesWithFile(c.file));
        EXPECT_EQ(cache.getSpriteFrameCount(), 0u);
        EXPECT_EQ(cache.getSpriteFrameByName("X0000"), nullptr);
        EXPECT_GE(loggedCount(c.reason), 1) << "no log line names the fault";
    }
}

// A missing frame gives a usable sprite with no size and no texture instead of null, and asking
// for the same name again adds no second log line.
TEST_F(FrameCacheTest, SpriteOfMissingFrameIsEmptyAndLoggedOnce)
{
    Sprite* a = Sprite::createWithSpriteFrameName("Nowhere0000");
    Sprite* b = Sprite::createWithSpriteFrameName("Nowhere0000");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getContentSize(), Size());
    EXPECT_EQ(a->getTexture(), nullptr);
    EXPECT_EQ(loggedCount("Nowhere0000"), 1);
}

} // namespace
