/*
 * Drawing helpers on top of cairo: colours, shapes, and text that is fitted into a box. Text goes
 * through fitLines(), which picks size, line breaks and narrowing, and then becomes a path that is
 * recorded, outlined and filled. Font and text record are kept per thread, so threads can draw at
 * the same time, each on its own cairo context. The font file is global and must be set before the
 * first text is measured or drawn.
 */
#include "Canvas.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace respack {

namespace {

// Read once by each thread, when its ThreadFont is built. A later change does not reach threads
// that already have their font.
std::string g_fontFile;

// One FreeType face per thread: FreeType faces must not be shared between threads.
struct ThreadFont {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;

    ThreadFont()
    {
        if (FT_Init_FreeType(&lib) != 0)
            throw std::runtime_error("FreeType cannot start");
        // The collection's face 1 is the Korean one; a single-face file has only face 0.
        if (FT_New_Face(lib, g_fontFile.c_str(), 1, &face) != 0 && FT_New_Face(lib, g_fontFile.c_str(), 0, &face) != 0)
            throw std::runtime_error("cannot open font " + g_fontFile);
        // cairo uses the FreeType face without owning it, and may keep its font face longer than
        // this struct lives. The user data hands over the ownership: FT_Done_Face runs when cairo
        // drops its last reference.
        cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
        // cairo tells user data apart by the address of the key, so the key is static.
        static const cairo_user_data_key_t key{};
        cairo_font_face_set_user_data(cairoFace, &key, face, [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
    }
};

// Where drawn texts are noted between beginTextRecord() and endTextRecord(). ox and oy are in
// device units and are taken off each recorded position.
struct TextRecord {
    bool active = false;
    double ox = 0, oy = 0;
    std::vector<DrawnText> texts;
};

TextRecord& textRecord()
{
    thread_local TextRecord record;
    return record;
}

ThreadFont& threadFont()
{
    thread_local ThreadFont font;
    return font;
}

// UTF-8 code points of a string, each as its own substring.
std::vector<std::string> characters(const std::string& s)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The first byte tells the length: E3, as in E3 84 B1, is below F0 and gives 3. At a
        // cut-off end substr() returns what is left.
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

double textWidth(cairo_t* cr, const std::string& s)
{
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // The advance, not the inked width, so blanks at the ends count too. It depends on the font
    // and size set on cr at the time.
    return e.x_advance;
}

std::vector<std::string> splitLines(const std::string& given)
{
    // Lines break at the table's "\\n" and at real line feeds alike.
    std::string text = given;
    // The two characters put in hold no real line feed, so the search comes to an end.
    for (std::size_t p; (p = text.find('\n')) != std::string::npos;)
        text.replace(p, 1, "\\n");
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find("\\n", start);
        // There is always at least one line, even for an empty text, and two breaks in a row give
        // an empty line between them. fitLines() counts on lines.size() - 1 not wrapping below
        // zero.
        lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos)
            break;
        start = nl + 2;
    }
    return lines;
}

// Breaks only the lines wider than w, with the font now set on cr. Lines with blanks break at
// blanks, others between characters.
std::vector<std::string> wrap(cairo_t* cr, const std::vector<std::string>& lines, double w)
{
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        if (textWidth(cr, line) <= w) {
            out.push_back(line);
            continue;
        }
        const bool blanks = line.find(' ') != std::string::npos;
        // A single Latin word is never cut: the text shrinks instead.
        if (!blanks && static_cast<unsigned char>(line[0]) < 0xE0) {
            out.push_back(line);
            continue;
        }
        std::string cur;
        std::vector<std::string> pieces;
        if (blanks) {
            std::size_t s = 0;
            // The bound includes size() so that the last word is taken. For "ab cd" the pieces
            // start at 0 and 3; then s is 6, past the length 5, and the loop ends.
            while (s <= line.size()) {
                std::size_t e = line.find(' ', s);
                if (e == std::string::npos)
                    e = line.size();
                pieces.push_back(line.substr(s, e - s));
                s = e + 1;
            }
        } else {
            pieces = characters(line);
        }
        for (const std::string& p : pieces) {
            const std::string next = cur.empty() ? p : cur + (blanks ? " " : "") + p;
            // A piece wider than w still gets a line of its own, because an empty line takes any
            // piece. The result can therefore be wider than w, and fitLines() shrinks further.
            if (!cur.empty() && textWidth(cr, next) > w) {
                out.push_back(cur);
                cur = p;
            } else {
                cur = next;
            }
        }
        if (!cur.empty())
            out.push_back(cur);
    }
    return out;
}

} // namespace

