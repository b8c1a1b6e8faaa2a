// Draws every picture of the table and checks what a player would take for a fault: a figure cut
// at the picture's edge, and two pictures that should differ but are the same.
#include "Canvas.hpp"
#include "Inputs.hpp"
#include "Styles.hpp"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <regex>
#include <set>
#include <thread>

using namespace respack;

namespace {

struct Drawn {
    const Row* row = nullptr;
    bool ok = false;
    std::string error;
    std::string digest;            // of the size and pixels
    bool blank = true;
    int left = 0, top = 0, right = 0, bottom = 0; // opaque bounding box, inclusive
};

// Pixels with less cover than this are soft shadow or anti-aliasing, not the figure.
constexpr int kOpaque = 24;

const std::vector<Drawn>& drawnPictures()
{
    static const std::vector<Drawn> all = [] {
        static Inputs in;
        std::string error;
        if (!in.load(RESPACK_TABLE, RESPACK_TEXTS, RESPACK_DATA, error))
            throw std::runtime_error(error);
        setFontFile(RESPACK_FONT);
        std::vector<Drawn> out;
        for (const Row& r : in.rows)
            if (r.kind == "png" || r.kind == "frame")
                out.push_back(Drawn{&r, false, {}, {}, true, 0, 0, 0, 0});
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            for (std::size_t i; (i = next++) < out.size();) {
                Drawn& d = out[i];
                const Row& r = *d.row;
                cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.w, r.h);
                cairo_t* cr = cairo_create(s);
                d.ok = drawRow(cr, r, in, d.error);
                cairo_destroy(cr);
                cairo_surface_flush(s);
                const unsigned char* px = cairo_image_surface_get_data(s);
                const int stride = cairo_image_surface_get_stride(s);
                std::string bytes = std::to_string(r.w) + "x" + std::to_string(r.h) + ":";
                d.left = r.w;
                d.top = r.h;
                d.right = d.bottom = -1;
                for (int y = 0; y < r.h; ++y) {
                    const auto* rowPx = reinterpret_cast<const std::uint32_t*>(px + y * stride);
                    bytes.append(reinterpret_cast<const char*>(rowPx), std::size_t(r.w) * 4);
                    for (int x = 0; x < r.w; ++x)
                        if (int(rowPx[x] >> 24) >= kOpaque) {
                            d.left = std::min(d.left, x);
                            d.right = std::max(d.right, x);
                            d.top = std::min(d.top, y);
                            d.bottom = std::max(d.bottom, y);
                        }
                }
                d.blank = d.right < 0;
                d.digest = hashHex(bytes);
                cairo_surface_destroy(s);
            }
        };
        std::vector<std::thread> pool;
        const unsigned n = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
        for (unsigned t = 0; t < n; ++t)
            pool.emplace_back(work);
        for (std::thread& t : pool)
            t.join();
        return out;
    }();
    return all;
}

// Pictures whose drawing is meant to reach an edge: the edges it may touch ("lrtb": left, right,
// top, bottom) for names matching the pattern. Everything else keeps a clear pixel on every side.
struct Bleed {
    const char* pattern;
    const char* edges;
    const char* why;
};

const Bleed kBleeds[] = {
    {"(BG|Bg|bg)_.*", "lrtb", "backgrounds and their tiles fill the screen"},
    {"Mrk_bar(Red|Green)\\.png|GraphBar\\.png|Mrk_(white|White).*", "lrtb", "bars and tinted fills are scaled"},
    {"Mrk_second.*", "b", "the corner second is a bust: the screen's edge cuts his shoulders"},
    {"Title_.*|Mrk_dorvAppTitle.*", "lr", "title ribbons end in notched tails at the picture's sides"},
    {"Title_Mode_.*", "t", "the flat mode ribbon's tails reach its top"},
    {"Mrk_genreBtn.*", "lrtb", "the maker's-apps genre buttons are columns of one band"},
    {"Mrk_dorv_genre.*|Btn_ListMenu_.*|Btn_Hard_.*|Waku_Clear_.*|Mrk_mondaiwaku.*", "lrtb",
     "panels, frames and square buttons fill their box"},
    {"Obj_Sandbag.*", "t", "the bag hangs from its rope at the top"},
    {"Label_Help\\.png", "b", "the speech bubble's tail points down"},
};

