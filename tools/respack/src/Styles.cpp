#include "Styles.hpp"

#include "Canvas.hpp"
#include "Figures.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

namespace respack {

namespace {

// Splits at commas. Unlike splitOn, getline yields nothing for an empty string and drops an empty
// field after a trailing comma: "a,b," gives two fields and "" gives none.
std::vector<std::string> fields(const std::string& arg)
{
    std::vector<std::string> f;
    std::stringstream ss(arg);
    std::string item;
    while (std::getline(ss, item, ','))
        f.push_back(item);
    return f;
}

// A missing field reads as 0, and so does one that is no number. This is what makes trailing
// numeric arguments optional in the table.
int num(const std::vector<std::string>& f, std::size_t i) { return i < f.size() ? std::atoi(f[i].c_str()) : 0; }

// Encodes code points up to 0xFFFF, which covers the Hangul syllables it is used for. 0xAC00
// becomes the three bytes EA B0 80.
std::string utf8(unsigned cp)
{
    std::string s;
    if (cp < 0x80) {
        s += char(cp);
    } else if (cp < 0x800) {
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 0x3F));
    } else {
        s += char(0xE0 | (cp >> 12));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    }
    return s;
}

// The reverse of utf8 for characters of one to three bytes: EA B0 80 gives 0xAC00. An empty or
// cut-off string gives 0, which lies outside the Hangul ranges the callers test for.
unsigned firstCodePoint(const std::string& s)
{
    if (s.empty())
        return 0;
    const unsigned char c = static_cast<unsigned char>(s[0]);
    if (c < 0x80)
        return c;
    if (c < 0xE0 && s.size() >= 2)
        return ((c & 0x1F) << 6) | (s[1] & 0x3F);
    if (s.size() >= 3)
        return ((c & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F);
    return 0;
}

// Mode colours shared by buttons, titles and course buttons.
Rgb modeColor(const std::string& key)
{
    // Keys are matched anywhere in the string, so the order of the tests decides. "challengehard"
    // must meet "hard" first, and "spellnolimit" has to come before both "nolimit" and "spell",
    // which it also contains. A key that matches nothing, such as plain "challenge", ends at the
    // red on the last line.
    if (key.find("hard") != std::string::npos)
        return hex(0x3a2a4a);
    if (key.find("spellnolimit") != std::string::npos)
        return hex(0x2a9a8e); // the spell side of no-limit: teal, as spell is green beside red reading
    if (key.find("nolimit") != std::string::npos)
        return hex(0x8a3fd0);
    if (key.find("timeattack") != std::string::npos)
        return hex(0x1f8fd6);
    if (key.find("spell") != std::string::npos)
        return hex(0x2fa84f);
    if (key.find("sparring") != std::string::npos)
        return hex(0xf28c28);
    if (key.find("street") != std::string::npos)
        return hex(0xd64f9a);
    if (key.find("training") != std::string::npos)
        return hex(0x2f6fdc);
    return hex(0xe23b3b);
}

// A stroke lies half on each side of its path, so the path is inset by half the line width plus
// one pixel. With w 100 and lw 8 the path runs from 5 to 95 and the rim from 1 to 99, clear of the
// picture's edge.
void panel(cairo_t* cr, double w, double h, Rgb fill, Rgb border, double radius, double lw)
{
    cairo_new_path(cr);
    roundRect(cr, lw / 2 + 1, lw / 2 + 1, w - lw - 2, h - lw - 2, radius);
    gradientStroke(cr, 0, h, lighter(fill, 0.18), darker(fill, 0.06), border, lw);
}

// The dictionary's covers and the plain band under its card window share one colour.
const Rgb kDicCover = hex(0xfaf4e4);
constexpr double kDicFrameBand = 0.18;

// The band behind the maker's-apps genre buttons, a shade darker than the screen's background.
const Rgb kGenreBand = hex(0xe6dcc2);

// Sticker samples: the sticker's size and left margin in its picture.
constexpr double kStickerScale = 0.7, kStickerInsetLeft = 0.2;

// A button's label box and look; maxSize 0 takes the size from the button's height.
TextLook buttonLook(double w, double h, double maxSize)
{
    TextLook t;
    t.maxSize = maxSize > 0 ? maxSize : h * 0.42;
    t.outlineWidth = std::max(3.0, h * 0.07);
    return t;
}

// `row`: one of a row of small buttons whose words share one size (narrowed to fit, never shrunk).
void button(cairo_t* cr, double w, double h, Rgb color, const std::string& text, double maxSize = 0,
            bool row = false)
{
    const double lw = std::max(3.0, std::min(w, h) * 0.06);
    // drop shadow, body, top shine
    cairo_new_path(cr);
    roundRect(cr, lw, lw * 2, w - lw * 2, h - lw * 2.5, h * 0.3);
    setColor(cr, darker(color, 0.45));
    cairo_fill(cr);
    cairo_new_path(cr);
    roundRect(cr, lw, lw, w - lw * 2, h - lw * 2.8, h * 0.3);
    gradientStroke(cr, 0, h, lighter(color, 0.3), color, kInk, lw);
    cairo_new_path(cr);
    roundRect(cr, lw * 2.5, lw * 1.8, w - lw * 5, (h - lw * 3) * 0.35, h * 0.15);
    setColor(cr, {1, 1, 1, 0.25});
    cairo_fill(cr);
    if (row) {
        TextLook t = buttonLook(w, h, 17);
        t.minCondense = 0.75;
        drawText(cr, text, lw * 1.5, lw, w - lw * 3, h - lw * 3.5, t);
        return;
    }
    drawText(cr, text, lw * 3, lw, w - lw * 6, h - lw * 3.5, buttonLook(w, h, maxSize));
}

double buttonTextSize(cairo_t* cr, double w, double h, const std::string& text)
{
    const double lw = std::max(3.0, std::min(w, h) * 0.06);
    return fittedTextSize(cr, text, w - lw * 6, h - lw * 3.5, buttonLook(w, h, 0));
}

void bannerText(cairo_t* cr, double w, double h, const std::string& text, Rgb top, Rgb bottom)
{
    // Big letters with a thick dark outline and a two-colour fill.
    double size = h * 0.8;
    std::string one = text;
    for (std::size_t p; (p = one.find("\\n")) != std::string::npos;)
        one.replace(p, 2, " ");
    cairo_text_extents_t e;
    for (;; size *= 0.95) {
        useGameFont(cr, size);
        cairo_text_extents(cr, one.c_str(), &e);
        // the outline and the drop shadow reach about a fifth of the size past the letters
        if ((e.width + size * 0.24 <= w * 0.94 && e.height + size * 0.24 <= h * 0.94) || size < 8)
            break;
    }
    const double x = (w - e.width) / 2 - e.x_bearing, y = (h - e.height) / 2 - e.y_bearing;
    cairo_new_path(cr);
    cairo_move_to(cr, x + size * 0.05, y + size * 0.06);
    cairo_text_path(cr, one.c_str());
    setColor(cr, hex(0x000000, 0.45));
    cairo_set_line_width(cr, size * 0.16);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, one.c_str());
    recordTextPath(cr, one, size);
    setColor(cr, kInk);
    cairo_set_line_width(cr, size * 0.16);
    cairo_stroke_preserve(cr);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, size * 0.07);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y + e.y_bearing, 0, y + e.y_bearing + e.height);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The gradient runs over the strip itself and not over the whole picture, so a floor painted low
// down still shows its full change of colour.
void paintGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom)
{
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
    gradientStroke(cr, y, y + h, top, bottom, kInk, 0);
}

// The result screen: a scoreboard wall over a three-step podium under spotlights.
void resultStage(cairo_t* cr, double w, double h)
{
    paintGradient(cr, 0, 0, w, h, hex(0x2a1030), hex(0x6a2a50));
    for (int i = 0; i < 5; ++i) { // light beams from above
        const double x = w * (0.1 + i * 0.2);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 14, 0);
        cairo_line_to(cr, x + 14, 0);
        cairo_line_to(cr, x + (i - 2) * 30 + 90, h * 0.75);
        cairo_line_to(cr, x + (i - 2) * 30 - 90, h * 0.75);
        cairo_close_path(cr);
        setColor(cr, {1, 0.95, 0.7, 0.07});
        cairo_fill(cr);
    }
    // scoreboard on the wall: a frame of bulbs round a dark panel with bar marks; it holds both
    // rows of figures the result screen writes (accuracy and speed, each with its last play)
    cairo_new_path(cr);
    roundRect(cr, w * 0.08, h * 0.08, w * 0.84, h * 0.38, 18);
    fillStroke(cr, hex(0x3a3440), kInk, 6);
    cairo_new_path(cr);
    roundRect(cr, w * 0.12, h * 0.1, w * 0.76, h * 0.34, 10);
    setColor(cr, hex(0x121620));
    cairo_fill(cr);
    for (int i = 0; i < 22; ++i) {
        const double t = i / 21.0;
        for (double y : {h * 0.088, h * 0.452}) {
            ellipse(cr, w * (0.1 + t * 0.8), y, 5, 5);
            fillStroke(cr, hex(i % 2 ? 0xffd23a : 0xfff4b0), kInk, 1.5);
        }
    }
    for (int i = 0; i < 6; ++i) { // result bars
        cairo_new_path(cr);
        cairo_rectangle(cr, w * 0.18 + i * w * 0.11, h * (0.33 - 0.03 * ((i * 5) % 7)), w * 0.07, h * (0.03 * ((i * 5) % 7)) + 4);
        setColor(cr, hex(0x2fd07a, 0.35));
        cairo_fill(cr);
    }
    // the floor
    paintGradient(cr, 0, h * 0.72, w, h * 0.28, hex(0x8a2a3a), hex(0x4a1020));
    // podium: 2nd left, 1st centre, 3rd right. Its steps carry no numbers: the verdict and the
    // play log are written over them. No confetti either: the same stage shows a play of no star.
    struct Step {
        double x, top;
        std::uint32_t color;
    };
    const Step steps[] = {{w * 0.12, h * 0.6, 0xc8ced8}, {w * 0.38, h * 0.53, 0xffd23a}, {w * 0.64, h * 0.64, 0xd08a4a}};
    for (const Step& st : steps) {
        cairo_new_path(cr);
        cairo_rectangle(cr, st.x, st.top, w * 0.24, h * 0.8 - st.top);
        gradientStroke(cr, st.top, h * 0.8, lighter(hex(st.color), 0.2), darker(hex(st.color), 0.2), kInk, 5);
    }
}

// The goal screen before a bout: a locker room with a bench and a towel.
void lockerRoom(cairo_t* cr, double w, double h, bool noLimit)
{
    paintGradient(cr, 0, 0, w, h, hex(0x5a6a78), hex(0x3a4652));
    const int n = 5;
    // Lockers take their width from the picture, and the parts on them are fractions of that
    // width, so changing n alone rescales the whole row.
    const double lw = w / n;
    for (int i = 0; i < n; ++i) { // a row of lockers
        const double x = i * lw;
        cairo_new_path(cr);
        cairo_rectangle(cr, x + 4, h * 0.06, lw - 8, h * 0.56);
        // the no-limit course's lockers are purple, like its ring
        gradientStroke(cr, h * 0.06, h * 0.62, hex(noLimit ? (i % 2 ? 0x8a5ac0 : 0x9a6ad0) : (i % 2 ? 0x4f86b8 : 0x5a92c4)),
                       hex(noLimit ? 0x5a2a80 : 0x2f5a86), kInk, 4);
        for (int k = 0; k < 4; ++k) // vents
            strokeLine(cr, x + lw * 0.3, h * (0.1 + k * 0.018), x + lw * 0.7, h * (0.1 + k * 0.018), hex(0x1f3a5a), 4);
        cairo_new_path(cr);
        roundRect(cr, x + lw * 0.72, h * 0.32, lw * 0.1, h * 0.07, 4);
        fillStroke(cr, hex(0xd8dde4), kInk, 2);
        cairo_new_path(cr);
        roundRect(cr, x + lw * 0.3, h * 0.2, lw * 0.4, h * 0.035, 4);
        fillStroke(cr, hex(0xf4f0e4), kInk, 2);
    }
    // tiled floor
    paintGradient(cr, 0, h * 0.62, w, h * 0.38, hex(0xcfc8b8), hex(0x9a9484));
    for (int i = 1; i < 8; ++i)
        strokeLine(cr, 0, h * 0.62 + i * h * 0.05, w, h * 0.62 + i * h * 0.05, hex(0x8a8474, 0.6), 2);
    for (int i = -6; i < 12; ++i)
        strokeLine(cr, w / 2 + i * w * 0.12, h * 0.62, w / 2 + i * w * 0.3, h, hex(0x8a8474, 0.6), 2);
    // bench
    cairo_new_path(cr);
    roundRect(cr, w * 0.08, h * 0.66, w * 0.84, h * 0.035, 8);
    fillStroke(cr, hex(0xb07a44), kInk, 4);
    for (double x : {w * 0.16, w * 0.8}) {
        cairo_new_path(cr);
        cairo_rectangle(cr, x, h * 0.695, w * 0.04, h * 0.06);
        fillStroke(cr, hex(0x6a6a70), kInk, 3);
    }
    // a towel over the bench and a pair of gloves hanging from a locker
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.56, h * 0.658);
    cairo_line_to(cr, w * 0.72, h * 0.658);
    cairo_line_to(cr, w * 0.7, h * 0.74);
    cairo_line_to(cr, w * 0.58, h * 0.74);
    cairo_close_path(cr);
    fillStroke(cr, hex(0xf4f4f4), kInk, 3);
    strokeLine(cr, w * 0.59, h * 0.725, w * 0.69, h * 0.725, hex(0xe23b3b), 5);
    strokeLine(cr, w * 0.3, h * 0.4, w * 0.27, h * 0.47, kInk, 3);
    strokeLine(cr, w * 0.3, h * 0.4, w * 0.33, h * 0.47, kInk, 3);
    drawGlove(cr, w * 0.26, h * 0.5, w * 0.05, 90, hex(0xe8323c), false);
    drawGlove(cr, w * 0.34, h * 0.5, w * 0.05, 90, hex(0xe8323c), true);
    // a ceiling lamp glow
    cairo_pattern_t* spot = cairo_pattern_create_radial(w / 2, 0, 0, w / 2, 0, h * 0.6);
    // The glow fades to alpha 0 at its radius, and Cairo carries the last stop on beyond it.
    // Painting the whole surface therefore tints the lamp's circle without a visible edge.
    cairo_pattern_add_color_stop_rgba(spot, 0, 1, 1, 0.85, 0.3);
    cairo_pattern_add_color_stop_rgba(spot, 1, 1, 1, 0.85, 0);
    cairo_set_source(cr, spot);
    cairo_paint(cr);
    cairo_pattern_destroy(spot);
}

