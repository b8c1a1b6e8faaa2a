/*
 * Follows a bitmap font from its text to pixels: parsing, laying out lines, checking glyphs
 * against the page picture, and drawing through a label. The fixture writes a tiny font and its
 * page into the temporary resource root, so a test can parse the string directly or load the font
 * by file name. Laid-out rectangles count y upwards from the bottom of the text block, while
 * rectangles on the page count from the picture's top left. Refused input is judged by the
 * captured log as well as by the result.
 */
#include "engine/render/Renderer.hpp"
#include "engine/text/BMFont.hpp"
#include "engine/text/Label.hpp"
#include "tests/engine/text/TextTestSupport.hpp"

#include <SDL.h>
#include <SDL_image.h>

using namespace eng;

namespace {

// A 16 x 8 page: 'A' is a white 4 x 6 block at (0, 0), 'B' a white 3 x 6
// block at (4, 0); everything else transparent.
const char* kTinyFnt =
    "info face=\"Tiny\" size=8 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
    "padding=0,0,0,0 spacing=1,1\n"
    "common lineHeight=10 base=8 scaleW=16 scaleH=8 pages=1 packed=0\n"
    "page id=0 file=\"tiny_0.png\"\n"
    "chars count=3\n"
    "char id=65   x=0 y=0 width=4 height=6 xoffset=0 yoffset=2 xadvance=5 page=0 chnl=15\n"
    "char id=66   x=4 y=0 width=3 height=6 xoffset=1 yoffset=2 xadvance=5 page=0 chnl=15\n"
    "char id=32   x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=3 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-1\n";

// Adds the tiny font and its page to the empty resource root of TextTest.
class BMFontTest : public texttest::TextTest {
protected:
    void SetUp() override
    {
        // Must come first: it creates the folder that writeText() and path() refer to.
        TextTest::SetUp();
        writeText("tiny.fnt", kTinyFnt);
        // RGBA32 means the byte order R, G, B, A on every platform, so p[3] below is the alpha.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) {
                // Rows are stepped by the pitch, which may be larger than 16 * 4 bytes.
                auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
                // The two blocks touch: A fills columns 0 to 3 and B columns 4 to 6, both in rows
                // 0 to 5.
                const bool ink = y < 6 && x < 7;
                p[0] = p[1] = p[2] = 255;
                // The colour is white everywhere and only the alpha marks the ink, so a label's
                // colour can tint the glyph.
                p[3] = ink ? 255 : 0;
            }
        ASSERT_EQ(IMG_SavePNG(s, path("tiny_0.png").c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }
};

TEST_F(BMFontTest, ParsesMetricsGlyphsAndKerning)
{
    BMFont font;
    ASSERT_TRUE(font.parse(kTinyFnt, "tiny.fnt"));
    EXPECT_EQ(font.getLineHeight(), 10);
    EXPECT_EQ(font.getBase(), 8);
    ASSERT_EQ(font.getPageFiles().size(), 1u);
    EXPECT_EQ(font.getPageFiles()[0], "tiny_0.png");
    EXPECT_EQ(font.getGlyphCount(), 3u);
    const BMFont::Glyph* b = font.getGlyph(U'B');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->x, 4);
    EXPECT_EQ(b->width, 3);
    EXPECT_EQ(b->xoffset, 1);
    EXPECT_EQ(b->yoffset, 2);
    // An unknown character gives null, not a substitute glyph.
    EXPECT_EQ(font.getGlyph(U'?'), nullptr);
    EXPECT_EQ(font.getKerning(U'A', U'B'), -1);
    // Kerning depends on the order of the pair; a pair that is not listed counts as 0.
    EXPECT_EQ(font.getKerning(U'B', U'A'), 0);
}

TEST_F(BMFontTest, LaysOutLinesWithKerningAdvanceAndAlignment)
{
    BMFont font;
    ASSERT_TRUE(font.parse(kTinyFnt, "tiny.fnt"));

    // "AB": A at pen 0, B at pen 5 - 1 = 4 (plus its offset 1); the pen ends at 9.
    BMFont::Layout ab = font.layout("AB", TextHAlignment::Left);
    // The width is the pen's end and the height one lineHeight, whatever the ink covers: B's ink
    // ends at 5 + 3 = 8, the width is 9.
    EXPECT_EQ(ab.size, Size(9, 10));
    ASSERT_EQ(ab.quads.size(), 2u);
    EXPECT_EQ(ab.quads[0].dest, Rect(0, 2, 4, 6)); // top 10 - yoffset 2, 6 high
    EXPECT_EQ(ab.quads[1].dest, Rect(5, 2, 3, 6));
    EXPECT_EQ(ab.quads[1].texRect, Rect(4, 0, 3, 6));

    // A character the font lacks is skipped and breaks the kerning pair.
    EXPECT_EQ(font.layout("A?B", TextHAlignment::Left).size, Size(10, 10));
    // A blank advances without a quad.
    BMFont::Layout spaced = font.layout("A A", TextHAlignment::Left);
    // 5 for A, 3 for the blank and 5 for A again; the blank's 0 x 0 glyph moves the pen only.
    EXPECT_EQ(spaced.size.width, 13.f);
    EXPECT_EQ(spaced.quads.size(), 2u);

    // The second line "A" is 5 wide in a block of 9, which leaves 4 units: none go before it on
    // the left, half of them centred, all of them on the right.
    const struct {
        TextHAlignment align;
        float secondLineX;
    } cases[] = {{TextHAlignment::Left, 0.f}, {TextHAlignment::Center, 2.f}, {TextHAlignment::Right, 4.f}};
    for (const auto& c : cases) {
        BMFont::Layout two = font.layout("AB\nA", c.align);
        EXPECT_EQ(two.size, Size(9, 20));
        ASSERT_EQ(two.quads.size(), 3u);
        // Two lines are 20 high, so the first glyph's bottom is at 20 - 2 - 6 = 12, and that of
        // the second line at 10 - 2 - 6 = 2.
        EXPECT_EQ(two.quads[0].dest.origin.y, 12.f) << "first line on top";
        EXPECT_EQ(two.quads[2].dest, Rect(c.secondLineX, 2, 4, 6)) << int(c.align);
    }
    // Empty text has no height either, not one empty line.
    EXPECT_EQ(font.layout("", TextHAlignment::Left).size, Size());
}

TEST_F(BMFontTest, MalformedFilesAreRejectedWithFileLineAndKey)
{
    // Each text breaks one rule, and `expected` is the part of the message that names it. The two
    // range cases lie just outside int: 4294967297 is 2^32 + 1, which would turn into a plausible
    // 1 if cut to 32 bits, and -2147483649 is one below the smallest int.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"page id=0 file=\"a.png\"\n", "\"page\" before \"common\""},
        {"common base=8 pages=1\n", "lacks \"lineHeight\""},
        {"common lineHeight=10 base=8 pages=1\npage id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=1 height=1 "
         "xoffset=0 yoffset=0 page=0\n",
         ":3: \"char\" lacks \"xadvance\""},
        {"common lineHeight=ten base=8 pages=1\n", "\"lineHeight\" is not an integer: \"ten\""},
        {"common lineHeight=10 base=8 pages=1\npage id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=1 height=1 "
         "xoffset=0 yoffset=0 xadvance=1 page=2\n",
         "on page 2"},
        {"common lineHeight=10 base=8 pages=2\npage id=0 file=\"a.png\"\n", "page 1 has no \"page\" line"},
        {"common lineHeight=10 base=8 pages=1\npage id=0 file=\"a.png\n", "unterminated quote"},
        {"info face=\"x\"\n", "no \"common\" line"},
        {"common lineHeight=10 base=8 pages=1\npage id=0 file=\"a.png\"\nchar id=65 x=4294967297 y=0 width=1 "
         "height=1 xoffset=0 yoffset=0 xadvance=1 page=0\n",
         "\"x\" is out of range: 4294967297"},
        {"common lineHeight=10 base=8 pages=1\npage id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=1 "
         "height=1 xoffset=-2147483649 yoffset=0 xadvance=1 page=0\n",
         "\"xoffset\" is out of range: -2147483649"},
    };
    for (const auto& c : cases) {
        // The log is shared by the whole test, so it is emptied before each case to make the count
        // below belong to that case.
        logged_.clear();
        BMFont font;
        EXPECT_FALSE(font.parse(c.text, "bad.fnt")) << c.text;
        // A refused file leaves no glyphs behind, even when the fault comes after lines that were
        // fine.
        EXPECT_EQ(font.getGlyphCount(), 0u);
        // One message per refused file: parsing stops at the first fault instead of adding errors
        // that follow from it.
        ASSERT_EQ(logged_.size(), 1u) << c.text;
        EXPECT_NE(logged_[0].find("bad.fnt:"), std::string::npos) << logged_[0];
        EXPECT_NE(logged_[0].find(c.expected), std::string::npos) << logged_[0];
    }
}