std::string edgesTouched(const Drawn& d)
{
    std::string e;
    if (d.blank)
        return e;
    if (d.left == 0)
        e += 'l';
    if (d.right == d.row->w - 1)
        e += 'r';
    if (d.top == 0)
        e += 't';
    if (d.bottom == d.row->h - 1)
        e += 'b';
    return e;
}

TEST(PictureTest, EveryRowDraws)
{
    for (const Drawn& d : drawnPictures())
        EXPECT_TRUE(d.ok) << d.row->name << ": " << d.error;
}

TEST(PictureTest, FiguresStayInsideTheirPictures)
{
    std::vector<std::pair<std::regex, const Bleed*>> bleeds;
    for (const Bleed& b : kBleeds)
        bleeds.emplace_back(std::regex(b.pattern), &b);
    std::vector<std::string> cut;
    for (const Drawn& d : drawnPictures()) {
        std::string allowed;
        for (const auto& [re, b] : bleeds)
            if (std::regex_match(d.row->name, re))
                allowed += b->edges;
        std::string bad;
        for (char e : edgesTouched(d))
            if (allowed.find(e) == std::string::npos)
                bad += e;
        if (!bad.empty())
            cut.push_back(d.row->name + " (" + d.row->style + ") touches " + bad);
    }
    std::string list;
    for (const std::string& c : cut)
        list += "\n  " + c;
    EXPECT_TRUE(cut.empty()) << cut.size() << " pictures cut at their edges:" << list;
}

// Pictures that stand for different things on different screens and must not look the same.
const std::vector<std::vector<std::string>> kMustDiffer = {
    {"BG_Taisen.png", "BG_PlayKekka1.png", "BG_mokuhyo1.png"},
    {"Mrk_roundBoard1.png", "Mrk_scoreBoard1.png", "Mrk_timeBoard1.png", "Mrk_timeAttackBoard1.png"},
    {"BG_NoLimitTaisen.png", "BG_mokuhyo2.png"},
    {"BG_TimeAttack.png", "BG_TimeAttackMenu.png"},
    {"Btn_StartChallengeNoLimit0001.png", "Btn_StartSpellNoLimit0001.png"},
    {"Btn_MenuChallengeNoLimit0000", "Btn_MenuSpellNoLimit0000"},
};

TEST(PictureTest, PicturesThatMustDifferDiffer)
{
    std::map<std::string, const Drawn*> byName;
    for (const Drawn& d : drawnPictures())
        byName[d.row->name] = &d;
    for (const auto& group : kMustDiffer)
        for (std::size_t i = 0; i < group.size(); ++i) {
            ASSERT_TRUE(byName.count(group[i])) << group[i] << " is not in the table";
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_NE(byName[group[i]]->digest, byName[group[j]]->digest)
                    << group[i] << " and " << group[j] << " are the same picture";
        }
}

// Rows meant to be the same picture under two names: every member of a set of identical pictures
// must match one and the same pattern. Pose frames that hold a pose (same name but for the
// numbers) and localised pictures whose text reads the same are intended without a listing.
const char* const kIntendedSame[] = {
    "Robo_Kata_(Migi|Hidari)0000",                 // the shoulders are symmetric
    "Bg_DorvAppWhite\\.png|Bg_white\\.png",         // white fills tinted by the screen
    "Mrk_mondaiwaku(|Street|TimeAttack)_illust1\\.png", // the empty illustration frame
};

// A name with its numbers and its language tag taken out: pose frames of one part, and one
// picture in several languages, share it.
std::string stem(const std::string& name)
{
    static const std::regex digits("[0-9]+"), lang("_(ja|en|fr|es)(?=[0-9._]|$)");
    return std::regex_replace(std::regex_replace(name, lang, ""), digits, "#");
}