// The explanation screen writes white and grey text on a chalkboard in a wooden frame.
void chalkboard(cairo_t* cr, double w, double h, bool slate)
{
    // the second explanation board is a dark slate one in a darker frame
    paintGradient(cr, 0, 0, w, h, hex(slate ? 0x6a4a3a : 0xa8784a), hex(slate ? 0x4a3020 : 0x7a5230));
    for (int i = 0; i < 30; ++i) // wood grain
        strokeLine(cr, 0, i * h / 30 + 7, w, i * h / 30 + 11, hex(0x6a4424, 0.35), 2);
    // The tray sits low: on short screens, which crop the picture, the letter grid's last row
    // and its readings reach down to it.
    const double m = w * 0.04, tray = 0.93;
    cairo_new_path(cr);
    roundRect(cr, m, m, w - 2 * m, h * tray - m, 10);
    gradientStroke(cr, m, h * tray, hex(slate ? 0x2a3440 : 0x24564a), hex(slate ? 0x1e2630 : 0x1c4438), hex(0x4a2e18), 8);
    for (int i = 0; i < 14; ++i) { // faint wiped chalk
        const double x = std::fmod(i * 173.0, w * 0.8) + w * 0.1, y = std::fmod(i * 311.0, h * 0.75) + h * 0.06;
        strokeLine(cr, x, y, x + 60 + i % 3 * 30, y + (i % 2 ? 8 : -8), {1, 1, 1, 0.05}, 18);
    }
    // chalk tray with chalk and a duster
    cairo_new_path(cr);
    cairo_rectangle(cr, m * 0.6, h * tray, w - 1.2 * m, h * 0.025);
    fillStroke(cr, hex(0x8a5e36), kInk, 4);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        roundRect(cr, w * (0.14 + i * 0.07), h * (tray - 0.004), w * 0.05, 9, 4);
        fillStroke(cr, hex(i == 1 ? 0xffe98a : 0xf4f4f4), kInk, 2);
    }
    cairo_new_path(cr);
    roundRect(cr, w * 0.66, h * (tray - 0.012), w * 0.18, h * 0.018, 5);
    fillStroke(cr, hex(0x3a6fd8), kInk, 3);
    cairo_new_path(cr);
    cairo_rectangle(cr, w * 0.66, h * (tray + 0.001), w * 0.18, h * 0.01);
    fillStroke(cr, hex(0xe8e0d0), kInk, 2);
}

// The sticker list: a cork board with pins and a few paper corners.
void stickerBoard(cairo_t* cr, double w, double h)
{
    paintGradient(cr, 0, 0, w, h, hex(0xd9a86a), hex(0xc08a50));
    for (int i = 0; i < 400; ++i) { // cork grain
        const double x = std::fmod(i * 97.3, w), y = std::fmod(i * 61.7, h);
        ellipse(cr, x, y, 2 + i % 3, 1.5 + i % 2);
        setColor(cr, i % 3 ? hex(0x9a6a3a, 0.35) : hex(0xf0c890, 0.4));
        cairo_fill(cr);
    }
    // The board is scaled to the screen's height, so it is wider than a 640-wide screen needs: the
    // notes keep to the middle 640, and the frame runs along the top and bottom only.
    const double mid = std::min(w, 640.0), mx = (w - mid) / 2;
    const std::uint32_t tones[] = {0xfff4a0, 0xaee4ff, 0xffc8dc, 0xc8f4b0};
    for (int i = 0; i < 8; ++i) { // paper notes peeking from behind the list
        const double x = mx + (i % 2 ? mid - 70 : -40) + (i % 3) * 6, y = 80 + i * h / 8.5;
        cairo_save(cr);
        cairo_translate(cr, x + 55, y + 40);
        cairo_rotate(cr, (i % 2 ? -1 : 1) * 0.12 * (1 + i % 3));
        cairo_new_path(cr);
        cairo_rectangle(cr, -55, -40, 110, 80);
        fillStroke(cr, hex(tones[i % 4]), hex(0x8a6a4a), 2);
        ellipse(cr, 0, -30, 7, 7);
        fillStroke(cr, hex(i % 2 ? 0xe23b3b : 0x2f6fdc), kInk, 2);
        cairo_restore(cr);
    }
    // A paper label under the sample's number, which the screen writes in dark grey at the sample's
    // lower left corner (centred 135 left of and 134 under the screen's centre); the board is scaled
    // to the screen's height, so the note is large enough to hold the number from 960 to 1385 high.
    cairo_save(cr);
    cairo_translate(cr, w / 2 - 140, h / 2 + 138);
    cairo_new_path(cr);
    cairo_rectangle(cr, -85, -70, 170, 140);
    fillStroke(cr, hex(0xfffbef), hex(0x8a6a4a), 2);
    ellipse(cr, -70, -56, 7, 7);
    fillStroke(cr, hex(0xe23b3b), kInk, 2);
    cairo_restore(cr);
    cairo_new_path(cr); // wooden frame
    cairo_rectangle(cr, 0, 0, w, 12);
    cairo_rectangle(cr, 0, h - 12, w, 12);
    setColor(cr, hex(0x7a4e2a));
    cairo_fill(cr);
}