void setFontFile(const std::string& path) { g_fontFile = path; }

// Splits 0xRRGGBB into parts from 0 to 1: 0xFF8000 gives 1, 128/255 (about 0.5) and 0.
Rgb hex(std::uint32_t rgb, double a)
{
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a};
}

// t = 0 gives a and t = 1 gives b, alpha included. t is not clamped.
Rgb mix(Rgb a, Rgb b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The target takes c's own alpha, so only the colour changes.
Rgb lighter(Rgb c, double t) { return mix(c, {1, 1, 1, c.a}, t); }
Rgb darker(Rgb c, double t) { return mix(c, {0, 0, 0, c.a}, t); }

void setColor(cairo_t* cr, Rgb c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Larger radii would make the corners overlap: a 100 x 20 box asked for 30 gets 10.
    r = std::min({r, w / 2, h / 2});
    // Keeps cairo from joining the first arc to an earlier current point. The shape is added to
    // the path, and the caller paints it.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A scale of zero would put the cairo context into an error state, so flat ellipses keep a
    // tiny radius.
    cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path stays when the matrix goes back, so a later stroke has an even width instead of
    // being stretched with the ellipse.
    cairo_restore(cr);
}

void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double width)
{
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Uses up the current path. The line is centred on the edge, so half its width covers the fill;
// width 0 or less means no line.
void fillStroke(cairo_t* cr, Rgb fill, Rgb line, double width)
{
    setColor(cr, fill);
    if (width > 0) {
        cairo_fill_preserve(cr);
        setColor(cr, line);
        cairo_set_line_width(cr, width);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

void gradientStroke(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, Rgb line, double width)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so ours can go right after it is set.
    cairo_pattern_destroy(p);
    if (width > 0) {
        cairo_fill_preserve(cr);
        setColor(cr, line);
        cairo_set_line_width(cr, width);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

void beginTextRecord(double ox, double oy)
{
    TextRecord& r = textRecord();
    r.active = true;
    r.ox = ox;
    r.oy = oy;
    r.texts.clear();
}

std::vector<DrawnText> endTextRecord()
{
    TextRecord& r = textRecord();
    r.active = false;
    // Moves the list out; beginTextRecord() clears it before the next use.
    return std::move(r.texts);
}

// Notes the current path, so it must be called after the path is built and before a fill consumes
// it. Does nothing unless this thread is recording.
void recordTextPath(cairo_t* cr, const std::string& text, double size)
{
    TextRecord& r = textRecord();
    if (!r.active)
        return;
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    // Blanks leave no outline and are not recorded.
    if (x1 <= x0 || y1 <= y0)
        return;
    // All four corners are transformed, since under a rotation two opposite ones would not give
    // the bounds.
    double xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
    double lx = 1e9, ly = 1e9, hx = -1e9, hy = -1e9;
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(cr, &xs[i], &ys[i]);
        lx = std::min(lx, xs[i]), hx = std::max(hx, xs[i]);
        ly = std::min(ly, ys[i]), hy = std::max(hy, ys[i]);
    }
    // The size is recorded in device units too: 20 under a scale of 2 becomes 40.
    double dx = 0, dy = size;
    cairo_user_to_device_distance(cr, &dx, &dy);
    r.texts.push_back({text, lx - r.ox, ly - r.oy, hx - lx, hy - ly, std::hypot(dx, dy)});
}

void useGameFont(cairo_t* cr, double size)
{
    cairo_set_font_face(cr, threadFont().cairoFace);
    cairo_set_font_size(cr, size);
}

namespace {

// The size and lines drawText uses: shrink in small steps until the wrapped lines fit.
// Letters may be narrowed (condense, down to look.minCondense) before the size shrinks.
double fitLines(cairo_t* cr, const std::string& text, double bw, double bh, const TextLook& look,
                std::vector<std::string>& lines, double& condense)
{
    const std::vector<std::string> given = splitLines(text);
    double size = look.maxSize;
    condense = 1;
    for (;; size *= 0.94) {
        useGameFont(cr, size);
        // Keep the given lines while a modest shrink makes them fit; wrap only beyond that.
        lines = size > look.maxSize * 0.7 && !look.wrapFirst ? given : wrap(cr, given, bw / look.minCondense);
        double widest = 0;
        for (const std::string& l : lines)
            widest = std::max(widest, textWidth(cr, l));
        // One full size for the first line and a gap for each further one: size 20, lineGap 1.2
        // and 3 lines need 20 * 3.4 = 68.
        const double total = size * (1 + look.lineGap * double(lines.size() - 1));
        // Below 6 the size is returned even if the text does not fit, so the loop always ends.
        if ((widest <= bw && total <= bh) || size < 6)
            return size;
        if (total <= bh && widest * look.minCondense <= bw) {
            // Narrows just as far as needed: a widest line of 110 in a box of 100 gives about
            // 0.91.
            condense = bw / widest;
            return size;
        }
    }
}

bool isCompatibilityJamo(const std::string& ch)
{
    // U+3131-U+318E in UTF-8: E3 84 B1 - E3 86 8E
    if (ch.size() != 3 || static_cast<unsigned char>(ch[0]) != 0xE3)
        return false;
    // Only the low 12 bits are put together, as E3 already fixes the rest. For E3 84 B1 that is 4
    // << 6 plus 0x31 = 0x131.
    const unsigned cp = ((static_cast<unsigned char>(ch[1]) & 0x3Fu) << 6) | (static_cast<unsigned char>(ch[2]) & 0x3Fu);
    return cp >= 0x131 && cp <= 0x18E;
}

// The line's outline from the current point, letter parts enlarged to the height of the syllables
// and capitals around them.
void jamoTextPath(cairo_t* cr, const std::string& line)
{
    // taller more than wider, so that parts written side by side keep their gaps
    constexpr double kJamoScaleX = 1.2, kJamoScaleY = 1.5;
    std::string run;
    // Ordinary characters are collected and laid out as one run. Drawing the run moves the current
    // point to its end, so it must be flushed before that point is read for a letter part.
    auto flush = [&] {
        if (!run.empty())
            cairo_text_path(cr, run.c_str());
        run.clear();
    };
    for (const std::string& ch : characters(line)) {
        if (!isCompatibilityJamo(ch)) {
            run += ch;
            continue;
        }
        flush();
        double x = 0, y = 0;
        cairo_get_current_point(cr, &x, &y);
        cairo_text_extents_t e;
        cairo_text_extents(cr, ch.c_str(), &e);
        const double cx = x + e.x_bearing + e.width / 2, cy = y + e.y_bearing + e.height / 2;
        cairo_save(cr);
        // Scales around the middle of the glyph's ink, so it grows evenly to all sides instead of
        // away from the baseline start.
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, kJamoScaleX, kJamoScaleY);
        cairo_translate(cr, -cx, -cy);
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, ch.c_str());
        cairo_restore(cr);
        // Moves on by the unscaled advance, so the line keeps the length that textWidth() measured
        // for the fit.
        cairo_move_to(cr, x + e.x_advance, y);
    }
    flush();
}

} // namespace

double fittedTextSize(cairo_t* cr, const std::string& text, double w, double h, const TextLook& look)
{
    if (text.empty())
        return look.maxSize;
    std::vector<std::string> lines;
    double condense = 1;
    // The same padding as in drawText(), so both come to the same size for the same box and look.
    // Sets font and size on cr as a side effect.
    const double pad = look.outlineWidth / 2;
    return fitLines(cr, text, w - 2 * pad, h - 2 * pad, look, lines, condense);
}

void drawText(cairo_t* cr, const std::string& text, double x, double y, double w, double h, const TextLook& look)
{
    if (text.empty())
        return;
    // Half of the outline lies outside the letters, so the box is made smaller by that much on
    // each side.
    const double pad = look.outlineWidth / 2;
    const double bw = w - 2 * pad, bh = h - 2 * pad;
    std::vector<std::string> lines;
    double condense = 1;
    const double size = fitLines(cr, text, bw, bh, look, lines, condense);
    useGameFont(cr, size);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    const double total = size * (1 + look.lineGap * double(lines.size() - 1));
    // Centres the block of lines and puts the first baseline 0.88 of the size below its top. In a
    // box 100 high without outline, one line of size 20 sits at 40 + 17.6 = 57.6.
    double baseline = y + pad + (bh - total) / 2 + size * 0.88;
    for (const std::string& l : lines) {
        const double lw = textWidth(cr, l) * condense;
        // align shares out the spare width: 0 is left, 0.5 centred, 1 right.
        const double lx = x + pad + (bw - lw) * look.align;
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, lx, baseline);
        cairo_scale(cr, condense, 1);
        cairo_move_to(cr, 0, 0);
        if (look.fullJamo)
            jamoTextPath(cr, l);
        else
            cairo_text_path(cr, l.c_str());
        // Undone before stroking, so that narrowing the letters does not narrow the outline's pen.
        cairo_restore(cr);
        recordTextPath(cr, l, size);
        if (look.outlineWidth > 0) {
            setColor(cr, look.outline);
            cairo_set_line_width(cr, look.outlineWidth);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            // The outline goes first and the fill over it, so the inner half of the outline does
            // not thin the letters.
            cairo_stroke_preserve(cr);
        }
        setColor(cr, look.fill);
        cairo_fill(cr);
        baseline += size * look.lineGap;
    }
}