TEST(PictureTest, NoTwoRowsAreTheSamePicture)
{
    std::map<std::string, std::vector<std::string>> byDigest;
    for (const Drawn& d : drawnPictures())
        if (d.row->style != "null")
            byDigest[d.digest].push_back(d.row->name);
    std::vector<std::regex> intended;
    for (const char* p : kIntendedSame)
        intended.emplace_back(p);
    std::string list;
    int groups = 0;
    for (const auto& [digest, names] : byDigest) {
        if (names.size() < 2)
            continue;
        const bool listed = std::any_of(intended.begin(), intended.end(), [&](const std::regex& re) {
            return std::all_of(names.begin(), names.end(), [&](const std::string& n) { return std::regex_match(n, re); });
        });
        const bool frames = std::all_of(names.begin(), names.end(), [&](const std::string& n) { return stem(n) == stem(names[0]); });
        if (listed || frames)
            continue;
        ++groups;
        list += "\n ";
        for (const std::string& n : names)
            list += " " + n;
    }
    EXPECT_EQ(groups, 0) << "identical pictures under different names:" << list;
}

// Training shows up to four letters, each in its own frame, 4/5 of the frame picture's width apart;
// the drawn frames must not touch, and the split letters must fit inside them.
TEST(PictureTest, TrainingLetterFramesKeepAGapWithFourLetters)
{
    for (const Drawn& d : drawnPictures()) {
        if (d.row->name != "Mrk_mondaiwaku_single1.png")
            continue;
        const double step = 4.0 * d.row->w / 5.0;
        const int drawn = d.right - d.left + 1;
        EXPECT_GE(step - drawn, 6) << "frames " << drawn << " wide, " << step << " apart";
        EXPECT_GE(drawn - 12, 100) << "a split letter is 100 wide";
        return;
    }
    FAIL() << "no training frame in the table";
}

// The word boards show the letters (72 px) across the middle, the meaning (32 px) just above and the
// reading just below: both label lines must clear the board's inner border (11 px in, plus the line).
TEST(PictureTest, BoardLabelsClearTheBoardsBorder)
{
    const auto& pictures = drawnPictures(); // also sets the game's font
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cr = cairo_create(s);
    auto lineHeight = [&](double size) {
        useGameFont(cr, size);
        cairo_font_extents_t fe;
        cairo_font_extents(cr, &fe);
        return fe.ascent + fe.descent;
    };
    const double letters = lineHeight(72), label = lineHeight(32);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    int boards = 0;
    for (const Drawn& d : pictures) {
        if (d.row->style != "board")
            continue;
        ++boards;
        const double h = d.row->h, inner = 12;
        const double farEdge = h / 2 + letters / 2 + label; // the meaning's line reaches this far from the bottom
        EXPECT_LE(farEdge, h - inner) << d.row->name << ": the meaning line meets the border";
        EXPECT_GE(h / 2 - letters / 2 - label, inner) << d.row->name << ": the reading line meets the border";
    }
    EXPECT_GE(boards, 4);
}

// A picture drawn on a surface of its own, for a test to read its pixels.
struct RowSurface {
    explicit RowSurface(const Row& row)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, row.w, row.h))
    {
        static Inputs in;
        cairo_t* cr = cairo_create(surface);
        ok = drawRow(cr, row, in, error);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    ~RowSurface() { cairo_surface_destroy(surface); }
    RowSurface(const RowSurface&) = delete;
    RowSurface& operator=(const RowSurface&) = delete;
    const unsigned char* data() const { return cairo_image_surface_get_data(surface); }
    int stride() const { return cairo_image_surface_get_stride(surface); }

    cairo_surface_t* surface;
    bool ok = false;
    std::string error;
};

const Drawn* drawnNamed(const std::string& name)
{
    for (const Drawn& d : drawnPictures())
        if (d.row->name == name)
            return &d;
    return nullptr;
}