// The plate of a counter: its icon and rim say what the number on it counts
// (rounds: a bell; time attack: a stopwatch; time: a clock; hits: a glove).
void scoreBoard(cairo_t* cr, double w, double h, const std::string& what)
{
    // A kind other than the first three gets the orange rim, which is how the hit counter,
    // "score", gets its colour.
    const Rgb rim = what == "round" ? hex(0xffd23a) : what == "time" ? hex(0x6af2ff) : what == "clock" ? hex(0x8aff8a) : hex(0xff8a5a);
    panel(cr, w, h, hex(0x23283a), rim, 16, 5);
    cairo_new_path(cr);
    roundRect(cr, 12, 12, w - 24, h - 24, 10);
    setColor(cr, hex(0x0f1220));
    cairo_fill(cr);
    // On the narrower clock board the sign stays clear of the number centred on it.
    const double r = h * (w < 220 ? 0.2 : 0.27), cx = 14 + r * 1.25, cy = h / 2;
    if (what == "round") { // a ring bell on its stand
        cairo_new_path(cr);
        // In Cairo y grows downwards, so the arc from pi to 2 pi is the upper half of the circle.
        // Closing the path draws the flat lower rim of the bell.
        cairo_arc(cr, cx, cy + r * 0.35, r, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        fillStroke(cr, rim, kInk, 3);
        ellipse(cr, cx, cy + r * 0.5, r * 0.2, r * 0.2);
        fillStroke(cr, darker(rim, 0.3), kInk, 2);
        strokeLine(cr, cx, cy - r * 0.65, cx, cy - r, kInk, 4);
    } else if (what == "score") { // a glove
        drawGlove(cr, cx, cy, r, -20, hex(0xe8323c), false);
    } else { // a clock face; the time-attack one is a stopwatch with a crown and a flash
        ellipse(cr, cx, cy + 2, r, r);
        fillStroke(cr, kWhite, kInk, 3);
        strokeLine(cr, cx, cy + 2, cx, cy + 2 - r * 0.7, kInk, 3);
        strokeLine(cr, cx, cy + 2, cx + r * 0.5, cy + 2, kInk, 3);
        if (what == "time") {
            cairo_new_path(cr);
            // The crown spans 1.28 to 1.0 radii above the centre of the face, so it stands on the
            // rim of the dial.
            cairo_rectangle(cr, cx - r * 0.22, cy + 2 - r * 1.28, r * 0.44, r * 0.28);
            fillStroke(cr, rim, kInk, 2);
            cairo_new_path(cr);
            cairo_move_to(cr, cx + r * 1.2, cy - r * 0.8);
            cairo_line_to(cr, cx + r * 0.95, cy);
            cairo_line_to(cr, cx + r * 1.25, cy);
            cairo_line_to(cr, cx + r * 1.0, cy + r * 0.8);
            setColor(cr, rim);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        } else {
            for (int i = 0; i < 12; ++i) {
                // Twelve marks 30 degrees apart, as short lines between 0.8 and 0.9 of the radius.
                // The clock gets these; the stopwatch has the crown and flash in their place.
                const double a = i * M_PI / 6;
                strokeLine(cr, cx + r * 0.8 * std::cos(a), cy + 2 + r * 0.8 * std::sin(a), cx + r * 0.9 * std::cos(a),
                           cy + 2 + r * 0.9 * std::sin(a), kInk, 2);
            }
        }
    }
}

// The dictionary: a page of a ruled notebook with a red margin and binding holes.
void notebook(cairo_t* cr, double w, double h)
{
    paintGradient(cr, 0, 0, w, h, hex(0xfffdf4), hex(0xf4efdc));
    // The spacing is a fixed 48 pixels, so a taller page gets more lines and not wider ones.
    for (double y = h * 0.08; y < h; y += 48)
        strokeLine(cr, 0, y, w, y, hex(0x9ac0e8, 0.6), 2);
    strokeLine(cr, w * 0.12, 0, w * 0.12, h, hex(0xe86a6a, 0.7), 3);
    for (int i = 0; i < 9; ++i) {
        ellipse(cr, w * 0.05, h * (0.08 + i * 0.11), 11, 11);
        fillStroke(cr, hex(0xd8d2c0), hex(0xb0a890), 2);
    }
}

// The explanation messages, rule pictures and news lines: a card in the mode's colour with a sign
// at its left, the words before the first colon as its heading and the rest as its text.
void infoCard(cairo_t* cr, double w, double h, const std::string& key, const std::string& text)
{
    const bool street = key.find("street") != std::string::npos;
    const bool hard = key.rfind("hard.", 0) == 0;
    const Rgb c = modeColor(hard ? "hard" : street ? "street" : key.find("sparring") != std::string::npos ? "sparring"
                                                   : key.find("norma") != std::string::npos || key.find("training") != std::string::npos
                                                       ? "training"
                                                       : "challenge");
    std::string head, body = text;
    for (const char* colon : {"\xef\xbc\x9a", ":\\n", ": "}) { // a full-width or a Latin colon
        const std::size_t at = text.find(colon);
        if (at != std::string::npos && at > 0 && at < 40) {
            head = text.substr(0, at);
            body = text.substr(at + std::string(colon).size());
            while (body.rfind("\\n", 0) == 0)
                body = body.substr(2);
            break;
        }
    }
    // shadow, body, rim
    cairo_new_path(cr);
    roundRect(cr, 6, 8, w - 10, h - 12, 20);
    setColor(cr, hex(0x000000, 0.25));
    cairo_fill(cr);
    cairo_new_path(cr);
    roundRect(cr, 4, 4, w - 10, h - 11, 20);
    fillStroke(cr, hex(0xfffaf0), c, 5);
    // the sign: a glove in a disc of the mode's colour (hard mode adds a flame, the street talk a bubble)
    // The training menu's page headings are small cards: a smaller sign leaves their words room.
    const bool page = key.rfind("training.page", 0) == 0;
    const double d = page ? 40 : std::min(h - 30, w * 0.2), cx = 14 + d / 2, cy = h / 2;
    ellipse(cr, cx, cy, d / 2, d / 2);
    fillStroke(cr, c, kInk, 3);
    if (street) {
        cairo_new_path(cr);
        roundRect(cr, cx - d * 0.32, cy - d * 0.26, d * 0.64, d * 0.42, d * 0.12);
        cairo_move_to(cr, cx - d * 0.1, cy + d * 0.16);
        cairo_line_to(cr, cx - d * 0.2, cy + d * 0.32);
        cairo_line_to(cr, cx + d * 0.06, cy + d * 0.16);
        fillStroke(cr, kWhite, kInk, 2.5);
    } else {
        drawGlove(cr, cx, cy, d * 0.3, -15, hard ? hex(0xd4af37) : hex(0xe8323c), false);
        if (hard) {
            cairo_new_path(cr);
            cairo_move_to(cr, cx + d * 0.28, cy - d * 0.42);
            cairo_curve_to(cr, cx + d * 0.5, cy - d * 0.2, cx + d * 0.42, cy, cx + d * 0.26, cy - d * 0.04);
            cairo_curve_to(cr, cx + d * 0.14, cy - d * 0.12, cx + d * 0.16, cy - d * 0.3, cx + d * 0.28, cy - d * 0.42);
            fillStroke(cr, hex(0xff7a2a), kInk, 2);
        }
    }
    const double tx = cx + d / 2 + 12, tw = w - tx - 20;
    TextLook t;
    t.fill = hex(0x33302c);
    t.maxSize = 40;
    if (head.empty()) {
        drawText(cr, body, tx, 14, tw, h - 30, t);
        return;
    }
    // the heading on a ribbon of the mode's colour
    const double hh = page ? 25.0 : std::min(52.0, (h - 24) * 0.36);
    cairo_new_path(cr);
    roundRect(cr, tx - 4, 12, tw + 8, hh, hh * 0.3);
    fillStroke(cr, c, kInk, 2.5);
    TextLook ht;
    ht.maxSize = page ? 17.5 : hh * 0.7;
    ht.outlineWidth = 3;
    ht.align = 0;
    if (page) {
        ht.minCondense = 0.78;
        t.maxSize = 21;
        t.minCondense = 0.8;
    }
    drawText(cr, head, tx + 8, 12, tw - 12, hh, ht);
    drawText(cr, body, tx, 12 + hh + 4, tw, h - 34 - hh, t);
}

// Outlines of the backdrops' scenery: the pack's ink, but faint, so the scenery stays behind the
// texts, buttons and figures that stand on it.
const Rgb kSoftInk = {0.13, 0.12, 0.14, 0.4};

// A floor seen in depth: a point (x at the far edge y0, then moved to row y) moves out from the
// vanishing point (vx, vy) in proportion to its distance from it.
struct Floor {
    double vx, vy, y0;
    double scale(double y) const { return (y - vy) / (y0 - vy); }
    double x(double farX, double y) const { return vx + (farX - vx) * scale(y); }
    // The row a distance k steps nearer than the far edge, steps of `step` (a fraction of the
    // far edge's distance).
    double row(double k, double step) const { return vy + (y0 - vy) / (1 - k * step); }
};

// A four-cornered patch lying on the floor: far edge at y0 from x fx0 to fx1 (far-edge units),
// near edge at y1.
void floorPatch(cairo_t* cr, const Floor& f, double fx0, double fx1, double y0, double y1)
{
    cairo_new_path(cr);
    cairo_move_to(cr, f.x(fx0, y0), y0);
    cairo_line_to(cr, f.x(fx1, y0), y0);
    cairo_line_to(cr, f.x(fx1, y1), y1);
    cairo_line_to(cr, f.x(fx0, y1), y1);
    cairo_close_path(cr);
}

// The training room: a plank wall with a skirting board, a wooden floor in depth with a mat in
// its middle, a bench with a towel and a bottle, a chalk bowl and a standing punch bag. The result
// screen's rows reach down to 0.53 of the picture on short screens, so nothing stands higher than
// that; everything is muted and kept near the floor's own tone, as menus, gloves, the sandbag and
// the boxers stand on it.
void trainingRoom(cairo_t* cr, double w, double h)
{
    const Rgb wood = hex(0xa8784a);
    paintGradient(cr, 0, 0, w, h, hex(0xf3e2c0), hex(0xd9b98a));
    for (int i = 0; i < 12; ++i) { // wooden wall planks
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, i * h * 0.05, w, 2);
        setColor(cr, hex(0xb08a5a, 0.5));
        cairo_fill(cr);
    }
    const double wall = h * 0.57; // where the wall meets the floor
    const Floor f{w / 2, h * 0.25, wall};
    // the floor: lighter at the back, its boards running away from the viewer, their joints
    // closer together with distance
    paintGradient(cr, 0, wall, w, h - wall, lighter(wood, 0.12), darker(wood, 0.3));
    Rgb seam = darker(wood, 0.35);
    seam.a = 0.45;
    const double board = 40;
    for (int i = -16; i <= 16; ++i) {
        const double fx = w / 2 + i * board;
        strokeLine(cr, f.x(fx, wall), wall, f.x(fx, h), h, seam, 2);
    }
    for (int k = 1; k < 40; ++k) {
        const double y = f.row(k, 0.08);
        if (y > h + 1 || y < wall)
            break;
        for (int i = -16; i < 16; ++i) { // staggered joints: every other board in a row
            if ((i + k) % 2 != 0)
                continue;
            const double fx = w / 2 + i * board;
            strokeLine(cr, f.x(fx, y), y, f.x(fx + board, y), y, seam, 1.5);
        }
    }
    // skirting board
    cairo_new_path(cr);
    cairo_rectangle(cr, -4, wall - h * 0.014, w + 8, h * 0.014);
    fillStroke(cr, hex(0x9a6e44), kSoftInk, 2);
    // the mat: blue-grey with a lighter border band, lying in the middle of the floor, its shadow
    // a little in front. It ends above the menus' bottom line ("choose a course"), which short
    // screens lift to 0.84 of the picture.
    const double matFar = h * 0.625, matNear = h * 0.8, half = 130;
    floorPatch(cr, f, w / 2 - half, w / 2 + half, matFar + 4, matNear + 5);
    setColor(cr, hex(0x000000, 0.12));
    cairo_fill(cr);
    floorPatch(cr, f, w / 2 - half, w / 2 + half, matFar, matNear);
    gradientStroke(cr, matFar, matNear, lighter(hex(0x7a90a6), 0.08), darker(hex(0x7a90a6), 0.1), kSoftInk, 2.5);
    floorPatch(cr, f, w / 2 - half + 9, w / 2 + half - 9, matFar + 7, matNear - 12);
    cairo_set_line_width(cr, 4);
    setColor(cr, hex(0xa0b0c0, 0.85));
    cairo_stroke(cr);
    // where its two halves meet: half way in depth, so nearer the far edge than half way down
    const double matSeam = f.vy + 2 / (1 / (matFar - f.vy) + 1 / (matNear - f.vy));
    strokeLine(cr, f.x(w / 2 - half + 9, matSeam), matSeam, f.x(w / 2 + half - 9, matSeam), matSeam, hex(0x64788a, 0.7), 2.5);

    // a bench along the wall, a folded towel and a bottle on it
    const double seat = wall - 6, bx0 = w * 0.1, bx1 = w * 0.42;
    for (double lx : {bx0 + 14, bx1 - 30}) {
        cairo_new_path(cr);
        cairo_rectangle(cr, lx, seat + 8, 16, 30);
        fillStroke(cr, hex(0x7a5838), kSoftInk, 2);
    }
    cairo_new_path(cr);
    roundRect(cr, bx0, seat - 4, bx1 - bx0, 14, 5);
    fillStroke(cr, hex(0xc49a66), kSoftInk, 2.5);
    cairo_new_path(cr);
    roundRect(cr, bx0 + 24, seat - 15, 62, 13, 4);
    fillStroke(cr, hex(0xe4ddd0), kSoftInk, 2);
    strokeLine(cr, bx0 + 29, seat - 8, bx0 + 81, seat - 8, hex(0x8aa0b8, 0.8), 3);
    cairo_new_path(cr);
    roundRect(cr, bx1 - 60, seat - 36, 18, 34, 6);
    fillStroke(cr, hex(0x8fb0c8), kSoftInk, 2);
    cairo_new_path(cr);
    cairo_rectangle(cr, bx1 - 56, seat - 43, 10, 8);
    fillStroke(cr, hex(0x5a6e80), kSoftInk, 1.5);
    // a chalk bowl on a short stand beside the bench
    const double cx = w * 0.5, bowl = wall - 30;
    ellipse(cr, cx, wall + 8, 20, 5);
    fillStroke(cr, hex(0x8a8a90), kSoftInk, 2);
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - 4, bowl + 10, 8, wall + 6 - bowl - 10);
    fillStroke(cr, hex(0x8a8a90), kSoftInk, 2);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 24, bowl);
    cairo_line_to(cr, cx + 24, bowl);
    cairo_line_to(cr, cx + 16, bowl + 14);
    cairo_line_to(cr, cx - 16, bowl + 14);
    cairo_close_path(cr);
    fillStroke(cr, hex(0xb4b4ba), kSoftInk, 2);
    ellipse(cr, cx, bowl, 24, 5);
    fillStroke(cr, hex(0xf0ede6), kSoftInk, 1.5);

    // a medicine ball on the floor in front of the bench
    const double mx = w * 0.3, my = wall + h * 0.034, mr = 17;
    ellipse(cr, mx + 3, my + mr - 2, mr * 1.1, 4);
    setColor(cr, hex(0x000000, 0.12));
    cairo_fill(cr);
    ellipse(cr, mx, my, mr, mr);
    fillStroke(cr, hex(0x8a9466), kSoftInk, 2);
    cairo_new_path(cr);
    cairo_arc(cr, mx - mr * 1.6, my, mr * 1.7, -0.55, 0.55);
    cairo_set_line_width(cr, 2);
    setColor(cr, hex(0x5a6240, 0.6));
    cairo_stroke(cr);

    // a punch bag on its weighted stand, a little in front of the wall at the right
    const double px = w * 0.77, ground = wall + h * 0.06, bagTop = h * 0.53;
    ellipse(cr, px + 4, ground + 4, 50, 9); // its shadow
    setColor(cr, hex(0x000000, 0.12));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, px - 42, ground);
    cairo_curve_to(cr, px - 42, ground - 22, px + 42, ground - 22, px + 42, ground);
    cairo_curve_to(cr, px + 42, ground + 8, px - 42, ground + 8, px - 42, ground);
    cairo_close_path(cr);
    fillStroke(cr, hex(0x6e6e78), kSoftInk, 2);
    cairo_new_path(cr);
    cairo_rectangle(cr, px - 7, ground - 26, 14, 14);
    fillStroke(cr, hex(0x8a8a92), kSoftInk, 2);
    cairo_new_path(cr);
    roundRect(cr, px - 24, bagTop, 48, ground - 24 - bagTop, 16);
    gradientStroke(cr, bagTop, ground - 24, hex(0xa8705a), hex(0x88584a), kSoftInk, 2.5);
    for (double b : {0.2, 0.75}) {
        cairo_new_path(cr);
        cairo_rectangle(cr, px - 24, bagTop + (ground - 24 - bagTop) * b, 48, 6);
        setColor(cr, hex(0x5a3a36, 0.45));
        cairo_fill(cr);
    }
}

// The time-attack arena's lower half: the ring's canvas in depth, its far edge lit by a strip of
// timing lights, a stopwatch dial painted on the canvas and pools of light from above; behind the
// ropes, the stands rise in rows (arenaStands, drawn before the front row of the crowd).
void arenaScenery(cairo_t* cr, double w, double h, Rgb top, Rgb rope)
{
    const double edge = h * 0.5;
    const Floor f{w / 2, h * 0.22, edge};
    // the apron at the canvas's far edge, with its strip of timing lights
    cairo_new_path(cr);
    cairo_rectangle(cr, -4, edge, w + 8, h * 0.016);
    fillStroke(cr, darker(top, 0.2), kSoftInk, 2);
    for (int i = 0; i < 26; ++i) {
        const double x = (i + 0.5) * w / 26;
        ellipse(cr, x, edge + h * 0.008, 4, 3);
        setColor(cr, {rope.r, rope.g, rope.b, i % 3 == 0 ? 0.75 : 0.4});
        cairo_fill(cr);
    }
    // the ropes' and the apron's shade on the far end of the canvas
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, edge + h * 0.016, w, h * 0.05);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, edge + h * 0.016, 0, edge + h * 0.066);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.22);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    // the canvas's panel seams running away from the viewer and their joins across, but for a
    // lane down the middle, a shade darker: the result screen writes its ranking there
    const Rgb seam = {1, 1, 1, 0.1};
    const double laneFar = 70, top0 = edge + h * 0.016;
    cairo_new_path(cr);
    cairo_move_to(cr, f.x(w / 2 - laneFar, top0), top0);
    cairo_line_to(cr, f.x(w / 2 + laneFar, top0), top0);
    cairo_line_to(cr, f.x(w / 2 + laneFar, h), h);
    cairo_line_to(cr, f.x(w / 2 - laneFar, h), h);
    cairo_close_path(cr);
    setColor(cr, {top.r, top.g, top.b, 0.1});
    cairo_fill(cr);
    for (int i = -9; i <= 9; ++i) {
        const double fx = w / 2 + i * 70;
        if (i != 0)
            strokeLine(cr, f.x(fx, top0), top0, f.x(fx, h), h, seam, 2);
    }
    for (int k = 1; k < 12; ++k) {
        const double y = f.row(k, 0.16);
        if (y > h || y < edge)
            break;
        strokeLine(cr, 0, y, f.x(w / 2 - laneFar, y), y, seam, 2);
        strokeLine(cr, f.x(w / 2 + laneFar, y), y, w, y, seam, 2);
    }
    // alternate canvas panels a shade lighter, so the floor reads in depth
    for (int k = 0; k < 12; k += 2) {
        const double y0 = std::max(f.row(k, 0.16), edge + h * 0.016), y1 = std::min(f.row(k + 1, 0.16), h);
        if (y0 >= h || y1 <= y0)
            continue;
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, y0, w, y1 - y0);
        setColor(cr, {1, 1, 1, 0.025});
        cairo_fill(cr);
    }
    // light beams from the lamps above onto the canvas, each ending in a pool of light
    struct Beam {
        double top, x, y, r;
    };
    const Beam beams[] = {{w * 0.2, w * 0.12, h * 0.88, w * 0.22}, {w * 0.8, w * 0.88, h * 0.88, w * 0.22}};
    for (const Beam& b : beams) {
        cairo_new_path(cr);
        cairo_move_to(cr, b.top - 18, 0);
        cairo_line_to(cr, b.top + 18, 0);
        cairo_line_to(cr, b.x + b.r * 0.8, b.y);
        cairo_line_to(cr, b.x - b.r * 0.8, b.y);
        cairo_close_path(cr);
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, b.y);
        cairo_pattern_add_color_stop_rgba(fade, 0, 1, 1, 0.95, 0.0);
        cairo_pattern_add_color_stop_rgba(fade, 0.5, 1, 1, 0.95, 0.05);
        cairo_pattern_add_color_stop_rgba(fade, 1, 1, 1, 0.95, 0.1);
        cairo_set_source(cr, fade);
        cairo_fill(cr);
        cairo_pattern_destroy(fade);
        cairo_save(cr);
        cairo_translate(cr, b.x, b.y);
        cairo_scale(cr, 1, 0.3);
        cairo_pattern_t* pool = cairo_pattern_create_radial(0, 0, 0, 0, 0, b.r);
        cairo_pattern_add_color_stop_rgba(pool, 0, 1, 1, 0.95, 0.2);
        cairo_pattern_add_color_stop_rgba(pool, 1, 1, 1, 0.95, 0);
        cairo_set_source(cr, pool);
        cairo_arc(cr, 0, 0, b.r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(pool);
        cairo_restore(cr);
    }
    // a stopwatch painted on the canvas, seen in depth: a dark face with its rim, marks and side
    // buttons out at the sides only. The result screen writes its ranking in light blue and yellow
    // down the middle (x 0.31 to 0.69 of the width): there the face is plain and a shade darker.
    const double cx = w / 2, cy = h * 0.705, rx = w * 0.4, ry = h * 0.09;
    const Rgb paint = {rope.r, rope.g, rope.b, 0.4}, faint = {rope.r, rope.g, rope.b, 0.22};
    const double clear = w * 0.2; // half the plain middle
    for (double side : {-1.0, 1.0}) { // side buttons, at ten to two and ten past ten
        const double a = -M_PI / 2 + side * 0.9;
        const double bx = cx + rx * 1.02 * std::cos(a), by = cy + ry * 1.02 * std::sin(a);
        cairo_save(cr);
        cairo_translate(cr, bx, by);
        cairo_rotate(cr, side * 0.5);
        cairo_new_path(cr);
        roundRect(cr, -13, -16, 26, 14, 4);
        fillStroke(cr, faint, paint, 3.5);
        cairo_restore(cr);
    }
    ellipse(cr, cx, cy, rx, ry);
    setColor(cr, {top.r, top.g, top.b, 0.16});
    cairo_fill(cr);
    ellipse(cr, cx, cy, rx * 0.8, ry * 0.8);
    setColor(cr, {top.r, top.g, top.b, 0.08});
    cairo_fill(cr);
    // the rim in two arcs, left and right of the plain middle (angles from the right, clockwise)
    auto rimArc = [&](double r, double from, double to, Rgb c, double width) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 1, ry / rx);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r, from, to);
        cairo_restore(cr); // the path stays; the stroke's width is not squashed
        cairo_set_line_width(cr, width);
        setColor(cr, c);
        cairo_stroke(cr);
    };
    const double gap = std::acos(clear / rx);
    for (double mid : {0.0, M_PI}) {
        rimArc(rx, mid - gap, mid + gap, paint, 10);
        rimArc(rx * 0.8, mid - std::acos(clear / (rx * 0.8)), mid + std::acos(clear / (rx * 0.8)), faint, 3);
    }
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        if (std::abs(rx * 0.94 * std::cos(a)) < clear)
            continue;
        const bool quarter = i % 3 == 0;
        strokeLine(cr, cx + rx * 0.84 * std::cos(a), cy + ry * 0.84 * std::sin(a), cx + rx * 0.94 * std::cos(a),
                   cy + ry * 0.94 * std::sin(a), quarter ? paint : faint, quarter ? 7 : 4);
    }
}

