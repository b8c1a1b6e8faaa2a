/*
 * Checks labels made from TrueType fonts: finding the font file, measuring text, rasterising it
 * into a texture and drawing that texture tinted. Measurements are compared with each other or
 * with the font's own metrics instead of fixed numbers, so they do not depend on the exact font
 * installed. Fonts come from a shared cache keyed by file and size; tests either purge it or count
 * relative to its earlier content. Ink checks count pixels in the label's texture, and the last
 * test reads pixels from a renderer without a window.
 */
#include "engine/render/Renderer.hpp"
#include "engine/text/FontCache.hpp"
#include "engine/text/Label.hpp"
#include "engine/text/TrueTypeFont.hpp"
#include "engine/text/Utf8.hpp"
#include "tests/engine/text/TextTestSupport.hpp"

#include <SDL.h>

#include <cmath>

using namespace eng;

namespace {

// The build supplies this path, so the tests use a font of the machine they are built for.
const std::string kFont = DORV_SYSTEM_FONT;

class TrueTypeLabelTest : public texttest::TextTest {};

TEST_F(TrueTypeLabelTest, GameFontNameFindsTheKoreanFaceInTheGeneratedResources)
{
    FileUtils& fu = FileUtils::getInstance();
    // Root, search path and resolution folder together decide where the font name is looked up, so
    // all three are set before the first lookup.
    fu.setResourceRoots({DORV_GENERATED_RESOURCES});
    fu.setSearchPaths({"Published-iOS"});
    fu.setSearchResolutionsOrder({"resources-iphonehd"});
    // Drops lookups remembered under the previous paths, which could otherwise answer for the new
    // ones.
    fu.purgeCachedEntries();

    auto font = FontCache::getInstance().getFont("fonts/NotoSansCJKkr-Bold.ttf", 32);
    ASSERT_NE(font, nullptr) << "the build copies the system font into the resource tree";
    // The font file holds several faces although its name ends in .ttf, so opening it has to pick
    // the Korean one, index 1, and not the first.
    EXPECT_EQ(font->getFaceIndex(), 1);
    EXPECT_EQ(font->getFamilyName(), "Noto Sans CJK KR");

    Label* label = Label::createWithTTF("한글", "fonts/NotoSansCJKkr-Bold.ttf", 32);
    EXPECT_TRUE(label->hasFont());
    EXPECT_GT(label->getContentSize().width, 0.f);
}

TEST_F(TrueTypeLabelTest, SizesAreWholeAndRepeatWhenTheFontIsOpenedAgain)
{
    // The cases mix scripts, accents, symbols and sizes, since rounding of glyph widths differs
    // between them.
    const struct {
        const char* text;
        float size;
    } cases[] = {{"가나다", 72}, {"0.00", 16}, {"∞", 80}, {"Poésie élève", 40}, {"ひらがな 発分", 48}};
    for (const auto& c : cases) {
        const Size first = Label::createWithTTF(c.text, kFont, c.size)->getContentSize();
        // Without the purge the second label would reuse the cached font, and the comparison would
        // not test a reopened one.
        FontCache::getInstance().purge(); // a fresh font must measure the same
        const Size again = Label::createWithTTF(c.text, kFont, c.size)->getContentSize();
        EXPECT_EQ(first, again) << c.text;
        // A size equal to its own floor has no fraction, so the label's box fits whole pixels at
        // design scale.
        EXPECT_EQ(first.width, std::floor(first.width)) << c.text;
        EXPECT_EQ(first.height, std::floor(first.height)) << c.text;
        EXPECT_GT(first.width, 0.f) << c.text;
        EXPECT_GT(first.height, 0.f) << c.text;
    }
}

TEST_F(TrueTypeLabelTest, SizesFollowTheTextAndTheFontSize)
{
    const Size one = Label::createWithTTF("가", kFont, 48)->getContentSize();
    const Size two = Label::createWithTTF("가나", kFont, 48)->getContentSize();
    const Size three = Label::createWithTTF("가나다", kFont, 48)->getContentSize();
    EXPECT_LT(one.width, two.width);
    EXPECT_LT(two.width, three.width);
    EXPECT_EQ(one.height, three.height) << "one line is one line high, whatever its length";

    const Size big = Label::createWithTTF("가", kFont, 96)->getContentSize();
    // Doubling the font size should about double the box; the factor 1.8 leaves room for rounding
    // to whole pixels.
    EXPECT_GT(big.width, 1.8f * one.width);
    EXPECT_GT(big.height, 1.8f * one.height);

    auto font = FontCache::getInstance().getFont(kFont, 48);
    ASSERT_NE(font, nullptr);
    const Size lines = Label::createWithTTF("가나다\n가", kFont, 48)->getContentSize();
    EXPECT_EQ(lines.width, three.width) << "as wide as the widest line";
    // A further line adds the font's line skip, the distance between lines, and not a second full
    // line height.
    EXPECT_EQ(lines.height, one.height + float(font->getLineSkip()));

    // Empty text has no size at all, not even the height of one line.
    EXPECT_EQ(Label::createWithTTF("", kFont, 48)->getContentSize(), Size());
}

TEST_F(TrueTypeLabelTest, EveryScriptTheGameShowsHasGlyphsAndInk)
{
    auto font = FontCache::getInstance().getFont(kFont, 48);
    ASSERT_NE(font, nullptr);
    const char* texts[] = {"한국어 ㄱㅏ", "ひらがな カタカナ", "発分", "àéèêëïôûç ñ ¿¡", "∞", "+5.0 (12)"};
    for (const char* text : texts) {
        // Decoding goes by code point rather than by byte, because most of these characters take
        // several bytes in UTF-8. Spaces are exempt from the glyph check.
        for (char32_t cp : utf8::decode(text))
            EXPECT_TRUE(cp == U' ' || font->hasGlyph(cp)) << text << " lacks U+" << std::hex << unsigned(cp);
        Label* label = Label::createWithTTF(text, kFont, 48);
        Texture2D* picture = label->getTexture();
        ASSERT_NE(picture, nullptr) << text;
        EXPECT_EQ(picture->getContentSize(), label->getContentSize()) << text;
        // Having a glyph does not prove that it was drawn, so the picture must also contain a fair
        // amount of ink.
        EXPECT_GT(texttest::inkPixels(picture->getSurface()), 50) << text;
    }
}

TEST_F(TrueTypeLabelTest, ChangingTheTextKeepsTheFontAndRedrawsThePicture)
{
    Label* label = Label::createWithTTF("가", kFont, 72);
    const Size before = label->getContentSize();
    // The version number is noted before the change, since a texture object may be reused for new
    // content and its address would not tell.
    const unsigned version = label->getTexture()->getVersion();

    label->setString("가나다라");
    EXPECT_EQ(label->getString(), "가나다라");
    EXPECT_EQ(label->getFontFile(), kFont);
    EXPECT_EQ(label->getFontSize(), 72.f);
    EXPECT_GT(label->getContentSize().width, before.width);
    // A label whose text was changed must measure the same as one created with that text, so
    // nothing of the old text may linger.
    EXPECT_EQ(label->getContentSize(), Label::createWithTTF("가나다라", kFont, 72)->getContentSize());
    Texture2D* picture = label->getTexture();
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->getVersion(), version);
    EXPECT_EQ(picture->getContentSize(), label->getContentSize());

    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size());
    // An empty label has no texture, so callers must expect null here.
    EXPECT_EQ(label->getTexture(), nullptr);
}