// The slide show centres each slide on the screen, with the title ribbon above it (its centre one
// ribbon height under the banner band) and the page arrows below it (centred one arrow height up).
// On every phone shape the slide's card must stay clear of both.
TEST(PictureTest, SlidesClearTheTitleRibbonAndTheArrows)
{
    const Drawn* title = drawnNamed("Title_RunelSlide0002.png");
    const Drawn* arrow = drawnNamed("Mrk_mondaiYajirusi2.png");
    ASSERT_TRUE(title && arrow);
    const struct {
        double w, h;
    } screens[] = {{640, 960}, {768, 1024}, {640, 1136}, {640, 1385}};
    constexpr double kGap = 4;
    int slides = 0;
    for (const Drawn& d : drawnPictures()) {
        if (d.row->name.rfind("Slide_RunelYomi", 0) != 0)
            continue;
        ++slides;
        for (const auto& screen : screens) {
            const double banner = screen.w * 50 / 320;
            const double ribbonBottom = screen.h - banner - 1.5 * title->row->h;
            const double arrowsTop = 1.5 * arrow->row->h;
            const double pictureTop = screen.h / 2 + d.row->h / 2.0;
            const double cardTop = pictureTop - d.top, cardBottom = pictureTop - (d.bottom + 1);
            EXPECT_LE(cardTop + kGap, ribbonBottom)
                << d.row->name << " at " << screen.w << "x" << screen.h << ": the title ribbon covers the card";
            EXPECT_GE(cardBottom - kGap, arrowsTop)
                << d.row->name << " at " << screen.w << "x" << screen.h << ": the arrows cover the card";
        }
    }
    EXPECT_EQ(slides, 56);
}

// Letter parts written in a slide's text (ㄱ, ㅏ) stand as tall as the syllables around them; the
// font's own letter parts are about two thirds as tall and look thin beside bold text.
TEST(PictureTest, LetterPartsInSlideTextAreAsTallAsSyllables)
{
    drawnPictures(); // sets the game's font
    auto inkHeight = [](const std::string& text) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 100);
        cairo_t* cr = cairo_create(s);
        TextLook look;
        look.maxSize = 50;
        look.fill = kInk;
        look.fullJamo = true;
        drawText(cr, text, 0, 0, 200, 100, look);
        cairo_destroy(cr);
        cairo_surface_flush(s);
        const unsigned char* px = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        int top = 100, bottom = -1;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                if (int(reinterpret_cast<const std::uint32_t*>(px + y * stride)[x] >> 24) >= 128) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        cairo_surface_destroy(s);
        return bottom - top + 1;
    };
    const int syllable = inkHeight("가");
    for (const char* part : {"ㄱ", "ㅂ", "ㅎ", "ㄲ"})
        EXPECT_GE(inkHeight(part), 0.8 * syllable) << part << " beside 가";
}