void arenaStands(cairo_t* cr, double w, double h, Rgb top)
{
    // the stands: rows of spectators, smaller and fainter further up
    for (int row = 0; row < 3; ++row) {
        const double y = h * (0.375 + row * 0.028), r = w * (0.026 + row * 0.006);
        for (int i = 0; i < 24; ++i) {
            const double x = (i + (row % 2) * 0.5) * w / 22 - 10;
            ellipse(cr, x, y, r, r * 1.15);
            setColor(cr, darker(top, 0.15 + row * 0.05));
            cairo_fill(cr);
        }
    }
}

void background(cairo_t* cr, double w, double h, const std::string& theme)
{
    Rgb top = hex(0x1c2340), bottom = hex(0x3b4a7a), floor = hex(0x3d7fd6), rope = hex(0xe23b3b);
    bool ring = false, street = false, paper = false;
    if (theme == "Taisen") {
        ring = true;
    } else if (theme == "PlayKekka1") {
        resultStage(cr, w, h);
        return;
    } else if (theme == "mokuhyo1" || theme == "mokuhyo2") {
        lockerRoom(cr, w, h, theme == "mokuhyo2");
        return;
    } else if (theme == "Setumei" || theme == "Setumei2") {
        chalkboard(cr, w, h, theme == "Setumei2");
        return;
    } else if (theme == "DicScene") {
        notebook(cr, w, h);
        return;
    } else if (theme == "LineSticker") {
        stickerBoard(cr, w, h);
        return;
    } else if (theme == "Opening") {
        ring = true;
        top = hex(0x3a0f1a);
        bottom = hex(0x8a1f2a);
        floor = hex(0xe23b3b);
        rope = hex(0xffd23a);
    } else if (theme == "NoLimitTaisen" || theme == "mokuhyo2") {
        ring = true;
        top = hex(0x2a1240);
        bottom = hex(0x5a2a80);
        floor = hex(0x8a3fd0);
        rope = hex(0xffd23a);
    } else if (theme == "TimeAttack" || theme == "TimeAttackMenu") {
        ring = true;
        top = hex(0x0d2a3a);
        bottom = hex(0x1f5f7a);
        floor = hex(0x1f8fd6);
        rope = hex(0x6af2ff);
    } else if (theme == "Training") {
        trainingRoom(cr, w, h);
        return;
    } else if (theme == "Street") {
        street = true;
    } else {
        paper = true;
        const std::uint32_t tones[] = {0xfff4d6, 0xe8f4ff, 0xeaffea, 0xffeaf4, 0xf4eaff};
        unsigned sum = 0;
        for (unsigned char ch : theme)
            sum = sum * 31 + ch;
        top = hex(tones[sum % 5]);
        bottom = lighter(top, 0.5);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    gradientStroke(cr, 0, h, top, bottom, kInk, 0);
    const bool arena = theme == "TimeAttackMenu"; // the time-attack menu's arena, not its battle ring
    if (ring) {
        if (arena)
            arenaStands(cr, w, h, top);
        // crowd lights
        for (int i = 0; i < 60; ++i) {
            const double x = std::fmod(i * 97.0, w), y = std::fmod(i * 53.0, h * 0.45);
            ellipse(cr, x, y, 3 + i % 4, 3 + i % 4);
            setColor(cr, {1, 1, 1, 0.12 + (i % 5) * 0.05});
            cairo_fill(cr);
        }
        for (int i = 0; i < 16; ++i) { // heads of the crowd
            ellipse(cr, i * w / 15, h * 0.46, w * 0.05, h * 0.03);
            setColor(cr, darker(top, 0.3));
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, 0, h * 0.5);
        cairo_line_to(cr, w, h * 0.5);
        cairo_line_to(cr, w, h);
        cairo_line_to(cr, 0, h);
        cairo_close_path(cr);
        gradientStroke(cr, h * 0.5, h, lighter(floor, 0.2), darker(floor, 0.25), kInk, 0);
        if (arena)
            arenaScenery(cr, w, h, top, rope);
        for (int k = 0; k < 3; ++k) {
            const double y = h * (0.36 + k * 0.05);
            cairo_new_path(cr);
            cairo_rectangle(cr, 0, y, w, h * 0.012);
            fillStroke(cr, rope, kInk, 2);
        }
        // a spotlight on the ring
        cairo_pattern_t* spot = cairo_pattern_create_radial(w / 2, h * 0.66, 0, w / 2, h * 0.66, w * 0.75);
        cairo_pattern_add_color_stop_rgba(spot, 0, 1, 1, 0.9, 0.35);
        cairo_pattern_add_color_stop_rgba(spot, 1, 1, 1, 0.9, 0);
        cairo_set_source(cr, spot);
        cairo_paint(cr);
        cairo_pattern_destroy(spot);
        for (double x : {w * 0.04, w * 0.96}) {
            cairo_new_path(cr);
            roundRect(cr, x - 10, h * 0.33, 20, h * 0.2, 6);
            fillStroke(cr, hex(0xdddddd), kInk, 3);
        }
        if (theme == "TimeAttackMenu") { // the arena clock, faint behind the course buttons
            const double cx = w / 2, cy = h * 0.2, r = w * 0.3;
            ellipse(cr, cx, cy, r, r);
            fillStroke(cr, {1, 1, 1, 0.12}, {0.42, 0.95, 1, 0.45}, 8);
            for (int i = 0; i < 12; ++i) {
                const double a = i * M_PI / 6;
                strokeLine(cr, cx + r * 0.82 * std::cos(a), cy + r * 0.82 * std::sin(a), cx + r * 0.94 * std::cos(a),
                           cy + r * 0.94 * std::sin(a), {0.42, 0.95, 1, 0.45}, 6);
            }
            strokeLine(cr, cx, cy, cx, cy - r * 0.7, {0.42, 0.95, 1, 0.45}, 8);
            strokeLine(cr, cx, cy, cx + r * 0.45, cy + r * 0.2, {0.42, 0.95, 1, 0.45}, 8);
        }
    } else if (street) {
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, w, h);
        gradientStroke(cr, 0, h, hex(0xffb36b), hex(0xffe2b8), kInk, 0);
        for (int i = 0; i < 8; ++i) {
            const double bw = w / 6, bh = h * (0.25 + (i * 37 % 20) / 100.0);
            cairo_new_path(cr);
            cairo_rectangle(cr, i * w / 7 - 20, h * 0.55 - bh, bw, bh);
            fillStroke(cr, hex(i % 2 ? 0x7a5a8a : 0x5a4a7a), kInk, 3);
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 3; ++x) {
                    cairo_new_path(cr);
                    cairo_rectangle(cr, i * w / 7 - 10 + x * bw / 3.3, h * 0.55 - bh + 20 + y * bh / 6, 12, 16);
                    setColor(cr, hex(0xffe98a, 0.8));
                    cairo_fill(cr);
                }
        }
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, h * 0.55, w, h * 0.45);
        gradientStroke(cr, h * 0.55, h, hex(0x8a8a96), hex(0x5a5a66), kInk, 0);
        for (int i = 0; i < 6; ++i) {
            cairo_new_path(cr);
            cairo_rectangle(cr, i * w / 5, h * 0.77, w / 10, h * 0.012);
            setColor(cr, hex(0xffffff, 0.7));
            cairo_fill(cr);
        }
    } else if (paper) {
        for (int i = 0; i < 40; ++i) {
            const double x = std::fmod(i * 131.0, w), y = std::fmod(i * 211.0, h);
            ellipse(cr, x, y, 18, 18);
            setColor(cr, {1, 1, 1, 0.35});
            cairo_fill(cr);
        }
    }
}

void arrow(cairo_t* cr, double w, double h, const std::string& dir)
{
    const double lw = std::max(3.0, std::min(w, h) * 0.07);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // The shape is built pointing right and then turned. With y growing downwards a positive angle
    // turns clockwise, so 90 points down and -90 up. Any other direction, "right" and "same"
    // included, is left unturned.
    const double a = dir == "left" ? 180 : dir == "up" ? -90 : dir == "down" ? 90 : 0;
    cairo_rotate(cr, a * M_PI / 180);
    // Half the length of the arrow, taken from the shorter side, so that it still fits after a
    // quarter turn in a picture that is not square.
    const double s = std::min(w, h) * 0.42;
    cairo_new_path(cr);
    if (dir == "same") {
        roundRect(cr, -s, -s * 0.3, s * 2, s * 0.6, s * 0.2);
    } else {
        cairo_move_to(cr, -s, -s * 0.35);
        cairo_line_to(cr, 0, -s * 0.35);
        cairo_line_to(cr, 0, -s * 0.9);
        cairo_line_to(cr, s, 0);
        cairo_line_to(cr, 0, s * 0.9);
        cairo_line_to(cr, 0, s * 0.35);
        cairo_line_to(cr, -s, s * 0.35);
        cairo_close_path(cr);
    }
    const Rgb c = dir == "up" ? hex(0xff5a3a) : dir == "down" ? hex(0x3a7aff) : dir == "same" ? hex(0x9a9a9a) : hex(0xffc21a);
    fillStroke(cr, c, kInk, lw);
    cairo_restore(cr);
}

void starShape(cairo_t* cr, double w, double h, Rgb c)
{
    const double r = std::min(w, h) * 0.46;
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, starting straight up. Even ones lie on the outer radius
        // and odd ones at 0.48 of it, which makes five points.
        const double a = (-90 + 36 * i) * M_PI / 180;
        // The outline adds to this, so r stays a little under half of the shorter side. The centre
        // is also moved down slightly, because a star reaches a full radius upwards but only about
        // 0.81 of one downwards.
        const double rr = i % 2 ? r * 0.48 : r;
        (i ? cairo_line_to : cairo_move_to)(cr, w / 2 + rr * std::cos(a), h / 2 + rr * std::sin(a) + r * 0.05);
    }
    cairo_close_path(cr);
    fillStroke(cr, c, kInk, std::max(2.0, r * 0.12));
}

// The order is that of the Unicode syllable block. drawSplitLetter indexes this and the next table
// with numbers taken from the code point, so entries must not be moved, added or removed.
const char* const kInitials[] = {"ㄱ", "ㄲ", "ㄴ", "ㄷ", "ㄸ", "ㄹ", "ㅁ", "ㅂ", "ㅃ", "ㅅ", "ㅆ", "ㅇ", "ㅈ", "ㅉ", "ㅊ", "ㅋ", "ㅌ", "ㅍ", "ㅎ"};
// The vowel numbers in drawSplitLetter, such as 8 for ㅗ or 19 for ㅢ, are positions in this table.
const char* const kVowels[] = {"ㅏ", "ㅐ", "ㅑ", "ㅒ", "ㅓ", "ㅔ", "ㅕ", "ㅖ", "ㅗ", "ㅘ", "ㅙ", "ㅚ", "ㅛ", "ㅜ", "ㅝ", "ㅞ", "ㅟ", "ㅠ", "ㅡ", "ㅢ", "ㅣ"};
const Rgb kConsonantColor = hex(0x2f6fdc);
const Rgb kVowelColor = hex(0xe2365a);

} // namespace