TEST_F(BMFontTest, LabelMeasuresAndDrawsItsGlyphsFromThePage)
{
    Label* label = Label::createWithBMFont("tiny.fnt", "AB");
    ASSERT_TRUE(label->hasFont());
    EXPECT_TRUE(label->isBitmapFont());
    // Same numbers as the layout of "AB": 5 - 1 + 5 = 9 wide, one line of 10 high.
    EXPECT_EQ(label->getContentSize(), Size(9, 10));
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // A new string is measured at once, before anything is drawn: the width stays 9 and the height
    // doubles.
    label->setString("AB\nAB");
    EXPECT_EQ(label->getContentSize(), Size(9, 20));
    label->setString("A");

    auto renderer = Renderer::createHeadless(40, 40);
    ASSERT_NE(renderer, nullptr);
    // Design size equals the frame, so design units and pixels differ only in the direction of y:
    // pixel row = 40 - y.
    renderer->setDesignResolution(Size(40, 40));
    // With the anchor at the corner, the label's position is the lower left corner of its layout.
    label->setAnchorPoint(Vec2(0.f, 0.f));
    label->setPosition(10, 10);
    label->setColor(Color3B::yellow());
    renderer->beginFrame(Color4F(0.f, 0.f, 0.f, 1.f));
    label->visit(*renderer, AffineTransform::identity());
    renderer->present();
    // One draw for the one glyph of "A".
    EXPECT_EQ(renderer->getDrawCount(), 1u);
    // 'A' covers design x 10..14, y 12..18: pixel rows 22..28 from the top.
    EXPECT_EQ(renderer->readPixel(12, 25) >> 8, 0xffff00u);
    // The shift drops the alpha, leaving RGB to compare. Column 16 lies past the glyph's right
    // edge at 14.
    EXPECT_EQ(renderer->readPixel(16, 25) >> 8, 0u) << "right of the glyph";
    EXPECT_EQ(renderer->readPixel(12, 29) >> 8, 0u) << "below the glyph (its yoffset leaves the line's top free)";
}

