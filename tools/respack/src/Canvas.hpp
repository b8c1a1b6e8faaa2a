// Drawing helpers shared by every picture style: colours, outlined shapes and fitted text.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace respack {

struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
};

Rgb hex(std::uint32_t rgb, double a = 1.0);
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double t = 0.35);
Rgb darker(Rgb c, double t = 0.35);

inline const Rgb kInk = {0.13, 0.12, 0.14, 1};
inline const Rgb kWhite = {1, 1, 1, 1};

void setColor(cairo_t* cr, Rgb c);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A straight stroke with round caps.
void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double width);
// Fills the current path, then outlines it (outline width 0 = no outline).
void fillStroke(cairo_t* cr, Rgb fill, Rgb line = kInk, double width = 4);
// A vertical two-colour gradient fill of the current path, then an outline.
void gradientStroke(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, Rgb line = kInk, double width = 4);

struct TextLook {
    double maxSize = 48;   // largest pixel size; the text shrinks to fit its box
    Rgb fill = kWhite;
    Rgb outline = kInk;
    double outlineWidth = 0; // in pixels, drawn under the fill
    double align = 0.5;      // 0 left, 0.5 centre, 1 right
    double lineGap = 1.2;    // line distance in font sizes
    // The font draws the letter parts (ㄱ, ㅏ: compatibility jamo) small and thin beside bold text;
    // set, they are enlarged about their centre within their own advance, so widths stay as measured.
    bool fullJamo = false;
    bool wrapFirst = false;  // wrap at blanks before shrinking (labels that must keep their size)
    double minCondense = 1;  // narrow the letters down to this width before shrinking the size
};

// Uses the game's own font (Noto Sans CJK KR Bold) on this thread's cairo context.
void useGameFont(cairo_t* cr, double size);
// Splits at "\n", wraps lines wider than the box (at blanks, or between characters for
// text without blanks), shrinks until it fits, and draws it centred vertically in the box.
void drawText(cairo_t* cr, const std::string& text, double x, double y, double w, double h, const TextLook& look);
// The size drawText would draw the text at in that box.
double fittedTextSize(cairo_t* cr, const std::string& text, double w, double h, const TextLook& look);
// The glyph drawn into a box, scaled independently in x and y to its ink extents.
void drawGlyphInBox(cairo_t* cr, const std::string& glyph, double x, double y, double w, double h, Rgb fill,
                    Rgb outline, double outlineWidth);

void setFontFile(const std::string& path);

// Where each text of a picture was drawn, for the layout check: the ink box of one drawn line in
// picture pixels (top-left origin) and the font size it was drawn at, in picture pixels.
struct DrawnText {
    std::string text;
    double x = 0, y = 0, w = 0, h = 0, size = 0;
};
// Starts recording the texts drawn on this thread; (ox, oy) is where the picture's top-left corner
// lies on the surface (a frame of a sheet).
void beginTextRecord(double ox, double oy);
std::vector<DrawnText> endTextRecord();
// Records the current path (text just laid out with cairo_text_path) as one drawn text.
void recordTextPath(cairo_t* cr, const std::string& text, double size);

} // namespace respack