// Draws a Hangul syllable taken apart, with consonants and vowels in different colours, inside a w
// × h box at the origin. A syllable with a final consonant is drawn by calling this function again
// for the syllable without it.
void drawSplitLetter(cairo_t* cr, int w, int h, const std::string& syllable)
{
    const unsigned cp = firstCodePoint(syllable);
    if (cp < 0xAC00 || cp > 0xD7A3) { // not a syllable block: draw it whole
        drawGlyphInBox(cr, syllable, w * 0.15, h * 0.15, w * 0.7, h * 0.7, kConsonantColor, kWhite, 6);
        return;
    }
    // Unicode numbers the syllables as initial × 588 + vowel × 28 + final, where 588 is 21 vowels
    // × 28 finals. For 한, U+D55C, idx is 10588: initial 18 (ㅎ), vowel 0 (ㅏ), final 4 (ㄴ).
    const unsigned idx = cp - 0xAC00;
    const int ini = int(idx / 588), vow = int((idx % 588) / 28), fin = int(idx % 28);
    if (fin > 0) {
        // A final consonant goes under the open syllable, in the consonants' colour.
        static const char* const finals[] = {"", "ㄱ", "ㄲ", "ㄳ", "ㄴ", "ㄵ", "ㄶ", "ㄷ", "ㄹ", "ㄺ", "ㄻ", "ㄼ", "ㄽ", "ㄾ",
                                             "ㄿ", "ㅀ", "ㅁ", "ㅂ", "ㅄ", "ㅅ", "ㅆ", "ㅇ", "ㅈ", "ㅊ", "ㅋ", "ㅌ", "ㅍ", "ㅎ"};
        cairo_save(cr);
        // Squeezes the open syllable into the top 64% of the box. The final consonant starts at
        // 0.66, so the two do not overlap.
        cairo_scale(cr, 1, 0.64);
        // Taking fin off gives the same syllable with no final, 하 for 한. The inner call therefore
        // has fin 0 and goes no deeper.
        drawSplitLetter(cr, w, h, utf8(0xAC00 + idx - unsigned(fin)));
        cairo_restore(cr);
        drawGlyphInBox(cr, finals[fin], w * 0.22, h * 0.66, w * 0.56, h * 0.26, kConsonantColor, kWhite,
                       std::max(4.0, w * 0.06));
        return;
    }
    const std::string c = kInitials[ini], v = kVowels[vow];
    const double m = 0.1;
    // The outline follows the width but does not fall under 4 pixels, which keeps it visible on
    // small pictures.
    const double ow = std::max(4.0, w * 0.06);
    // vertical vowels stand to the right, horizontal ones below, compound ones wrap the consonant
    const bool horizontal = vow == 8 || vow == 12 || vow == 13 || vow == 17 || vow == 18;
    const bool compound = vow == 9 || vow == 10 || vow == 11 || vow == 14 || vow == 15 || vow == 16 || vow == 19;
    if (horizontal) {
        // Stacked layout: the consonant takes 0.1 to 0.5 of the height and the vowel 0.62 to 0.9
        // across nearly the full width.
        drawGlyphInBox(cr, c, w * 0.22, h * m, w * 0.56, h * 0.4, kConsonantColor, kWhite, ow);
        drawGlyphInBox(cr, v, w * m, h * 0.62, w * (1 - 2 * m), h * 0.28, kVowelColor, kWhite, ow);
    } else if (compound) {
        // A compound vowel is a horizontal vowel under the consonant and an upright one beside both.
        const char* lower = (vow == 9 || vow == 10 || vow == 11) ? "ㅗ" : (vow == 19) ? "ㅡ" : "ㅜ";
        // Together with lower this takes the vowel apart: ㅝ, number 14, becomes ㅜ and ㅓ. Numbers
        // 11, 16 and 19, which are ㅚ, ㅟ and ㅢ, end in the upright ㅣ.
        const char* upright = vow == 9 ? "ㅏ" : vow == 10 ? "ㅐ" : vow == 14 ? "ㅓ" : vow == 15 ? "ㅔ" : "ㅣ";
        // ㅐ and ㅔ have two stems and get 0.3 of the width in place of 0.2. The consonant and the
        // lower vowel give up the same amount: the consonant then ends at 0.38 and not 0.48, and
        // the upright begins at 0.6 and not 0.7.
        const double uw = (vow == 10 || vow == 15) ? 0.3 : 0.2;
        drawGlyphInBox(cr, c, w * m, h * m, w * (0.58 - uw), h * 0.4, kConsonantColor, kWhite, ow);
        drawGlyphInBox(cr, lower, w * m * 0.6, h * 0.58, w * (0.7 - uw), h * 0.26, kVowelColor, kWhite, ow);
        drawGlyphInBox(cr, upright, w * (0.9 - uw), h * m, w * uw, h * (1 - 2 * m), kVowelColor, kWhite, ow);
    } else {
        // Side by side: the consonant ends at 0.52 of the width and the vowel begins at 0.58, with
        // the vowel the taller of the two.
        drawGlyphInBox(cr, c, w * m, h * 0.24, w * 0.42, h * 0.52, kConsonantColor, kWhite, ow);
        drawGlyphInBox(cr, v, w * 0.58, h * m, w * 0.32, h * (1 - 2 * m), kVowelColor, kWhite, ow);
    }
}

namespace {

// Keeps empty pieces, so an empty string gives one empty piece and the result has at least one
// entry. sep must not be empty: find would then return start each time and the loop would not
// advance.
std::vector<std::string> splitOn(const std::string& s, const std::string& sep)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return out;
        start = at + sep.size();
    }
}

// One slide of the reading lesson: a heading band, the examples of its kind in a grid, the text.
// Examples are "KOREAN=READING" items split by "|"; a sound change is "WRITTEN>SAID=READING".
void drawSlide(cairo_t* cr, double w, double h, int n, const std::string& kind, const Inputs& in,
               const std::string& lang)
{
    const std::string key = "slide." + std::to_string(n);
    const Rgb green = hex(0x2fa84f);
    // The card fills the panel box and leaves the top of the picture clear: the picture is centred on
    // the screen, and on short screens the title ribbon above reaches down into its upper band.
    const TextBox pb = in.box("slide", "panel");
    cairo_save(cr);
    cairo_translate(cr, pb.x, pb.y);
    panel(cr, pb.w, pb.h, hex(0xfffdf4), green, 30, 8);
    cairo_restore(cr);
    const TextBox hb = in.box("slide", "head");
    cairo_new_path(cr);
    roundRect(cr, 20, hb.y - 10, w - 40, hb.h + 20, 18);
    fillStroke(cr, green, kInk, 0);
    TextLook head;
    head.maxSize = hb.size;
    head.outlineWidth = 5;
    drawText(cr, in.text(key + ".head", lang), hb.x, hb.y, hb.w, hb.h, head);

    const TextBox cells = in.box("slide", kind);
    const auto items = splitOn(in.text(key + ".ex", lang), "|");
    const int cols = cells.cols;
    const int rowsUsed = int((items.size() + std::size_t(cols) - 1) / std::size_t(cols));
    const int rowsMax = std::max(1, (cells.lines + cols - 1) / cols);
    // A slide with fewer rows than its kind holds gives them more height (its examples grow).
    const double cw = cells.w / cols, ch = std::min(cells.h / std::max(rowsUsed, 1), 1.5 * cells.h / rowsMax);
    const double top = cells.y + (cells.h - ch * rowsUsed) / 2; // the rows used, centred
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto eq = items[i].find('=');
        const std::string big = items[i].substr(0, eq);
        const std::string reading = eq == std::string::npos ? std::string() : items[i].substr(eq + 1);
        const int r = int(i) / cols;
        const int inRow = std::min<int>(cols, int(items.size()) - r * cols);
        const double x = cells.x + (cells.w - cw * inRow) / 2 + cw * (int(i) % cols);
        const double y = top + ch * r;
        cairo_new_path(cr);
        roundRect(cr, x + 6, y + 6, cw - 12, ch - 12, 16);
        fillStroke(cr, hex(0xeef7ee), hex(0xb9dcbf), 3);
        TextLook read;
        read.fill = hex(0xe2365a);
        read.maxSize = cells.size;
        const double readH = cells.size * 1.5;
        if (kind == "letters") {
            const unsigned cp = firstCodePoint(big);
            const bool vowel = cp >= 0x314F && cp <= 0x3163;
            drawGlyphInBox(cr, big, x + cw * 0.25, y + 16, cw * 0.5, ch - readH - 36, vowel ? kVowelColor : kConsonantColor,
                           kWhite, 5);
            read.fill = kInk;
        } else if (kind == "blocks") {
            const double side = std::min(cw - 40, ch - readH - 26);
            cairo_save(cr);
            cairo_translate(cr, x + (cw - side) / 2, y + 12);
            drawSplitLetter(cr, int(side), int(side), big);
            cairo_restore(cr);
        } else if (kind == "words") {
            TextLook word;
            word.fill = kConsonantColor;
            word.maxSize = 64;
            word.outlineWidth = 5;
            drawText(cr, big, x + 12, y + 14, cw - 24, ch - readH - 28, word);
        } else { // changes: written -> [said]
            const auto gt = big.find('>');
            TextLook word;
            word.fill = kConsonantColor;
            word.maxSize = 40;
            word.outlineWidth = 4;
            drawText(cr, big.substr(0, gt) + " → [" + big.substr(gt + 1) + "]", x + 12, y + 10, cw - 24,
                     ch - readH - 20, word);
        }
        drawText(cr, reading, x + 8, y + ch - readH - 8, cw - 16, readH, read);
    }

    const TextBox tb = in.box("slide", "text");
    TextLook text;
    text.fill = hex(0x33302c);
    text.maxSize = tb.size;
    text.lineGap = 1.3;
    text.fullJamo = true;
    drawText(cr, in.text(key + ".text", lang), tb.x, tb.y, tb.w, tb.h, text);
    TextLook page;
    page.fill = hex(0x8a8f9a);
    page.maxSize = 22;
    drawText(cr, std::to_string(n) + " / 14", 0, pb.y + pb.h - 42, w, 30, page);
}

} // namespace

// Line advances of the privacy text, in font sizes (the content validator uses the same numbers).
constexpr double kPrivacyHeading = 1.25, kPrivacyGap = 1.45, kPrivacyBlank = 0.7;

void drawIcon(cairo_t* cr, int w, int h, int index)
{
    // One motif and colour per catalogue entry, in catalogue order: letter cards, phrase book,
    // sums, kanji tower, English words, map, clock, stars, the cat, the cat's stickers.
    static const std::uint32_t colours[] = {0xe23b3b, 0x2f6fdc, 0xf28c28, 0x8a3fd0, 0x2fa84f,
                                            0x1fa3a8, 0xd94f8a, 0x2c3e8c, 0xf2b51d, 0xff6f61};
    // The motifs repeat after ten: index 12 draws the same picture as index 2. The case numbers
    // below and the colour table share this order.
    const int k = index % 10;
    const Rgb c = hex(colours[k]);
    cairo_new_path(cr);
    roundRect(cr, 4, 4, w - 8, h - 8, w * 0.22);
    gradientStroke(cr, 0, h, lighter(c, 0.3), c, kInk, 5);
    TextLook t;
    t.outlineWidth = 5;
    const double cx = w / 2.0, cy = h / 2.0;
    auto card = [&](double x, double y, double cw, double ch, Rgb fill) {
        cairo_new_path(cr);
        roundRect(cr, x, y, cw, ch, cw * 0.15);
        fillStroke(cr, fill, kInk, 3);
    };
    switch (k) {
    case 0: // a letter card
        card(w * 0.24, h * 0.18, w * 0.52, h * 0.64, kWhite);
        drawGlyphInBox(cr, "ㄱ", w * 0.33, h * 0.3, w * 0.34, h * 0.4, kConsonantColor, kWhite, 4);
        break;
    case 1: { // speech bubble
        cairo_new_path(cr);
        ellipse(cr, cx, h * 0.44, w * 0.34, h * 0.26);
        // The tail is added to the ellipse's path before filling, so bubble and tail are painted
        // in one go.
        cairo_move_to(cr, w * 0.3, h * 0.62);
        cairo_line_to(cr, w * 0.24, h * 0.84);
        cairo_line_to(cr, w * 0.46, h * 0.68);
        fillStroke(cr, kWhite, kInk, 3);
        t.fill = kConsonantColor;
        t.maxSize = h * 0.22;
        t.outlineWidth = 0;
        drawText(cr, "안녕", w * 0.2, h * 0.3, w * 0.6, h * 0.28, t);
        break;
    }
    case 2: // a sum beside a glove
        drawGlove(cr, w * 0.68, h * 0.62, w * 0.2, -20, hex(0xe8323c), false);
        t.maxSize = h * 0.3;
        drawText(cr, "1+2", w * 0.1, h * 0.14, w * 0.7, h * 0.38, t);
        break;
    case 3: // a tower of kanji blocks
        // The blocks are stacked from the bottom up, with tops at 0.6, 0.38 and 0.16 of the
        // height, and the middle one is shifted sideways by 0.04 of the width. The character is
        // then placed on the top block.
        for (int i = 0; i < 3; ++i)
            card(w * (0.3 + 0.04 * (i % 2)), h * (0.6 - 0.22 * i), w * 0.36, h * 0.22, kWhite);
        t.fill = kInk;
        t.outlineWidth = 0;
        t.maxSize = h * 0.17;
        drawText(cr, "字", w * 0.34, h * 0.16, w * 0.32, h * 0.2, t);
        break;
    case 4: // English letters
        t.maxSize = h * 0.34;
        drawText(cr, "ABC", w * 0.1, h * 0.25, w * 0.8, h * 0.5, t);
        break;
    case 5: { // a map pin
        cairo_new_path(cr);
        // The arc goes from 153 degrees over the top to 387, leaving the bottom open. The line to
        // the tip and the closing line turn that opening into the point of the pin.
        cairo_arc(cr, cx, h * 0.4, w * 0.2, M_PI * 0.85, M_PI * 2.15);
        cairo_line_to(cr, cx, h * 0.84);
        cairo_close_path(cr);
        fillStroke(cr, hex(0xe23b3b), kInk, 4);
        cairo_new_path(cr);
        ellipse(cr, cx, h * 0.4, w * 0.08, w * 0.08);
        fillStroke(cr, kWhite, kInk, 3);
        break;
    }
    case 6: { // a clock
        cairo_new_path(cr);
        ellipse(cr, cx, cy, w * 0.32, w * 0.32);
        fillStroke(cr, kWhite, kInk, 4);
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx, cy - w * 0.22);
        // Going back to the centre starts a second line, so one stroke paints both hands without
        // joining their ends.
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + w * 0.15, cy + w * 0.05);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        break;
    }
    case 7: // stars
        cairo_save(cr);
        // starShape centres the star in a box at the origin, so each star gets its own translated
        // and restored coordinates. The small one is drawn second and lies on top.
        cairo_translate(cr, w * 0.1, h * 0.12);
        starShape(cr, w * 0.62, h * 0.62, hex(0xffd23a));
        cairo_restore(cr);
        cairo_save(cr);
        cairo_translate(cr, w * 0.56, h * 0.5);
        starShape(cr, w * 0.32, h * 0.32, kWhite);
        cairo_restore(cr);
        break;
    case 8: // the cat
        cairo_save(cr);
        cairo_translate(cr, w * 0.12, h * 0.12);
        drawCat(cr, w * 0.76, h * 0.76, 0, 12);
        cairo_restore(cr);
        break;
    default: { // a sticker with a peeled corner, the cat on it
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.2, h * 0.2);
        cairo_line_to(cr, w * 0.8, h * 0.2);
        cairo_line_to(cr, w * 0.8, h * 0.62);
        cairo_line_to(cr, w * 0.62, h * 0.8);
        cairo_line_to(cr, w * 0.2, h * 0.8);
        cairo_close_path(cr);
        fillStroke(cr, kWhite, kInk, 3);
        cairo_new_path(cr);
        // This triangle fills the corner that the sheet's outline cuts off and folds over onto the
        // sheet, which makes it look peeled back.
        cairo_move_to(cr, w * 0.8, h * 0.62);
        cairo_line_to(cr, w * 0.64, h * 0.64);
        cairo_line_to(cr, w * 0.62, h * 0.8);
        cairo_close_path(cr);
        fillStroke(cr, hex(0xd8d8d8), kInk, 3);
        cairo_save(cr);
        cairo_translate(cr, w * 0.24, h * 0.22);
        drawCat(cr, w * 0.44, h * 0.44, 0, 4);
        cairo_restore(cr);
        break;
    }
    }
}