// Glyph rectangles are checked against the page picture when the font loads:
// one outside (or overflowing int on the way) is dropped and logged with the
// file and the glyph; the others draw, and nothing reads outside the page.
TEST_F(BMFontTest, GlyphsOutsideTheirPageAreDroppedAndLogged)
{
    // The page is 16 x 8. Glyph 67 overflows in x + width, 70 in both directions; 68 ends at
    // column 10 + 10 = 20 and 69 at row 4 + 6 = 10. Glyph 71 ends at 12 + 4 = 16 and 2 + 6 = 8,
    // exactly the corner, and stays.
    writeText("wild.fnt", "common lineHeight=10 base=8 pages=1\n"
                          "page id=0 file=\"tiny_0.png\"\n"
                          "char id=65 x=0 y=0 width=4 height=6 xoffset=0 yoffset=2 xadvance=5 page=0\n"
                          "char id=67 x=1 y=0 width=2147483647 height=6 xoffset=0 yoffset=2 xadvance=5 page=0\n"
                          "char id=68 x=10 y=0 width=10 height=6 xoffset=0 yoffset=2 xadvance=5 page=0\n"
                          "char id=69 x=0 y=4 width=4 height=6 xoffset=0 yoffset=2 xadvance=5 page=0\n"
                          "char id=70 x=2147483647 y=2147483647 width=2147483647 height=2147483647 xoffset=0 "
                          "yoffset=2 xadvance=5 page=0\n"
                          "char id=71 x=12 y=2 width=4 height=6 xoffset=0 yoffset=2 xadvance=5 page=0\n");
    // load() rather than parse(), because the check needs the size of the page picture, which the
    // font's text alone does not give.
    std::shared_ptr<const BMFont> font = BMFont::load("wild.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font->getGlyph(U'A'), nullptr);
    EXPECT_NE(font->getGlyph(U'G'), nullptr) << "a glyph reaching the page's corner exactly is whole";
    for (const char* id : {"67", "68", "69", "70"}) {
        // The blank after the number keeps an id from matching a longer one that starts with the
        // same digits.
        EXPECT_EQ(loggedCount("wild.fnt: \"char\" id " + std::string(id) + " "), 1) << id;
        // The ids are code points: 67 to 70 are the letters C to F in the label below.
        EXPECT_EQ(font->getGlyph(char32_t(std::stoi(id))), nullptr) << id;
    }

    // C, D, E and F were dropped and are skipped like characters the font never had.
    Label* label = Label::createWithBMFont("wild.fnt", "ACDEFG");
    auto renderer = Renderer::createHeadless(60, 40);
    ASSERT_NE(renderer, nullptr);
    renderer->setDesignResolution(Size(60, 40));
    label->setAnchorPoint(Vec2(0.f, 0.f));
    label->setPosition(10, 10);
    renderer->beginFrame(Color4F(0.f, 0.f, 0.f, 1.f));
    label->visit(*renderer, AffineTransform::identity());
    renderer->present();
    EXPECT_EQ(renderer->getDrawCount(), 2u) << "A and G";
}

TEST_F(BMFontTest, MissingFontOrPageNeverCrashes)
{
    // Two labels ask for the same missing font, and the single log line expected below shows that
    // the failure is remembered instead of being looked up again.
    Label* a = Label::createWithBMFont("nothere.fnt", "12");
    Label* b = Label::createWithBMFont("nothere.fnt", "34");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(a->hasFont());
    EXPECT_EQ(a->getContentSize(), Size());
    // The text is kept even without a font to show it.
    EXPECT_EQ(b->getString(), "34");
    EXPECT_EQ(loggedCount("nothere.fnt"), 1);

    // The picture goes before this test first uses the font, and SetUp has emptied the caches, so
    // no earlier copy of the page can stand in for it.
    std::filesystem::remove(path("tiny_0.png"));
    Label* label = Label::createWithBMFont("tiny.fnt", "AB");
    // Advances and kerning come from the .fnt text; the glyphs stay although there is no picture
    // to check them against.
    EXPECT_EQ(label->getContentSize(), Size(9, 10)) << "measuring needs no page";
    auto renderer = Renderer::createHeadless(20, 20);
    ASSERT_NE(renderer, nullptr);
    renderer->beginFrame();
    label->visit(*renderer, AffineTransform::identity());
    // Without a page the visit issues no draw at all.
    EXPECT_EQ(renderer->getDrawCount(), 0u);
}

} // namespace