// The dictionary: the dial stands with its centre 0.4 dial heights above the screen's bottom, its
// frame and play button on the same centre; the card window's frame has its lower edge on the middle
// of the screen, with the first row of index buttons centred 0.1 button heights above it (kana: five
// buttons 1.5 widths apart, Latin: seven 1.25 widths apart, centred on a 640-wide screen).
TEST(PictureTest, DictionaryDialAndIndexStayOnScreenAndOffTheFrame)
{
    const Drawn* wheel = drawnNamed("Mrk_wheel.png");
    ASSERT_TRUE(wheel);
    const double centre = 0.4 * wheel->row->h;
    for (const char* name : {"Mrk_wheel.png", "Mrk_wheelBG_Waku.png", "Mrk_wheel_mini.png"}) {
        const Drawn* d = drawnNamed(name);
        ASSERT_TRUE(d) << name;
        const double lowest = centre + d->row->h / 2.0 - (d->bottom + 1);
        EXPECT_GE(lowest, 2) << name << " runs past the screen's bottom";
    }
    const Drawn* frame = drawnNamed("BG_DicScene_cover.png");
    ASSERT_TRUE(frame);
    // The frame's bottom rows, up to where the index buttons reach, are one plain colour (no wood,
    // no border line); its sides are 30 wide.
    auto plainBandHeight = [&] {
        const RowSurface drawn(*frame->row);
        EXPECT_TRUE(drawn.ok) << drawn.error;
        const unsigned char* px = drawn.data();
        const int stride = drawn.stride();
        const std::uint32_t colour = reinterpret_cast<const std::uint32_t*>(px + (frame->row->h - 1) * stride)[0];
        int rows = 0;
        for (int y = frame->row->h - 1; y >= 0; --y, ++rows) {
            const auto* line = reinterpret_cast<const std::uint32_t*>(px + y * stride);
            if (!std::all_of(line, line + frame->row->w, [&](std::uint32_t c) { return c == colour; }))
                break;
        }
        return rows;
    };
    const int band = plainBandHeight();
    for (bool kana : {true, false}) {
        const Drawn* b = drawnNamed(kana ? "Mrk_BtnDicIndex_Kana0001.png" : "Mrk_BtnDicIndex_Roma0001.png");
        ASSERT_TRUE(b);
        const double w = b->row->w, h = b->row->h;
        const double reach = 0.1 * h + h / 2 - b->top; // above the middle of the screen
        EXPECT_LE(reach + 2, band) << (kana ? "kana" : "Latin") << " index buttons reach onto the frame";
        const double firstX = 320 - (kana ? 3 : 3.75) * w;
        EXPECT_GE(firstX - w / 2 + b->left, 30) << (kana ? "kana" : "Latin") << " index row runs over the frame's side";
    }
}

// Two backgrounds are not scaled to fill the screen: the sticker board takes the screen's height
// (scale = screen height / its height) and the word list's paper a fixed 2.2. Both centred, they must
// still cover every phone shape, drawn to their edges.
TEST(PictureTest, FixedScaleBackgroundsCoverEveryScreen)
{
    const struct {
        double w, h;
    } screens[] = {{640, 960}, {768, 1024}, {640, 1136}, {640, 1385}};
    for (const char* name : {"Bg_LineSticker.png", "Bg_TangoListMenu.png"}) {
        const Drawn* d = drawnNamed(name);
        ASSERT_TRUE(d) << name;
        EXPECT_EQ(edgesTouched(*d), "lrtb") << name;
        for (const auto& screen : screens) {
            const double scale = std::string(name) == "Bg_TangoListMenu.png" ? 2.2 : screen.h / d->row->h;
            EXPECT_GE(d->row->w * scale, screen.w) << name << " at " << screen.w << "x" << screen.h;
            EXPECT_GE(d->row->h * scale, screen.h) << name << " at " << screen.w << "x" << screen.h;
        }
    }
}

// The sticker promotion writes the sample's number ("(%d)", 36 px, dark grey) at (-0.15, 0.5) of its
// own size in the sample's coordinates: at the sample's lower left corner, reaching 0.35 of its width
// into the picture. The sticker keeps clear of it, and the cork board has a light paper note under it on every
// phone shape (the board is centred and scaled to the screen's height).
TEST(PictureTest, StickerNumberStandsClearOnLightPaper)
{
    drawnPictures(); // sets the game's font
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* pc = cairo_create(probe);
    useGameFont(pc, 36);
    cairo_text_extents_t e;
    cairo_text_extents(pc, "(40)", &e);
    cairo_font_extents_t fe;
    cairo_font_extents(pc, &fe);
    const double lw = e.x_advance, lh = fe.ascent + fe.descent;
    cairo_destroy(pc);
    cairo_surface_destroy(probe);
    int stickers = 0;
    for (const Drawn& d : drawnPictures())
        if (d.row->name.rfind("lineSample_Runel", 0) == 0) {
            ++stickers;
            EXPECT_GE(d.left, 0.35 * lw + 4) << d.row->name << ": the sample's number overlaps the sticker";
        }
    EXPECT_EQ(stickers, 40);

    const Drawn* board = drawnNamed("Bg_LineSticker.png");
    const Drawn* sample = drawnNamed("lineSample_Runel01.png");
    ASSERT_TRUE(board && sample);
    const RowSurface drawn(*board->row);
    ASSERT_TRUE(drawn.ok) << drawn.error;
    const unsigned char* px = drawn.data();
    const int stride = drawn.stride();
    const double sw = sample->row->w, sh = sample->row->h;
    for (const double screenH : {960.0, 1024.0, 1136.0, 1385.0}) {
        const double scale = screenH / board->row->h;
        // the number's box, from the screen's centre, in design units (y up)
        const double left = 0.1 * sw - sw / 2 - 0.65 * lw, bottom = -sh / 2;
        int dark = 0;
        for (double y = bottom; y <= bottom + lh; y += 2)
            for (double x = left; x <= left + lw; x += 2) {
                const int bx = int(board->row->w / 2.0 + x / scale), by = int(board->row->h / 2.0 - y / scale);
                const std::uint32_t c = reinterpret_cast<const std::uint32_t*>(px + by * stride)[bx];
                const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
                if (0.3 * r + 0.59 * g + 0.11 * b < 200)
                    ++dark;
            }
        EXPECT_EQ(dark, 0) << "the sample's number is written on dark board at a " << screenH << "-high screen";
    }
}