// Tells from the style name alone whether a picture depends on the text table. The set is kept by
// hand beside drawStyle: a branch that begins to look up texts or text boxes needs its style added
// here.
bool styleUsesText(const std::string& s)
{
    static const std::set<std::string> text = {"button", "title", "caption", "message", "banner", "tag", "tagv",
                                               "toggle", "modebtn", "coursebtn", "newscard", "slide", "privacy", "sticker",
                                               "chart", "reviewframe", "logo", "indexbtn"};
    return text.count(s) != 0;
}

// trainingcrs is the one branch of drawStyle that reads values from the property lists, namely
// in.training.
bool styleUsesData(const std::string& s) { return s == "trainingcrs"; }

// Declared early because drawFitted calls it, while its definition comes after drawFitted and
// drawRow.
bool drawStyle(cairo_t* cr, const Row& row, const Inputs& in, std::string& error);

namespace {

// Figures are drawn at the size their pose asks for; a pose that reaches past the picture (a
// swung glove, a tail, a chin) is shrunk about the centre just enough to keep a clear margin, so
// no figure is ever cut at its picture's edge.
const std::set<std::string> kFittedStyles = {"boxer", "boxerwhole", "robo", "roboarm", "robohead", "kabuto",
                                             "cat", "nekoprop", "star"};

// Works in two passes: the style is drawn into a recording, then the recording is painted scaled.
// A figure that already fits is painted at scale 1, so this shrinks but does not enlarge.
bool drawFitted(cairo_t* cr, const Row& row, const Inputs& in, std::string& error)
{
    // A recording surface without extents is unbounded, so strokes outside the picture are kept
    // and can be measured. Being a list of drawing operations and not pixels, it also scales
    // without blurring.
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* rc = cairo_create(rec);
    const bool ok = drawStyle(rc, row, in, error);
    cairo_destroy(rc);
    double x0 = 0, y0 = 0, iw = 0, ih = 0;
    // Gives the rectangle that was really painted, outlines included. x0 and y0 turn negative when
    // the figure reaches past the left or top edge.
    cairo_recording_surface_ink_extents(rec, &x0, &y0, &iw, &ih);
    const double w = row.w, h = row.h, cx = w / 2, cy = h / 2, margin = 2;
    double k = 1;
    // Compares how far the ink reaches from the centre on one side with the room there, and keeps
    // the smallest factor. In a picture 100 wide, ink starting at -14 reaches 64 where 48 is free,
    // so k becomes 0.75.
    auto limit = [&](double reach, double room) {
        if (reach > room && reach > 0)
            k = std::min(k, room / reach);
    };
    // An empty recording has no extent to measure; k then stays 1.
    if (iw > 0 && ih > 0) {
        limit(cx - x0, cx - margin);
        limit(x0 + iw - cx, w - margin - cx);
        limit(cy - y0, cy - margin);
        limit(y0 + ih - cy, h - margin - cy);
    }
    cairo_save(cr);
    // Read from the last call upwards: move the centre to the origin, scale, move it back. The
    // centre of the picture therefore stays where it is and the figure shrinks towards it.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -cx, -cy);
    cairo_set_source_surface(cr, rec, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(rec);
    // The result is returned after the clean-up, so an unknown style frees the recording too.
    return ok;
}

} // namespace

// Chooses between the two ways of drawing. A style whose shapes may spill over the picture's edge
// has to be listed in kFittedStyles, or the overflow is cut off.
bool drawRow(cairo_t* cr, const Row& row, const Inputs& in, std::string& error)
{
    if (kFittedStyles.count(row.style))
        return drawFitted(cr, row, in, error);
    return drawStyle(cr, row, in, error);
}

bool drawStyle(cairo_t* cr, const Row& row, const Inputs& in, std::string& error)
{
    const double w = row.w, h = row.h;
    const std::string& s = row.style;
    const auto f = fields(row.arg);
    const std::string& lang = row.lang;
    auto T = [&](const std::string& key) { return in.text(key, lang); };

    if (s == "null") {
        return true; // invisible by design: only its size is used
    } else if (s == "boxer") {
        drawBoxerPart(cr, w, h, boxerPalette(f.at(0), num(f, 1)), f.at(2), num(f, 3));
    } else if (s == "boxerwhole") {
        if (f.at(0) == "robot")
            drawWholeRobot(cr, w, h, num(f, 1));
        else
            drawWholeBoxer(cr, w, h, boxerPalette(f.at(0), num(f, 1)), f.at(2));
    } else if (s == "sandbag") {
        drawSandbag(cr, w, h, num(f, 0));
    } else if (s == "robo") {
        drawRobotPart(cr, w, h, f.at(0), 3, 0);
    } else if (s == "roboarm") {
        drawRobotPart(cr, w, h, f.at(0), 3, num(f, 1));
    } else if (s == "robohead") {
        drawRobotPart(cr, w, h, "Atama", num(f, 0), num(f, 1));
    } else if (s == "kabuto") {
        drawRobotPart(cr, w, h, "Kabuto", num(f, 0), 0);
    } else if (s == "cat") {
        drawCat(cr, w, h, num(f, 0), num(f, 1));
    } else if (s == "second") {
        drawSecond(cr, w, h, f.at(0), num(f, 1));
    } else if (s == "nekoprop") {
        const std::string& what = f.at(0);
        cairo_new_path(cr);
        if (what == "Milk") {
            roundRect(cr, w * 0.15, h * 0.2, w * 0.7, h * 0.75, 5);
            fillStroke(cr, kWhite, kInk, 3);
            cairo_new_path(cr);
            cairo_rectangle(cr, w * 0.25, h * 0.04, w * 0.5, h * 0.18);
            fillStroke(cr, hex(0x3fb6ff), kInk, 3);
        } else {
            roundRect(cr, 3, 3, w - 6, h - 6, h * 0.4);
            fillStroke(cr, what == "Sheet" ? hex(0xd94f4f) : hex(0x9fe3ff, 0.6), kInk, 3);
        }
    } else if (s == "blast") {
        const bool spark = f.at(0) == "Biribiri";
        const int k = num(f, 1);
        const double r = std::min(w, h) * (spark ? 0.4 : 0.18 + 0.07 * k);
        cairo_new_path(cr);
        const int spikes = spark ? 8 : 12;
        for (int i = 0; i < spikes * 2; ++i) {
            const double a = (i * 180.0 / spikes + k * 11) * M_PI / 180;
            const double rr = i % 2 ? r * (spark ? 0.3 : 0.62) : r;
            (i ? cairo_line_to : cairo_move_to)(cr, w / 2 + rr * std::cos(a), h / 2 + rr * std::sin(a));
        }
        cairo_close_path(cr);
        fillStroke(cr, spark ? hex(0x9ff2ff) : (k < 3 ? hex(0xffd23a) : hex(0xff7a2a)), kInk, 3);
        if (!spark) {
            ellipse(cr, w / 2, h / 2, r * 0.4, r * 0.4);
            fillStroke(cr, k < 4 ? hex(0xfff4b0) : hex(0x8a8a8a), kInk, 0);
        }
    } else if (s == "glow") {
        const int k = num(f, 0);
        cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
        // Drawn as added light: a warm white whose strength (alpha) falls to
        // nothing at the rim, so dark hair under it brightens and takes no
        // brown or yellow cast.
        const double a = 0.4 + 0.08 * (k % 3);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.96, 0.84, a);
        cairo_pattern_add_color_stop_rgba(p, 0.4 + 0.05 * k, 1, 0.93, 0.75, a * 0.55);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.9, 0.7, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    } else if (s == "glove") {
        const std::string& a = f.at(0);
        if (a == "mark") {
            drawGlove(cr, w / 2, h / 2, std::min(w, h) * 0.38, -20, hex(0xe8323c), false);
        } else {
            // Answer gloves: the label sits at their centre, so the palm faces the viewer.
            const bool right = a == "1" || a == "hit1";
            const bool hit = a.rfind("hit", 0) == 0;
            const double r = std::min(w, h) * (hit ? 0.42 : 0.4);
            drawGlove(cr, w / 2, h * 0.47, r, right ? 8 : -8, hit ? hex(0xff8a2a) : hex(0xe8323c), !right);
            // The answer is written in white (with a dark outline or shadow) at the centre:
            // a darker disc there keeps it readable.
            ellipse(cr, w / 2, h * 0.48, r * 0.62, r * 0.5);
            fillStroke(cr, hit ? hex(0xc25a10, 0.8) : hex(0x9e1820, 0.8), kInk, 0);
        }
    } else if (s == "gaugeframe") {
        const double lw = 4;
        panel(cr, w, h, hex(0x2a2a36), kInk, 10, lw);
        const int bars = num(f, 0);
        for (int i = 0; i < bars; ++i) {
            const double cy = bars == 1 ? h / 2 : h / 2 + (i ? 1 : -1) * 18;
            cairo_new_path(cr);
            cairo_rectangle(cr, 3, cy - 13, w - 6, 26);
            setColor(cr, hex(0x101018));
            cairo_fill(cr);
        }
    } else if (s == "white") {
        cairo_new_path(cr);
        if (f.at(0) == "dot")
            ellipse(cr, w / 2, h / 2, w / 2 - 1, h / 2 - 1);
        else
            cairo_rectangle(cr, 0, 0, w, h);
        setColor(cr, kWhite);
        cairo_fill(cr);
    } else if (s == "fill") {
        const auto c = fields(row.arg);
        cairo_set_source_rgba(cr, num(c, 0) / 255.0, num(c, 1) / 255.0, num(c, 2) / 255.0, num(c, 3) / 255.0);
        cairo_paint(cr);
    } else if (s == "board") {
        const Rgb border = f.at(0) == "street" ? hex(0xd64f9a) : f.at(0) == "time" ? hex(0x1f8fd6) : hex(0xe23b3b);
        // Black letters sit on the light boards; the time-attack board is dark for its cyan letters.
        // Light boards are tinted green at the clear, so they stay near white.
        const bool dark = f.at(0) == "time";
        cairo_new_path(cr);
        roundRect(cr, 4, 4, w - 8, h - 8, 26);
        fillStroke(cr, dark ? hex(0x1e2230, 0.9) : hex(0xfffdf6, 0.96), border, 8);
        cairo_new_path(cr);
        roundRect(cr, 11, 11, w - 22, h - 22, 20);
        setColor(cr, lighter(border, 0.5));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    } else if (s == "whiteframe") {
        cairo_new_path(cr);
        roundRect(cr, 4, 4, w - 8, h - 8, 18);
        setColor(cr, {1, 1, 1, 0.9});
        cairo_fill_preserve(cr);
        setColor(cr, hex(0xd0d0d0));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    } else if (s == "singleframe") {
        // Four letters stand 4/5 of this picture's width apart: the frame itself is narrower than
        // that, so neighbouring frames keep a gap; the split letter (100 wide) fits inside.
        const double fw = std::min(w - 8, 0.72 * w);
        cairo_new_path(cr);
        roundRect(cr, (w - fw) / 2, 4, fw, h - 8, 16);
        fillStroke(cr, hex(0xfffdf4), hex(0x2f6fdc), 6);
    } else if (s == "marker") {
        // The current-letter frame: as wide as the widest split letter it rings in training,
        // with a thin rim, so that on a question board of whole words it keeps off the letters
        // beside the current one.
        const double fw = std::min(w - 10, 79.0);
        cairo_new_path(cr);
        roundRect(cr, (w - fw) / 2, 5, fw, h - 10, 14);
        setColor(cr, kWhite);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    } else if (s == "scoreboard") {
        scoreBoard(cr, w, h, row.arg);
    } else if (s == "dot") {
        const int k = num(f, 0);
        const Rgb c = k == 1 ? hex(0x555a66) : k == 2 ? hex(0x2fa84f) : k == 3 ? hex(0xffc21a) : hex(0xe23b3b);
        ellipse(cr, w / 2, h / 2, w * 0.42, h * 0.42);
        fillStroke(cr, c, kInk, 3);
    } else if (s == "hitstar") {
        starShape(cr, w, h, kWhite);
    } else if (s == "star") {
        const std::string& c = f.at(0);
        starShape(cr, w, h, c == "silver" ? hex(0xd0d6e0) : c == "bronze" ? hex(0xd08a4a) : c == "blue" ? hex(0x5aa8ff) : hex(0xffd23a));
    } else if (s == "block") {
        cairo_set_source_rgb(cr, 0.56, 0.35, 0.3);
        cairo_paint(cr);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c) {
                cairo_new_path(cr);
                roundRect(cr, (c - (r % 2) * 0.5) * w / 2 + 3, r * h / 4 + 3, w / 2 - 6, h / 4 - 6, 4);
                setColor(cr, hex(r % 2 ? 0xb4644e : 0xc0705a));
                cairo_fill(cr);
            }
    } else if (s == "bg") {
        background(cr, w, h, row.arg);
    } else if (s == "banner") {
        const std::string key = row.arg;
        Rgb top = hex(0xfff27a), bottom = hex(0xff9a1a);
        if (key == "banner.KO" || key == "banner.TKO" || key == "banner.Down" || key == "banner.GAMEOVER")
            top = hex(0xff8a8a), bottom = hex(0xd0102a);
        else if (key == "banner.Lose" || key == "hantei.1")
            top = hex(0xa8d4ff), bottom = hex(0x2f5fd0);
        else if (key == "banner.Clear" || key == "banner.Win" || key == "hantei.4")
            top = hex(0xffffff), bottom = hex(0xffc21a);
        bannerText(cr, w, h, T(key), top, bottom);
    } else if (s == "button") {
        const std::string key = row.arg;
        Rgb c = hex(0xf28c28);
        if (key == "btn.quit" || key == "btn.exit" || key == "btn.close")
            c = hex(0x5a6275);
        else if (key.rfind("start.", 0) == 0)
            c = modeColor(key);
        else if (key.rfind("genre.", 0) == 0)
            c = hex(0x3a9ad9);
        else if (key == "btn.country" || key.rfind("btn.readmode", 0) == 0 || key == "btn.kana")
            c = hex(0x2f6fdc);
        else if (key.rfind("btn.spellmode", 0) == 0 || key == "btn.roma")
            c = hex(0x2fa84f);
        else if (key.rfind("time.", 0) == 0)
            c = hex(0x8a3fd0);
        if (key.rfind("genre.", 0) == 0) {
            // The maker's-apps genre buttons stand above the rows that scroll under them: each is its
            // 128-wide column of an opaque band (four columns side by side, rows 6 px apart), so the
            // rows do not show through behind the buttons.
            cairo_new_path(cr);
            cairo_rectangle(cr, 0, 0, w, h);
            fillStroke(cr, kGenreBand, kInk, 0);
            strokeLine(cr, 0, h - 1.5, w, h - 1.5, darker(kGenreBand, 0.12), 3);
            const double bw = w - 8, bh = h - 4;
            cairo_save(cr);
            cairo_translate(cr, (w - bw) / 2, (h - bh) / 2 - 1);
            button(cr, bw, bh, c, T(key));
            cairo_restore(cr);
        } else {
            // The title's top row of small buttons.
            const bool row = key == "btn.revbtn" || key == "btn.adsbtn" || key == "btn.privacypolicybtn" ||
                             key == "btn.sticker";
            button(cr, w, h, c, T(key), 0, row);
        }
    } else if (s == "iconbtn") {
        // Buttons whose names have no language variant carry signs, not words.
        const std::string& kind = f.at(0);
        const double m = std::min(w, h);
        auto cross = [&](double cx, double cy, double r, Rgb c) {
            cairo_new_path(cr);
            cairo_move_to(cr, cx - r, cy - r);
            cairo_line_to(cr, cx + r, cy + r);
            cairo_move_to(cr, cx + r, cy - r);
            cairo_line_to(cr, cx - r, cy + r);
            setColor(cr, c);
            cairo_set_line_width(cr, r * 0.55);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        };
        if (kind == "close") {
            ellipse(cr, w / 2, h / 2, w * 0.44, h * 0.44);
            fillStroke(cr, hex(0x5a6275), kInk, 4);
            cross(w / 2, h / 2, m * 0.17, kWhite);
        } else if (kind == "gear") {
            ellipse(cr, w / 2, h / 2, w * 0.44, h * 0.44);
            fillStroke(cr, hex(0x5a6275), kInk, 4);
            cairo_new_path(cr);
            for (int i = 0; i < 16; ++i) {
                const double a = i * M_PI / 8, rr = i % 2 ? w * 0.24 : w * 0.32;
                (i ? cairo_line_to : cairo_move_to)(cr, w / 2 + rr * std::cos(a), h / 2 + rr * std::sin(a));
            }
            cairo_close_path(cr);
            fillStroke(cr, kWhite, kInk, 2);
            ellipse(cr, w / 2, h / 2, w * 0.1, h * 0.1);
            fillStroke(cr, hex(0x5a6275), kInk, 0);
        } else if (kind == "quit" || kind == "exit" || kind == "closewhite") {
            // The news card's close button is tinted blue by the game, so it is drawn white and grey.
            const bool white = kind == "closewhite";
            const Rgb c = white ? kWhite : kind == "quit" ? hex(0xd0453a) : hex(0x5a6275);
            const double lw = std::max(3.0, m * 0.06);
            // The battle writes a long reading just under the quit button's lower edge: the quit
            // button keeps to the upper part of its picture.
            const double h = kind == "quit" ? row.h * 0.7 : row.h;
            cairo_new_path(cr);
            roundRect(cr, lw, lw * 2, w - lw * 2, h - lw * 2.5, h * 0.3);
            setColor(cr, white ? hex(0xb0b0b0) : darker(c, 0.45));
            cairo_fill(cr);
            cairo_new_path(cr);
            roundRect(cr, lw, lw, w - lw * 2, h - lw * 2.8, h * 0.3);
            gradientStroke(cr, 0, h, lighter(c, 0.3), c, white ? hex(0x8a8a8a) : kInk, lw);
            const double cy = (h - lw * 1.8) / 2;
            if (kind == "exit") {
                cairo_save(cr);
                cairo_translate(cr, w / 2, cy);
                cairo_scale(cr, m * 0.3, m * 0.3);
                cairo_new_path(cr);
                cairo_move_to(cr, -1, 0);
                cairo_line_to(cr, -0.2, -0.8);
                cairo_line_to(cr, -0.2, -0.35);
                cairo_line_to(cr, 1, -0.35);
                cairo_line_to(cr, 1, 0.35);
                cairo_line_to(cr, -0.2, 0.35);
                cairo_line_to(cr, -0.2, 0.8);
                cairo_close_path(cr);
                cairo_restore(cr);
                fillStroke(cr, kWhite, kInk, 3);
            } else {
                cross(w / 2, cy, m * 0.17, white ? hex(0x707070) : kInk);
                cross(w / 2, cy, m * 0.12, white ? hex(0x707070) : kWhite);
            }
        } else if (kind == "help") {
            cairo_new_path(cr);
            roundRect(cr, 3, 3, w - 6, h - 12, h * 0.35);
            cairo_move_to(cr, w * 0.3, h - 10);
            cairo_line_to(cr, w * 0.24, h - 2);
            cairo_line_to(cr, w * 0.42, h - 10);
            fillStroke(cr, hex(0xffd23a), kInk, 3);
            TextLook t;
            t.maxSize = h * 0.6;
            t.fill = kInk;
            drawText(cr, "?", 0, 2, w, h - 14, t);
        } else if (kind == "cards") {
            // The word-list button of each course menu wears its mode's colour.
            std::string mode = row.name;
            std::transform(mode.begin(), mode.end(), mode.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            const Rgb c = mode.find("spell") != std::string::npos || mode.find("challenge") != std::string::npos ||
                                  mode.find("timeattack") != std::string::npos || mode.find("street") != std::string::npos ||
                                  mode.find("sparring") != std::string::npos
                              ? modeColor(mode)
                              : hex(0x2f6fdc);
            cairo_new_path(cr);
            roundRect(cr, 2, 2, w - 4, h - 4, std::min(w, h) * 0.25);
            fillStroke(cr, c, kInk, 3);
            for (int i = 2; i >= 0; --i) {
                cairo_new_path(cr);
                roundRect(cr, w * 0.2 + i * w * 0.08, h * 0.25 + i * h * 0.06, w * 0.5, h * 0.4, 4);
                fillStroke(cr, i == 0 ? kWhite : hex(0xdde6f8), kInk, 2.5);
            }
            TextLook t;
            t.fill = c;
            t.maxSize = h * 0.22;
            drawText(cr, "가", w * 0.2, h * 0.25, w * 0.5, h * 0.4, t);
        } else if (kind == "hard") {
            cairo_new_path(cr);
            roundRect(cr, 2, 2, w - 4, h - 4, std::min(w, h) * 0.25);
            fillStroke(cr, hex(0x3a2a4a), kInk, 3);
            // a flame over a glove
            cairo_new_path(cr);
            cairo_move_to(cr, w * 0.5, h * 0.1);
            cairo_curve_to(cr, w * 0.85, h * 0.3, w * 0.8, h * 0.55, w * 0.5, h * 0.6);
            cairo_curve_to(cr, w * 0.2, h * 0.55, w * 0.15, h * 0.35, w * 0.38, h * 0.22);
            cairo_curve_to(cr, w * 0.38, h * 0.32, w * 0.45, h * 0.36, w * 0.5, h * 0.1);
            fillStroke(cr, hex(0xff7a2a), kInk, 2.5);
            drawGlove(cr, w * 0.5, h * 0.72, std::min(w, h) * 0.24, 0, hex(0x111111), false);
        } else if (kind == "time") {
            button(cr, w, h, hex(0x8a3fd0), "");
            const double r = h * 0.24, cx = h * 0.45, cy = h * 0.44;
            ellipse(cr, cx, cy, r, r);
            fillStroke(cr, kWhite, kInk, 3);
            cairo_new_path(cr);
            cairo_move_to(cr, cx, cy - r * 0.7);
            cairo_line_to(cr, cx, cy);
            cairo_line_to(cr, cx + r * 0.5, cy);
            setColor(cr, kInk);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            TextLook t;
            t.maxSize = h * 0.46;
            t.outlineWidth = 4;
            drawText(cr, f.at(1), h * 0.8, 4, w - h * 0.8 - 10, h - 14, t);
        }
    } else if (s == "toggle") {
        const std::string& k = row.arg;
        const bool on = k == "on" || k == "imi.0" || k == "imi.2";
        const std::string label = k == "on" ? "ON" : k == "off" ? "OFF" : T(k);
        // The four word-card toggles of a language share one text size, the one the longest fits at.
        double size = 0;
        if (k.rfind("imi.", 0) == 0) {
            size = h;
            for (const char* other : {"imi.0", "imi.1", "imi.2", "imi.3"})
                size = std::min(size, buttonTextSize(cr, w, h, T(other)));
        }
        button(cr, w, h, on ? hex(0x2fa84f) : hex(0x8a8f9a), label, size);
    } else if (s == "arrow") {
        arrow(cr, w, h, f.at(0));
    } else if (s == "tag" || s == "tagv") {
        const std::string& key = row.arg;
        Rgb c = key == "btn.hard" ? hex(0x3a2a4a) : key.rfind("badge.1", 0) == 0 ? hex(0xe23b3b)
                : key.rfind("badge.0", 0) == 0 ? hex(0x2fa84f) : hex(0x2f6fdc);
        cairo_new_path(cr);
        roundRect(cr, 2, 2, w - 4, h - 4, std::min(w, h) * 0.25);
        fillStroke(cr, c, kInk, 3);
        TextLook t;
        t.maxSize = s == "tagv" ? w * 0.4 : h * 0.55;
        std::string text = T(key);
        if (s == "tagv") { // a narrow upright tab: one character per line when the text is short
            std::string stacked;
            for (std::size_t i = 0; i < text.size();) {
                const unsigned char ch = static_cast<unsigned char>(text[i]);
                const std::size_t n = ch < 0x80 ? 1 : ch < 0xE0 ? 2 : ch < 0xF0 ? 3 : 4;
                stacked += (stacked.empty() ? "" : "\\n") + text.substr(i, n);
                i += n;
            }
            text = stacked;
            t.lineGap = 1.0;
        }
        drawText(cr, text, 4, 4, w - 8, h - 8, t);
    } else if (s == "title" || s == "caption") {
        const std::string& key = row.arg;
        TextLook t;
        t.maxSize = h * (s == "title" ? 0.5 : 0.62);
        t.outlineWidth = std::max(4.0, h * 0.09);
        if (s == "title") { // ribbon behind the text
            const Rgb c = key.rfind("mode.", 0) == 0 ? modeColor(key == "mode.3" ? "training"
                                                        : (key == "mode.2" || key == "mode.6" || key == "mode.8" || key == "mode.10" || key == "mode.12")
                                                            ? "spell" : key == "mode.11" ? "timeattack" : "challenge")
                                                     : hex(0xe23b3b);
            cairo_new_path(cr);
            cairo_move_to(cr, 0, h * 0.2);
            cairo_line_to(cr, w * 0.06, h * 0.5);
            cairo_line_to(cr, 0, h * 0.8);
            cairo_line_to(cr, w, h * 0.8);
            cairo_line_to(cr, w * 0.94, h * 0.5);
            cairo_line_to(cr, w, h * 0.2);
            cairo_close_path(cr);
            fillStroke(cr, darker(c, 0.3), kInk, 3);
            cairo_new_path(cr);
            roundRect(cr, w * 0.06, h * 0.06, w * 0.88, h * 0.82, h * 0.2);
            gradientStroke(cr, 0, h, lighter(c, 0.25), c, kInk, 4);
            drawText(cr, T(key), w * 0.1, h * 0.1, w * 0.8, h * 0.74, t);
        } else if (key.rfind("kekka.", 0) == 0) {
            // The result screen puts its numbers just right of the caption: keep clear of them.
            t.align = 0;
            drawText(cr, T(key), 4, 4, w - 28, h - 8, t);
        } else {
            drawText(cr, T(key), 4, 4, w - 8, h - 8, t);
        }
    } else if (s == "message") {
        const std::string& key = row.arg;
        std::string text = T(key);
        if (key.rfind("sparring.", 0) == 0)
            text = T("sparringmsg") + "\\n" + T("verb." + key.substr(9));
        else if (key.rfind("street.", 0) == 0)
            text = T("streetmsg") + "\\n" + T("talk." + key.substr(7));
        infoCard(cr, w, h, key, text);
    } else if (s == "modebtn") {
        const int k = std::atoi(row.arg.substr(5).c_str());
        const char* keys[] = {"challenge", "spell", "training", "sparring", "street", "challengenolimit", "spellnolimit", "timeattack"};
        button(cr, w, h, modeColor(keys[std::clamp(k, 0, 7)]), T(row.arg));
    } else if (s == "coursebtn") {
        const std::string& family = f.at(0);
        const int crs = num(f, 1);
        const Rgb c = modeColor(family);
        const double lw = 5;
        cairo_new_path(cr);
        roundRect(cr, lw, lw * 2, w - lw * 2, h - lw * 2.5, 22);
        setColor(cr, darker(c, 0.45));
        cairo_fill(cr);
        cairo_new_path(cr);
        roundRect(cr, lw, lw, w - lw * 2, h - lw * 2.8, 22);
        gradientStroke(cr, 0, h, lighter(c, 0.35), c, kInk, lw);
        // The menu lays its own signs over the button: the last-played mark over the top-left
        // corner, the play count at the top right and the stars along the bottom centre. The
        // course number sits bottom left, clear of all three, and the name fills the room left
        // between the mark and the count, at one size for every button of a family.
        const bool narrow = family == "sparring" || family == "street";
        struct Room {
            double x0, y0, x1, y1;
        };
        const Room name = family == "sparring" ? Room{29, 2, 110, 54}
                          : family == "street" ? Room{46, 3, 142, 62}
                                               : Room{50, 4, 243, 50};
        const double d = narrow ? 34 : 40;
        const double cx = lw + 4 + d / 2;
        const double cy = h - lw * 2 - d / 2 - 2;
        ellipse(cr, cx, cy, d / 2, d / 2);
        fillStroke(cr, kWhite, kInk, 4);
        TextLook n;
        n.fill = c;
        n.maxSize = d * 0.6;
        drawText(cr, std::to_string(crs), cx - d / 2, cy - d / 2, d, d, n);
        std::string theme;
        if (family == "sparring")
            theme = T("verb." + std::to_string(crs));
        else if (family == "street")
            theme = T("talk." + std::to_string(crs));
        else
            theme = T("theme." + std::to_string(crs));
        // The narrow buttons have no room for "COURSE n": the number says it.
        std::string text = theme;
        if (!narrow) {
            std::string head = T("course") + " " + std::to_string(crs);
            if (family == "challengehard")
                head += "  " + T("hardlabel");
            text = head + "\\n" + theme;
        }
        TextLook t;
        t.maxSize = narrow ? 16.5 : 19;
        t.outlineWidth = 4;
        t.align = 0;
        t.lineGap = 1.05;
        t.wrapFirst = true;
        t.minCondense = 0.8;
        drawText(cr, text, name.x0, name.y0, name.x1 - name.x0, name.y1 - name.y0, t);
    } else if (s == "trainingcrs") {
        const int no = num(f, 0);
        auto it = in.training.find(no);
        const std::string letter = it != in.training.end() ? it->second.runel : "?";
        const bool consonant = it != in.training.end() && it->second.sno >= 1;
        const Rgb c = consonant ? hex(0x2f6fdc) : hex(0xff3399);
        cairo_new_path(cr);
        roundRect(cr, 5, 5, w - 10, h - 10, 22);
        gradientStroke(cr, 0, h, lighter(c, 0.45), c, kInk, 5);
        // The menu fills the tile with its own signs: the play count across the top centre, the
        // stars across the lower half and, on the last-played course, the mark over the top-left
        // corner. The only room left is the column left of the count, so the letter stands there
        // (the mark hides it on that one tile).
        TextLook t;
        t.maxSize = 24;
        t.outlineWidth = 3;
        drawText(cr, letter, 3, 5, 19, 33, t);
    } else if (s == "logo") {
        // Gloves on both sides, the Korean word on top, the game's name in the language below.
        // The title writes its version just under the logo's place, reaching into its lowest
        // fifth: the logo keeps above it.
        const double lh = row.h * 0.78;
        panel(cr, w, lh, hex(0xe23b3b), kInk, 40, 6);
        drawGlove(cr, lh * 0.3, lh * 0.52, lh * 0.22, -25, hex(0xffd23a), false);
        drawGlove(cr, w - lh * 0.3, lh * 0.52, lh * 0.22, 25, hex(0xffd23a), true);
        cairo_save(cr);
        cairo_translate(cr, lh * 0.55, lh * 0.04);
        bannerText(cr, w - lh * 1.1, lh * 0.5, "한글", hex(0xffffff), hex(0xffd23a));
        cairo_restore(cr);
        TextLook t;
        t.maxSize = lh * 0.2;
        t.outlineWidth = 6;
        t.lineGap = 1.1;
        std::string name = T(row.arg);
        for (std::size_t p; (p = name.find("\\n")) != std::string::npos;)
            name.replace(p, 2, " ");
        drawText(cr, name, lh * 0.55, lh * 0.55, w - lh * 1.1, lh * 0.38, t);
    } else if (s == "panel") {
        panel(cr, w, h, hex(0xfff6e0), hex(0xf28c28), 30, 8);
    } else if (s == "card") {
        const bool dic = f.at(0) == "dic";
        panel(cr, w, h, dic ? hex(0xfffdf4) : hex(0x2a3350), dic ? hex(0x3a6fd8) : hex(0xffd23a), 20, 6);
    } else if (s == "dicframe") {
        // The first row of index buttons stands on the frame's lower edge (the middle of the screen):
        // the bottom band is the covers' plain colour, so the buttons sit on it and not on the wood.
        // The frame is 640 wide in the middle of a picture as wide as the widest screen (768); beyond
        // it the picture is the covers' colour, so on a wider screen the covers run on at its sides.
        const double band = h * kDicFrameBand, side = 30, fw = std::min(w, 640.0), fx = (w - fw) / 2;
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, h - band, w, band);
        cairo_rectangle(cr, 0, 0, fx, h);
        cairo_rectangle(cr, fx + fw, 0, w - fx - fw, h);
        fillStroke(cr, kDicCover, kInk, 0);
        cairo_new_path(cr);
        cairo_rectangle(cr, fx, 0, fw, h - band);
        roundRect(cr, fx + side, side, fw - 2 * side, h - band - side - 10, 26);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        fillStroke(cr, hex(0x8a5a3a), kInk, 5);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    } else if (s == "wheel" || s == "wheelframe") {
        // The dial's centre lies 0.4 dial heights (152) above the screen's bottom: the ring and the
        // disc keep inside that radius, so neither is cut by the edge.
        const double r = std::min(w, h) * (s == "wheel" ? 0.36 : 0.34);
        ellipse(cr, w / 2, h / 2, r, r);
        fillStroke(cr, s == "wheel" ? hex(0xf2f2f2) : hex(0x8a5a3a), kInk, 6);
        if (s == "wheel")
            for (int i = 0; i < 12; ++i) {
                const double a = i * M_PI / 6;
                ellipse(cr, w / 2 + r * 0.78 * std::cos(a), h / 2 + r * 0.78 * std::sin(a), r * 0.08, r * 0.08);
                fillStroke(cr, hex(0x5a6275), kInk, 0);
            }
        else {
            ellipse(cr, w / 2, h / 2, r * 0.86, r * 0.86);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        }
    } else if (s == "playbutton") {
        ellipse(cr, w / 2, h / 2, w * 0.44, h * 0.44);
        fillStroke(cr, hex(0x2fa84f), kInk, 5);
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.4, h * 0.3);
        cairo_line_to(cr, w * 0.72, h * 0.5);
        cairo_line_to(cr, w * 0.4, h * 0.7);
        cairo_close_path(cr);
        fillStroke(cr, kWhite, kInk, 0);
    } else if (s == "indexbtn") {
        static const char* kana[] = {"ア", "カ", "サ", "タ", "ナ", "ハ", "マ", "ヤ", "ラ", "ワ"};
        const int k = std::clamp(num(f, 1), 1, f.at(0) == "kana" ? 10 : 13);
        std::string label = f.at(0) == "kana" ? kana[k - 1] : std::string(1, char('a' + 2 * (k - 1))) + std::string(1, char('b' + 2 * (k - 1)));
        ellipse(cr, w / 2, h / 2, w * 0.44, h * 0.44);
        fillStroke(cr, hex(0x3a9ad9), kInk, 4);
        TextLook t;
        t.maxSize = h * 0.45;
        t.outlineWidth = 4;
        drawText(cr, label, w * 0.15, h * 0.15, w * 0.7, h * 0.7, t);
    } else if (s == "newscard") {
        panel(cr, w, h, hex(0xfffdf4), hex(0x1f8fd6), 30, 8);
        // The close button sits in the top-left corner: the band starts below it.
        const double bandY = h * 0.14, bandH = h * 0.15;
        cairo_new_path(cr);
        roundRect(cr, 20, bandY, w - 40, bandH, 16);
        fillStroke(cr, hex(0x1f8fd6), kInk, 0);
        // The first line is the card's heading, on the band.
        std::string text = T(row.arg);
        std::string heading;
        if (const auto br = text.find("\\n"); br != std::string::npos) {
            heading = text.substr(0, br);
            text = text.substr(br + 2);
        }
        TextLook head;
        head.maxSize = h * 0.07;
        head.outlineWidth = 5;
        drawText(cr, heading, 80, bandY + 4, w - 110, bandH - 8, head);
        TextLook t;
        t.fill = hex(0x33302c);
        t.maxSize = 44;
        drawText(cr, text, 40, bandY + bandH + 10, w - 80, h * 0.95 - bandY - bandH - 10, t);
        drawGlove(cr, 52, bandY + bandH / 2, 26, -20, hex(0xe8323c), false);
    } else if (s == "slide") {
        drawSlide(cr, w, h, num(f, 0), f.size() > 1 ? f[1] : "letters", in, lang);
    } else if (s == "sticker") {
        // Forty stickers of the cat, each with its own phrase (texts "sticker.N"), pose and colours.
        const int n = num(f, 0);
        static const std::uint32_t grounds[] = {0xfff4d6, 0xe3f2ff, 0xffe3ec, 0xe6f7e4, 0xf0e6ff};
        static const std::uint32_t inks[] = {0xff5a7a, 0x2f6fdc, 0xf28c28, 0x2fa84f, 0x8a3fd0};
        // The screen writes the sample's number just left of the picture's lower left corner, reaching
        // 0.85 of its width into the picture: the sticker keeps to the right part of its picture.
        cairo_translate(cr, w * kStickerInsetLeft, h * (1 - kStickerScale) / 2);
        cairo_scale(cr, kStickerScale, kStickerScale);
        cairo_new_path(cr);
        roundRect(cr, 6, 6, w - 12, h - 12, 40);
        fillStroke(cr, hex(grounds[n % 5]), kInk, 5);
        cairo_save(cr);
        cairo_translate(cr, w * 0.16, h * 0.04);
        drawCat(cr, w * 0.68, h * 0.68, 0, (n - 1) % 20);
        cairo_restore(cr);
        if ((n - 1) / 20 == 1) // the second twenty wear their boxing gloves
            drawGlove(cr, w * 0.8, h * 0.5, w * 0.1, -25, hex(0xe8323c), false);
        TextLook t;
        t.maxSize = h * 0.16;
        t.outlineWidth = 6;
        t.outline = kWhite;
        t.fill = hex(inks[(n / 5) % 5]);
        drawText(cr, T("sticker." + std::to_string(n)), 10, h * 0.72, w - 20, h * 0.24, t);
    } else if (s == "privacy") {
        // Tinted black by the game, so the text is white on transparent. Lines starting with "#"
        // are headings; the picture is made as tall as the text (the content validator checks it).
        const TextBox b = in.box("privacy", "text");
        double y = b.y;
        for (std::string line : splitOn(T(row.arg), "\\n")) {
            const bool heading = !line.empty() && line[0] == '#';
            if (heading)
                line = line.substr(1);
            const double size = heading ? b.size * kPrivacyHeading : b.size;
            const double advance = line.empty() ? b.size * kPrivacyBlank : size * kPrivacyGap;
            if (!line.empty()) {
                useGameFont(cr, size);
                cairo_new_path(cr);
                cairo_move_to(cr, b.x, y + size * 0.88);
                cairo_text_path(cr, line.c_str());
                recordTextPath(cr, line, size);
                setColor(cr, kWhite);
                cairo_fill(cr);
            }
            y += advance;
        }
    } else if (s == "chart") {
        panel(cr, w, h, hex(0xfffdf4), hex(0x3a6fd8), 20, 6);
        for (int i = 1; i <= 4; ++i) {
            const double y = h * (0.85 - i * 0.17);
            cairo_new_path(cr);
            cairo_rectangle(cr, w * 0.05, y, w * 0.9, 1.5);
            setColor(cr, hex(0xc8d4ea));
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        cairo_rectangle(cr, w * 0.05, h * 0.85, w * 0.9, 3);
        setColor(cr, hex(0x3a6fd8));
        cairo_fill(cr);
        TextLook t;
        t.fill = hex(0x3a6fd8);
        t.maxSize = 26;
        t.align = 0;
        drawText(cr, T(row.arg), 20, 10, w * 0.5, 40, t);
    } else if (s == "reviewframe") {
        const bool right = row.arg == "review.seikai";
        panel(cr, w, h, hex(0xfffdf4), right ? hex(0x2fa84f) : hex(0xe23b3b), 24, 6);
        cairo_new_path(cr);
        roundRect(cr, 14, 12, w * 0.6, 44, 14);
        fillStroke(cr, right ? hex(0x2fa84f) : hex(0xe23b3b), kInk, 0);
        TextLook t;
        t.maxSize = 28;
        drawText(cr, T(row.arg), 20, 14, w * 0.6 - 12, 40, t);
    } else if (s == "clearframe") {
        const int k = num(f, 0);
        const Rgb c = k == 1 ? hex(0xffd23a) : k == 2 ? hex(0xd0d6e0) : hex(0xd08a4a);
        cairo_new_path(cr);
        roundRect(cr, 5, 5, w - 10, h - 10, 26);
        setColor(cr, c);
        cairo_set_line_width(cr, 10);
        cairo_stroke_preserve(cr);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    } else {
        error = "unknown style \"" + s + "\"";
        return false;
    }
    return true;
}

} // namespace respack