void drawGlyphInBox(cairo_t* cr, const std::string& glyph, double x, double y, double w, double h, Rgb fill,
                    Rgb outline, double outlineWidth)
{
    // 100 is only a size to measure at; the scale below brings the glyph to the box.
    useGameFont(cr, 100);
    cairo_text_extents_t e;
    cairo_text_extents(cr, glyph.c_str(), &e);
    if (e.width <= 0 || e.height <= 0)
        return;
    // Stretch to the box, but never more than 1.6 times further in one direction than the other,
    // so single strokes (ㅣ, ㅡ) stay strokes; what is left over is centred.
    double sx = w / e.width, sy = h / e.height;
    // A glyph 10 x 80 in a box of 100 x 100 starts with scales 10 and 1.25. sx is cut to 1.25 *
    // 1.6 = 2, sy stays, and the 20 wide stroke is centred with 40 free on each side.
    sx = std::min(sx, sy * 1.6);
    sy = std::min(sy, sx * 1.6);
    cairo_save(cr);
    cairo_translate(cr, x + (w - e.width * sx) / 2, y + (h - e.height * sy) / 2);
    cairo_scale(cr, sx, sy);
    cairo_new_path(cr);
    // Takes off the bearings, so the top left corner of the ink, not the pen position, lands on
    // the origin.
    cairo_move_to(cr, -e.x_bearing, -e.y_bearing);
    cairo_text_path(cr, glyph.c_str());
    cairo_restore(cr);
    recordTextPath(cr, glyph, 100 * sy);
    if (outlineWidth > 0) {
        setColor(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
}

} // namespace respack