// The maker's-apps screen puts its eight genre buttons in two rows of four, centred a fifth of the
// screen's width apart, over the rows that scroll beneath them: each button is an opaque column of
// one band, side by side with its neighbours without overlapping their touch areas.
TEST(PictureTest, GenreButtonsBackTheirRowsWithABand)
{
    int buttons = 0;
    for (const Drawn& d : drawnPictures()) {
        if (d.row->name.rfind("Mrk_genreBtn", 0) != 0)
            continue;
        ++buttons;
        EXPECT_EQ(d.row->w, 640 / 5) << d.row->name;
        const RowSurface drawn(*d.row);
        EXPECT_TRUE(drawn.ok) << drawn.error;
        const unsigned char* px = drawn.data();
        const int stride = drawn.stride();
        int clear = 0;
        for (int y = 0; y < d.row->h; ++y)
            for (int x = 0; x < d.row->w; ++x)
                if ((reinterpret_cast<const std::uint32_t*>(px + y * stride)[x] >> 24) < 255)
                    ++clear;
        EXPECT_EQ(clear, 0) << d.row->name << ": the rows show through the band";
    }
    EXPECT_EQ(buttons, 16);
}

// The training explanation screen fills the window with its chalkboard and lays the course's split
// letters out in rows 1.5 letters apart, the first 1.25 letters under the centre, each with its
// reading (40 px) under it. A vowel course has three rows: the last reading must stand on the board,
// above the chalk tray, on every phone shape.
TEST(PictureTest, ExplanationGridStandsAboveTheChalkTray)
{
    const Drawn* board = drawnNamed("Bg_Setumei.png");
    ASSERT_TRUE(board);
    const RowSurface drawn(*board->row);
    ASSERT_TRUE(drawn.ok) << drawn.error;
    const unsigned char* px = drawn.data();
    const int stride = drawn.stride();
    // The board is the green face: the first row under the middle whose centre pixel is not green.
    int boardBottom = board->row->h / 2;
    for (; boardBottom < board->row->h; ++boardBottom) {
        const std::uint32_t c = reinterpret_cast<const std::uint32_t*>(px + boardBottom * stride)[board->row->w / 2];
        const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
        if (!(g > r + 10 && g >= b))
            break;
    }
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* pc = cairo_create(probe);
    useGameFont(pc, 40);
    cairo_font_extents_t fe;
    cairo_font_extents(pc, &fe);
    const double readingH = fe.ascent + fe.descent;
    cairo_destroy(pc);
    cairo_surface_destroy(probe);
    const double letter = kSplitLetterSide;
    const struct {
        double w, h;
    } screens[] = {{640, 960}, {768, 1024}, {640, 1136}, {640, 1385}};
    for (const auto& screen : screens) {
        const double scale = std::max(screen.w / board->row->w, screen.h / board->row->h);
        const double trayTop = screen.h / 2 - (boardBottom - board->row->h / 2.0) * scale;
        const double lastRow = screen.h / 2 - 1.25 * letter - 2 * 1.5 * letter;
        const double readingBottom = lastRow - letter / 2 - 0.3 * readingH - readingH / 2;
        EXPECT_GE(readingBottom, std::max(trayTop, 0.0) + 4)
            << "at " << screen.w << "x" << screen.h << " the last reading reaches " << readingBottom
            << ", the tray's top is " << trayTop;
    }
}