TEST_F(TrueTypeLabelTest, LabelsOfOneFileAndSizeShareOneFont)
{
    FontCache& cache = FontCache::getInstance();
    // Counts are taken relative to this, as earlier tests may have left fonts in the cache.
    const std::size_t before = cache.getFontCount();
    Label::createWithTTF("a", kFont, 32);
    Label::createWithTTF("b", kFont, 32);
    EXPECT_EQ(cache.getFontCount(), before + 1);
    // The size is part of the cache key, so 40 adds a second font for the same file.
    Label::createWithTTF("c", kFont, 40);
    EXPECT_EQ(cache.getFontCount(), before + 2);
    EXPECT_EQ(cache.getFont(kFont, 32), cache.getFont(kFont, 32));
}

TEST_F(TrueTypeLabelTest, MissingFontGivesAnEmptyLabelAndOneLogLine)
{
    Label* a = Label::createWithTTF("가", "fonts/Nowhere.ttf", 32);
    Label* b = Label::createWithTTF("나", "fonts/Nowhere.ttf", 32);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(a->hasFont());
    EXPECT_EQ(a->getContentSize(), Size());
    EXPECT_EQ(a->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Text can still be set without a font; it is stored, but no picture comes of it.
    a->setString("다");
    EXPECT_EQ(a->getString(), "다");
    EXPECT_EQ(a->getTexture(), nullptr);
    EXPECT_EQ(loggedCount("fonts/Nowhere.ttf"), 1);

    // Not a font at all: also empty, never a crash.
    writeText("fonts_broken.ttf", "not a font");
    EXPECT_FALSE(Label::createWithTTF("x", "fonts_broken.ttf", 32)->hasFont());
    // A good file does not help when the size is zero: the label ends up without a font as well.
    EXPECT_FALSE(Label::createWithTTF("x", kFont, 0)->hasFont());
}

TEST_F(TrueTypeLabelTest, LinesSitLeftCentredOrRightInTheBlock)
{
    // A wide first line and a narrow second one: where the second line's ink lies.
    const struct {
        TextHAlignment align;
        float expectedCentre; // fraction of the block width
    } cases[] = {{TextHAlignment::Left, 0.f}, {TextHAlignment::Center, 0.5f}, {TextHAlignment::Right, 1.f}};
    auto font = FontCache::getInstance().getFont(kFont, 40);
    ASSERT_NE(font, nullptr);
    for (const auto& c : cases) {
        Label* label = Label::createWithTTF("가나다라마바사\n가", kFont, 40);
        EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::Left);
        label->setAlignment(c.align, TextVAlignment::Top);
        const SDL_Surface* s = label->getTexture()->getSurface();
        const int w = s->w;
        // The width of the second line alone, measured by the same font, tells how much room
        // alignment has to distribute.
        const int narrow = font->measureLine("가");
        // The fraction applies to the spare width. With a block of 280 and a line of 40, the line
        // starts at 0, 120 or 240.
        const int x0 = int(std::lround(c.expectedCentre * float(w - narrow)));
        // Surface rows count down from the top, so the second line begins one line skip down.
        const int top = font->getLineSkip();
        const int inside = texttest::inkPixels(s, x0, top, x0 + narrow, s->h);
        const int all = texttest::inkPixels(s, 0, top, w, s->h);
        // Guards the comparison below, which would also hold if the second line had no ink at all.
        EXPECT_GT(all, 20);
        // Ink inside the expected span equals all ink in the row band, so none lies to either
        // side.
        EXPECT_EQ(inside, all) << "second line outside its place for alignment " << int(c.align);
    }
}