// Backgrounds behind screens whose places leave a band of the picture bare on tall phones (the result
// screen between its judgement and its chart, 0.49 to 0.79 of the picture's height at 640x1385) must
// show scenery there, not one flat tone or a smooth gradient; and it must stay calm, so that the texts,
// buttons and figures drawn over it read as well as on a plain ground. Measured on 8-pixel cells of the
// band's middle 80 % (tall screens crop the sides): a cell with detail holds pixels at least 12 apart in
// lightness (plank lines and a gradient alone give under 8 % of such cells), a harsh one 130 or more
// (the pack's black outlines on a light ground: the locker room and the podium have 4 to 9 % of them).
struct SceneryCase {
    const char* picture;
    double from, to; // rows, as fractions of the picture's height
};

class BackdropScenery : public ::testing::TestWithParam<SceneryCase> {};

TEST_P(BackdropScenery, BareBandHoldsCalmScenery)
{
    const SceneryCase& c = GetParam();
    const Drawn* d = drawnNamed(c.picture);
    ASSERT_TRUE(d) << c.picture;
    const RowSurface drawn(*d->row);
    ASSERT_TRUE(drawn.ok) << drawn.error;
    const unsigned char* px = drawn.data();
    const int stride = drawn.stride();
    auto lightness = [&](int x, int y) {
        const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(px + y * stride)[x];
        return 0.3 * ((p >> 16) & 255) + 0.59 * ((p >> 8) & 255) + 0.11 * (p & 255);
    };
    constexpr int kCell = 8;
    const int x0 = int(d->row->w * 0.1), x1 = int(d->row->w * 0.9);
    const int y0 = int(d->row->h * c.from), y1 = int(d->row->h * c.to);
    int cells = 0, detailed = 0, harsh = 0;
    for (int cy = y0; cy + kCell <= y1; cy += kCell)
        for (int cx = x0; cx + kCell <= x1; cx += kCell) {
            double lo = 255, hi = 0;
            for (int y = cy; y < cy + kCell; ++y)
                for (int x = cx; x < cx + kCell; ++x) {
                    const double l = lightness(x, y);
                    lo = std::min(lo, l);
                    hi = std::max(hi, l);
                }
            ++cells;
            detailed += hi - lo >= 12;
            harsh += hi - lo >= 130;
        }
    ASSERT_GT(cells, 0);
    const double detail = 100.0 * detailed / cells, harshShare = 100.0 * harsh / cells;
    EXPECT_GE(detail, 10) << c.picture << ": rows " << y0 << " to " << y1 << " are nearly bare (" << detail
                          << " % of cells with detail)";
    EXPECT_LE(harshShare, 1.5) << c.picture << ": rows " << y0 << " to " << y1 << " are busy with hard edges ("
                               << harshShare << " % of cells)";
}

INSTANTIATE_TEST_SUITE_P(Backdrops, BackdropScenery,
                         ::testing::Values(SceneryCase{"BG_Training.png", 0.49, 0.79},
                                           SceneryCase{"BG_Training.png", 2.0 / 3, 1},
                                           SceneryCase{"BG_TimeAttackMenu.png", 0.49, 0.79},
                                           SceneryCase{"BG_TimeAttackMenu.png", 2.0 / 3, 1}),
                         [](const ::testing::TestParamInfo<SceneryCase>& info) {
                             std::string n = info.param.picture;
                             n = n.substr(3, n.size() - 7) + (info.param.from < 0.6 ? "_bareBand" : "_lowerThird");
                             return n;
                         });

} // namespace