TEST_F(TrueTypeLabelTest, DrawsTintedByColourAndOpacity)
{
    auto renderer = Renderer::createHeadless(200, 100);
    ASSERT_NE(renderer, nullptr);
    renderer->setDesignResolution(Size(200, 100));

    // An odd number of squares puts solid ink at the middle of the label, where the pixel is read.
    Label* label = Label::createWithTTF("■■■", kFont, 48);
    label->setPosition(100, 50);
    EXPECT_EQ(label->getColor(), Color3B::white());
    label->setColor(Color3B(255, 255, 0));
    // Channel by channel, (255, 255, 0) times (255, 0, 255) leaves (255, 0, 0).
    label->setTextColor(Color3B(255, 0, 255)); // multiplies: red is left

    renderer->beginFrame(Color4F(0.f, 0.f, 0.f, 1.f));
    label->visit(*renderer, AffineTransform::identity());
    renderer->present();
    EXPECT_EQ(renderer->getDrawCount(), 1u);

    // The middle square's centre sits at the label's centre.
    const std::uint32_t px = renderer->readPixel(100, 50);
    // The pixel is packed as red, green, blue, alpha from the highest byte down.
    const int r = int(px >> 24), g = int((px >> 16) & 0xff), b = int((px >> 8) & 0xff);
    // The limits of 200 and 40 tolerate small losses from smoothing while still telling full
    // channels from empty ones.
    EXPECT_GT(r, 200) << std::hex << px;
    EXPECT_LT(g, 40);
    EXPECT_LT(b, 40);

    label->setOpacity(0);
    // Starting a frame resets the draw count, so 0 below means that the fully transparent label
    // issued no draw.
    renderer->beginFrame();
    label->visit(*renderer, AffineTransform::identity());
    EXPECT_EQ(renderer->getDrawCount(), 0u);
}

} // namespace
