/*
 * Draws a boxing game's figures as cairo vector shapes: boxers, robots, cats, the corner second
 * and the sandbag, chosen by names, numbers and a frame index. Nearly all sizes are fractions of
 * the width and height passed in, with the origin at the picture's top-left corner. For boxers,
 * boxerPalette turns a figure name into colours and flags, and drawBoxerPart hands them to the
 * helper for one part. The whole boxer and whole robot call those same part routines under a moved
 * and scaled context, so changing a part changes them too. Later shapes cover earlier ones, so the
 * order of calls is the depth order.
 */
#include "Figures.hpp"

#include <algorithm>
#include <cmath>

namespace respack {

namespace {

// Angles are written in degrees here and converted for cairo, which takes radians. Since y grows
// downwards, a positive angle turns clockwise on screen, -90 points up, and the arc from 180 to
// 360 is the upper half of a circle.
double rad(double deg) { return deg * M_PI / 180.0; }

// The expressions that features can draw. HitL and HitR share the same eyes and mouth; head tells
// them apart by tilting and shifting to opposite sides.
enum class Face { Calm, HitL, HitR, Hurt, Guard, WindUp, Shout, Grin, Joy, Sad, Wink };

// Maps a picture's frame number to an expression. Frames 6-8 and 9-11 are the two punches, each
// running wind-up, shout, grin, which is why they share labels. Sparring alters frame 2 alone, and
// a number without a case, such as 0, 1 or 14, gives the calm face.
Face faceOf(int frame, bool sparring)
{
    switch (frame) {
    case 2: return sparring ? Face::Wink : Face::HitL;
    case 3: return Face::HitR;
    case 4: return Face::Hurt;
    case 5: return Face::Guard;
    case 6: case 9: return Face::WindUp;
    case 7: case 10: return Face::Shout;
    case 8: case 11: return Face::Grin;
    case 12: return Face::Joy;
    case 13: return Face::Sad;
    default: return Face::Calm;
    }
}

// Keeps the argument order of strokeLine; it exists as a short name for the many straight strokes
// below.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double w)
{
    strokeLine(cr, x0, y0, x1, y1, c, w);
}

// Five-pointed star centred at (cx, cy) with its first tip straight up. Ten corners lie 36 degrees
// apart and alternate between the outer radius and 0.45 of it: with r = 100, corner 0 is 100 away
// at -90 degrees and corner 1 is 45 away at -54.
void star(cairo_t* cr, double cx, double cy, double r, Rgb fill, double lw = 2)
{
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        const double a = rad(-90 + 36 * i);
        const double rr = i % 2 ? r * 0.45 : r;
        if (i == 0)
            cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    fillStroke(cr, fill, kInk, lw);
}

// A drop with its tip at y - s and its rounded bottom at y + 0.8 s. Two mirrored curves meet at
// the bottom and end where they began, so the outline closes without a separate call.
void sweat(cairo_t* cr, double x, double y, double s)
{
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - s);
    cairo_curve_to(cr, x + s * 0.8, y, x + s * 0.6, y + s * 0.8, x, y + s * 0.8);
    cairo_curve_to(cr, x - s * 0.6, y + s * 0.8, x - s * 0.8, y, x, y - s);
    fillStroke(cr, hex(0x8fd3ff), kInk, 1.5);
}

// Eyes and mouth of a face of radius r centred at (0, 0).
void features(cairo_t* cr, double r, Face f, bool fierce)
{
    // All features scale with r: for r = 100 the eyes sit at x = 36 and -36, y = -8, with a
    // half-width of 16. The caller must already have moved the origin to the middle of the face,
    // as nothing here translates.
    const double ex = r * 0.36, ey = -r * 0.08, er = r * 0.16;
    // The floor of 2 keeps the lines visible on tiny faces; above r of about 33 the width grows
    // with the face.
    const double lw = std::max(2.0, r * 0.06);
    // pupilDx moves just the pupil sideways, so a gaze can be given without moving the white of
    // the eye. The fierce flag recolours the pupil and leaves its size alone.
    auto openEye = [&](double x, double pupilDx, double lid) {
        ellipse(cr, x, ey, er, er * 1.15);
        fillStroke(cr, kWhite, kInk, lw * 0.7);
        ellipse(cr, x + pupilDx, ey + er * 0.1, er * 0.55, er * 0.65);
        fillStroke(cr, fierce ? hex(0xc0102a) : kInk, kInk, 0);
        if (lid > 0) {
            cairo_new_path(cr);
            cairo_rectangle(cr, x - er * 1.2, ey - er * 1.3, er * 2.4, er * 2.6 * lid);
            setColor(cr, hex(0x000000, 0));
        }
    };
    // The sign s mirrors the slope from one brow to the other, so a single angle, measured in eye
    // radii, keeps the pair symmetric.
    auto brows = [&](double angle) {
        for (int s : {-1, 1}) {
            const double x = s * ex;
            line(cr, x - er * 1.1, ey - er * 1.6 - s * angle * er, x + er * 1.1, ey - er * 1.6 + s * angle * er, kInk,
                 lw * 1.2);
        }
    };
    // A positive bend pulls the middle of the mouth down, which makes a smile, and a negative one
    // makes a frown. Both control points sit at the full bend, so the curve itself reaches three
    // quarters of it: a bend of 8 dips the middle by 6.
    auto mouthArc = [&](double y, double wdt, double bend) {
        cairo_new_path(cr);
        cairo_move_to(cr, -wdt, y);
        cairo_curve_to(cr, -wdt * 0.4, y + bend, wdt * 0.4, y + bend, wdt, y);
        setColor(cr, kInk);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    };
    // The teeth are a white bar inside the upper part of the mouth. They must follow the dark
    // ellipse, which would otherwise cover them.
    auto openMouth = [&](double y, double rw, double rh, bool teeth) {
        ellipse(cr, 0, y, rw, rh);
        fillStroke(cr, hex(0x7a1b22), kInk, lw * 0.8);
        if (teeth) {
            cairo_new_path(cr);
            cairo_rectangle(cr, -rw * 0.7, y - rh * 0.85, rw * 1.4, rh * 0.45);
            fillStroke(cr, kWhite, kInk, 0);
        }
    };
    switch (f) {
    case Face::Calm:
        openEye(-ex, er * 0.1, 0);
        openEye(ex, er * 0.1, 0);
        brows(fierce ? 0.7 : 0.4);
        // The calm mouth changes direction with the fierce flag: a slight frown for a fierce face,
        // a slight smile for the others.
        mouthArc(r * 0.45, r * 0.22, fierce ? -r * 0.06 : r * 0.04);
        break;
    case Face::HitL:
    case Face::HitR:
        for (int s : {-1, 1}) {
            const double x = s * ex;
            line(cr, x - er, ey - er, x + er, ey + er, kInk, lw);
            line(cr, x - er, ey + er, x + er, ey - er, kInk, lw);
        }
        openMouth(r * 0.48, r * 0.16, r * 0.2, false);
        break;
    case Face::Hurt:
        for (int s : {-1, 1}) {
            const double x = s * ex;
            cairo_new_path(cr);
            // Multiplying by s points the tip of each chevron away from the nose, giving "<" on
            // the left eye and ">" on the right.
            cairo_move_to(cr, x - s * er, ey - er * 0.8);
            cairo_line_to(cr, x + s * er * 0.8, ey);
            cairo_line_to(cr, x - s * er, ey + er * 0.8);
            setColor(cr, kInk);
            cairo_set_line_width(cr, lw);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
        // Seven points 0.08 r apart run from -0.24 r to 0.24 r and alternate below and above the
        // mouth line, which makes a zigzag. The stroke that follows sets no line width: it relies
        // on the one left by the eye strokes just before it.
        for (int i = 0; i <= 6; ++i)
            (i ? cairo_line_to : cairo_move_to)(cr, -r * 0.24 + i * r * 0.08, r * 0.48 + (i % 2 ? -r * 0.05 : r * 0.05));
        setColor(cr, kInk);
        cairo_stroke(cr);
        break;
    case Face::Guard:
        for (int s : {-1, 1}) {
            const double x = s * ex;
            ellipse(cr, x, ey + er * 0.3, er, er * 0.55);
            fillStroke(cr, kWhite, kInk, lw * 0.7);
            ellipse(cr, x, ey + er * 0.3, er * 0.4, er * 0.45);
            fillStroke(cr, kInk, kInk, 0);
        }
        brows(0.9);
        cairo_new_path(cr);
        // Clenched teeth: a box 0.52 r wide, split by three strokes at -0.13 r, 0 and 0.13 r into
        // four equal teeth.
        roundRect(cr, -r * 0.26, r * 0.36, r * 0.52, r * 0.2, r * 0.05);
        fillStroke(cr, kWhite, kInk, lw * 0.8);
        for (int i = 1; i < 4; ++i)
            line(cr, -r * 0.26 + i * r * 0.13, r * 0.36, -r * 0.26 + i * r * 0.13, r * 0.56, kInk, lw * 0.5);
        break;
    case Face::WindUp:
        openEye(-ex, 0, 0);
        openEye(ex, 0, 0);
        brows(0.8);
        openMouth(r * 0.46, r * 0.09, r * 0.1, false);
        break;
    case Face::Shout:
        openEye(-ex, 0, 0);
        openEye(ex, 0, 0);
        brows(1.1);
        openMouth(r * 0.45, r * 0.26, r * 0.22, true);
        break;
    case Face::Grin:
        openEye(-ex, 0, 0);
        openEye(ex, 0, 0);
        brows(0.6);
        cairo_new_path(cr);
        cairo_move_to(cr, -r * 0.3, r * 0.36);
        cairo_curve_to(cr, -r * 0.1, r * 0.62, r * 0.1, r * 0.62, r * 0.3, r * 0.36);
        cairo_close_path(cr);
        fillStroke(cr, kWhite, kInk, lw * 0.8);
        break;
    case Face::Joy:
    case Face::Wink:
        for (int s : {-1, 1}) {
            const double x = s * ex;
            // Wink runs through the same loop as Joy, but the eye on the viewer's right stays
            // open. The other eye, the mouth and the cheeks are shared by both expressions.
            if (f == Face::Wink && s > 0) {
                openEye(x, 0, 0);
                continue;
            }
            cairo_new_path(cr);
            // The arc takes in just the top of the circle, giving the upturned eye of a laugh. The
            // centre is lowered by half an eye radius so that the arch ends up at eye height.
            cairo_arc(cr, x, ey + er * 0.5, er, rad(200), rad(340));
            setColor(cr, kInk);
            cairo_set_line_width(cr, lw);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, -r * 0.32, r * 0.3);
        cairo_curve_to(cr, -r * 0.15, r * 0.7, r * 0.15, r * 0.7, r * 0.32, r * 0.3);
        cairo_close_path(cr);
        fillStroke(cr, hex(0x7a1b22), kInk, lw * 0.8);
        ellipse(cr, -r * 0.55, r * 0.25, r * 0.12, r * 0.07);
        fillStroke(cr, hex(0xff8a8a, 0.7), kInk, 0);
        ellipse(cr, r * 0.55, r * 0.25, r * 0.12, r * 0.07);
        fillStroke(cr, hex(0xff8a8a, 0.7), kInk, 0);
        break;
    case Face::Sad:
        for (int s : {-1, 1}) {
            const double x = s * ex;
            cairo_new_path(cr);
            // The arc from 20 to 160 degrees is the bottom of the circle, so these eyes curve the
            // opposite way to the laughing ones.
            cairo_arc(cr, x, ey - er * 0.2, er * 0.9, rad(20), rad(160));
            setColor(cr, kInk);
            cairo_set_line_width(cr, lw);
            cairo_stroke(cr);
            line(cr, x - er * 0.9, ey - er * 1.5 + s * er * 0.6, x + er * 0.9, ey - er * 1.5 - s * er * 0.6, kInk, lw);
            sweat(cr, x + s * er * 0.3, ey + er * 1.4, er * 0.6);
        }
        mouthArc(r * 0.52, r * 0.2, -r * 0.14);
        break;
    }
}

// Draws the hair round a head of radius r centred at the origin, over a face that has already been
// painted. Each style leaves one current path for the shared fill after the switch, so a new style
// must do the same and must not paint itself. The modulo wraps larger style numbers back onto the
// five shapes.
void hair(cairo_t* cr, double r, const Palette& p, bool back)
{
    cairo_new_path(cr);
    switch (p.hairStyle % 5) {
    case 0: // spiky
        cairo_move_to(cr, -r * 0.98, -r * 0.05);
        // Seven base points run from 190 to about 350 degrees across the top of the head, and a
        // spike at 1.28 r stands 13 degrees after each but the last, giving six spikes. The curve
        // after the loop returns along the forehead to the start.
        for (int i = 0; i <= 6; ++i) {
            const double a = rad(190 + i * 26.7);
            const double a2 = rad(190 + i * 26.7 + 13);
            cairo_line_to(cr, r * 1.02 * std::cos(a), r * 1.02 * std::sin(a));
            if (i < 6)
                cairo_line_to(cr, r * 1.28 * std::cos(a2), r * 1.28 * std::sin(a2));
        }
        cairo_line_to(cr, r * 0.98, -r * 0.05);
        cairo_curve_to(cr, r * 0.6, -r * 0.5, -r * 0.6, -r * 0.5, -r * 0.98, -r * 0.05);
        break;
    case 1: // flat top
        roundRect(cr, -r * 0.92, -r * 1.25, r * 1.84, r * 0.85, r * 0.12);
        break;
    case 2: // mohawk
        cairo_move_to(cr, -r * 0.18, -r * 0.7);
        cairo_line_to(cr, -r * 0.22, -r * 1.35);
        cairo_line_to(cr, 0, -r * 1.2);
        cairo_line_to(cr, r * 0.22, -r * 1.35);
        cairo_line_to(cr, r * 0.18, -r * 0.7);
        cairo_close_path(cr);
        break;
    case 3: // cap of short hair
        cairo_arc(cr, 0, 0, r * 1.02, rad(185), rad(355));
        cairo_curve_to(cr, r * 0.5, -r * 0.55, -r * 0.5, -r * 0.55, -r * 1.0, -r * 0.1);
        break;
    default: // curly
        for (int i = 0; i < 7; ++i) {
            const double a = rad(180 + i * 30);
            // Starting a sub-path for each curl keeps cairo from joining the end of one circle to
            // the start of the next with a straight line, while all seven still belong to the one
            // path filled below.
            cairo_new_sub_path(cr);
            cairo_arc(cr, r * 0.9 * std::cos(a), r * 0.9 * std::sin(a), r * 0.32, 0, 2 * M_PI);
        }
        break;
    }
    fillStroke(cr, p.hair, kInk, std::max(2.0, r * 0.05));
    if (back) {
        // Seen from behind: the hair covers the head down to the neck.
        cairo_new_path(cr);
        // From 160 to 380 degrees the arc passes over the top and ends a little below the middle
        // on both sides. The curve then closes it across the nape.
        cairo_arc(cr, 0, 0, r * 0.98, rad(160), rad(380));
        cairo_curve_to(cr, r * 0.7, r * 0.65, -r * 0.7, r * 0.65, -r * 0.92, r * 0.34);
        fillStroke(cr, p.hair, kInk, std::max(2.0, r * 0.05));
    }
}

// Draws a head with its expression. Ears come first, then the head guard's disc, the face, and
// last the hair or the guard's front band. A figure seen from behind gets hair in place of all
// features, so its mood shows by tilt and by the marks at the end.
void head(cairo_t* cr, double w, double h, const Palette& p, int frame, bool sparring)
{
    const Face f = faceOf(frame, sparring);
    // The smaller side decides the radius, so the head stays round in any box: 130 by 120 gives r
    // = 43.2.
    const double r = std::min(w, h) * 0.36;
    const double lw = std::max(3.0, r * 0.07);
    cairo_save(cr);
    // The origin moves to the middle of the head, as hair and features expect, and the later
    // rotation therefore turns the head about its own centre. A figure wearing a shirt has its
    // head set lower in the picture.
    cairo_translate(cr, w / 2, h * (p.shirtOn ? 0.64 : 0.54));
    double tilt = 0, dx = 0;
    // A hit throws the head away from the blow: HitL leans and shifts it to the left, and the
    // stars below appear on the right, where HitR has the reverse.
    if (f == Face::HitL) {
        tilt = -14;
        dx = -w * 0.05;
    } else if (f == Face::HitR) {
        tilt = 14;
        dx = w * 0.05;
    } else if (f == Face::Sad) {
        tilt = 6;
    } else if (f == Face::Shout) {
        // The two punches share this face, so the frame number decides the lean: frame 7 to the
        // left, frame 10 to the right.
        tilt = frame == 7 ? -6 : 6;
    }
    cairo_translate(cr, dx, 0);
    cairo_rotate(cr, rad(tilt));
    // ears
    for (int s : {-1, 1}) {
        ellipse(cr, s * r * 0.98, r * 0.05, r * 0.2, r * 0.26);
        fillStroke(cr, p.skin, kInk, lw);
    }
    if (p.headgear) {
        cairo_new_path(cr);
        // A full disc larger than the face, painted before it, leaves a rim of the guard showing
        // all round. It also covers the inner part of the ears.
        cairo_arc(cr, 0, 0, r * 1.18, 0, 2 * M_PI);
        fillStroke(cr, p.trim, kInk, lw);
    }
    ellipse(cr, 0, 0, r * 0.96, r);
    fillStroke(cr, p.skin, kInk, lw);
    if (p.back) {
        hair(cr, r, p, true);
        // neck shadow and ears stay visible
        line(cr, -r * 0.2, r * 0.8, r * 0.2, r * 0.8, darker(p.skin, 0.25), lw);
    } else {
        if (!p.headgear)
            hair(cr, r, p, false);
        else {
            // The front band is a ring segment: the outer arc runs clockwise and the inner one
            // back the other way, so closing the path gives a strip from 0.82 r to 1.18 r over the
            // forehead. It lies on top of the face, unlike the disc drawn earlier.
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, r * 1.18, rad(200), rad(340));
            cairo_arc_negative(cr, 0, 0, r * 0.82, rad(340), rad(200));
            cairo_close_path(cr);
            fillStroke(cr, p.trim, kInk, lw);
        }
        // nose
        ellipse(cr, 0, r * 0.18, r * 0.1, r * 0.08);
        fillStroke(cr, darker(p.skin, 0.15), kInk, 0);
        features(cr, r, f, p.fierce);
        if (p.fierce) {
            line(cr, r * 0.45, -r * 0.45, r * 0.7, -r * 0.2, hex(0xb0303a), lw * 0.8);
        }
    }
    cairo_restore(cr);
    // effects around the head
    const double cx = w / 2, cy = h * 0.54;
    switch (f) {
    case Face::HitL:
    case Face::HitR:
        star(cr, cx + (f == Face::HitL ? r * 1.1 : -r * 1.1), cy - r * 1.0, r * 0.26, hex(0xffe14a));
        star(cr, cx + (f == Face::HitL ? r * 1.3 : -r * 1.3), cy - r * 0.35, r * 0.17, hex(0xffe14a));
        break;
    case Face::Hurt: sweat(cr, cx + r * 1.0, cy - r * 0.6, r * 0.18); break;
    case Face::Joy:
        // From behind no face can be seen, so joy is shown by two stars and sadness by three short
        // strokes above the head. Facing figures need neither, since features draws the mood.
        if (p.back) {
            star(cr, cx - r * 1.15, cy - r * 0.9, r * 0.2, hex(0xffe14a));
            star(cr, cx + r * 1.15, cy - r * 0.9, r * 0.2, hex(0xffe14a));
        }
        break;
    case Face::Sad:
        if (p.back)
            for (int i = 0; i < 3; ++i)
                line(cr, cx - r * 0.4 + i * r * 0.4, cy - r * 1.25, cx - r * 0.4 + i * r * 0.4, cy - r * 0.95,
                     hex(0x4a6cd4), lw * 0.7);
        break;
    default: break;
    }
}

// Draws the torso about its own centre, turned for punches. One side's punch, frames 6-8, leans it
// by -4, -8, -4 degrees, and the other's, 9-11, by the same amounts the other way. The outline is
// skin; a shirt, back lines or chest lines go on top of it.
void body(cairo_t* cr, double w, double h, const Palette& p, int frame)
{
    double tilt = 0;
    if (frame >= 6 && frame <= 8)
        tilt = frame == 7 ? -8 : -4;
    else if (frame >= 9 && frame <= 11)
        tilt = frame == 10 ? 8 : 4;
    const double lw = std::max(3.0, w * 0.022);
    cairo_save(cr);
    cairo_translate(cr, p.back ? w * 0.58 : w / 2, h / 2);
    cairo_rotate(cr, rad(tilt));
    // These are half sizes, measured from the centre: a facing torso covers 0.84 of the width. One
    // seen from behind is narrower and set to the right, running from 0.22 w to 0.94 w.
    const double bw = w * (p.back ? 0.36 : 0.42), bh = h * 0.46;
    // In frame 12 the lift is added to the shoulder points alone while the hips stay put, so the
    // torso stretches upwards instead of moving as a whole.
    const double lift = frame == 12 ? -h * 0.04 : 0;
    cairo_new_path(cr);
    cairo_move_to(cr, -bw, -bh * 0.7 + lift);
    cairo_curve_to(cr, -bw * 1.02, -bh * 1.02 + lift, -bw * 0.5, -bh + lift, 0, -bh + lift);
    cairo_curve_to(cr, bw * 0.5, -bh + lift, bw * 1.02, -bh * 1.02 + lift, bw, -bh * 0.7 + lift);
    cairo_curve_to(cr, bw * 0.95, 0, bw * 0.72, bh * 0.6, bw * 0.62, bh);
    cairo_line_to(cr, -bw * 0.62, bh);
    cairo_curve_to(cr, -bw * 0.72, bh * 0.6, -bw * 0.95, 0, -bw, -bh * 0.7 + lift);
    cairo_close_path(cr);
    fillStroke(cr, p.skin, kInk, lw);
    const Rgb shade = darker(p.skin, 0.22);
    if (p.back) {
        line(cr, 0, -bh * 0.6, 0, bh * 0.8, shade, lw);
        for (int s : {-1, 1}) {
            cairo_new_path(cr);
            cairo_arc(cr, s * bw * 0.4, -bh * 0.35, bw * 0.3, s < 0 ? rad(200) : rad(250), s < 0 ? rad(290) : rad(340));
            setColor(cr, shade);
            cairo_set_line_width(cr, lw * 0.8);
            cairo_stroke(cr);
        }
    } else if (p.shirtOn) {
        cairo_new_path(cr);
        cairo_move_to(cr, -bw * 0.8, -bh * 0.45);
        cairo_curve_to(cr, -bw * 0.4, -bh * 0.2, bw * 0.4, -bh * 0.2, bw * 0.8, -bh * 0.45);
        cairo_line_to(cr, bw * 0.64, bh * 0.98);
        cairo_line_to(cr, -bw * 0.64, bh * 0.98);
        cairo_close_path(cr);
        fillStroke(cr, p.shirt, kInk, lw);
        line(cr, -bw * 0.5, -bh * 0.1, bw * 0.5, -bh * 0.1, lighter(p.shirt, 0.3), lw * 0.8);
    } else {
        for (int s : {-1, 1}) {
            cairo_new_path(cr);
            cairo_arc(cr, s * bw * 0.32, -bh * 0.35, bw * 0.32, rad(20), rad(160));
            setColor(cr, shade);
            cairo_set_line_width(cr, lw * 0.8);
            cairo_stroke(cr);
        }
        for (int i = 0; i < 3; ++i)
            line(cr, -bw * 0.15, bh * (0.05 + i * 0.22), bw * 0.15, bh * (0.05 + i * 0.22), shade, lw * 0.7);
        line(cr, 0, -bh * 0.1, 0, bh * 0.7, shade, lw * 0.7);
    }
    // The vest is drawn after whichever chest was chosen above and covers most of it. It depends
    // on the headgear flag, not on shirtOn, so a sparring partner needs no shirt flag.
    if (p.headgear) { // sparring vest
        cairo_new_path(cr);
        roundRect(cr, -bw * 0.75, -bh * 0.55, bw * 1.5, bh * 1.45, bw * 0.3);
        fillStroke(cr, p.shirt, kInk, lw);
        line(cr, 0, -bh * 0.5, 0, bh * 0.85, lighter(p.shirt, 0.4), lw);
    }
    cairo_restore(cr);
}

void pants(cairo_t* cr, double w, double h, const Palette& p, int frame)
{
    const double lw = std::max(3.0, w * 0.022);
    // Frame 13 darkens the cloth, while the waistband and side stripes keep the trim colour.
    Rgb c = frame == 13 ? darker(p.pants, 0.25) : p.pants;
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.06, h * 0.18);
    cairo_line_to(cr, w * 0.94, h * 0.18);
    cairo_line_to(cr, w * 0.98, h * 0.94);
    cairo_line_to(cr, w * 0.56, h * 0.94);
    cairo_line_to(cr, w * 0.5, h * 0.62);
    cairo_line_to(cr, w * 0.44, h * 0.94);
    cairo_line_to(cr, w * 0.02, h * 0.94);
    cairo_close_path(cr);
    gradientStroke(cr, 0, h, lighter(c, 0.15), darker(c, 0.1), kInk, lw);
    cairo_new_path(cr);
    // The waistband follows the legs because it overlaps their top edge: the legs start at 0.18 h
    // and the band reaches down to 0.30 h.
    roundRect(cr, w * 0.04, h * 0.06, w * 0.92, h * 0.24, h * 0.06);
    fillStroke(cr, p.trim, kInk, lw);
    for (double x : {0.12, 0.88}) {
        cairo_new_path(cr);
        cairo_move_to(cr, w * x, h * 0.32);
        // The stripes spread outwards with the legs: the left one goes from 0.12 w to 0.06 w and
        // the right one from 0.88 w to 0.94 w.
        cairo_line_to(cr, w * (x + (x < 0.5 ? -0.06 : 0.06)), h * 0.92);
        setColor(cr, p.trim);
        cairo_set_line_width(cr, lw * 1.4);
        cairo_stroke(cr);
    }
    if (frame == 12) { // the champion's belt
        cairo_new_path(cr);
        roundRect(cr, w * 0.02, h * 0.04, w * 0.96, h * 0.3, h * 0.08);
        fillStroke(cr, hex(0xf2c230), kInk, lw);
        ellipse(cr, w * 0.5, h * 0.19, w * 0.13, h * 0.2);
        fillStroke(cr, hex(0xffe98a), kInk, lw);
        star(cr, w * 0.5, h * 0.19, h * 0.12, hex(0xf28c28), 1.5);
    }
}

// Draws a shoe whose toe points to the right. The left one is the same drawing mirrored inside its
// box, so x becomes w - x and a toe at 0.9 w lands at 0.1 w. Shape changes thus need making once.
void foot(cairo_t* cr, double w, double h, const Palette& p, bool right)
{
    const double lw = std::max(3.0, w * 0.05);
    cairo_save(cr);
    if (!right) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.22, h * 0.06);
    cairo_line_to(cr, w * 0.62, h * 0.06);
    cairo_line_to(cr, w * 0.66, h * 0.5);
    cairo_curve_to(cr, w * 0.96, h * 0.55, w * 0.98, h * 0.9, w * 0.9, h * 0.92);
    cairo_line_to(cr, w * 0.08, h * 0.92);
    cairo_curve_to(cr, w * 0.04, h * 0.6, w * 0.12, h * 0.4, w * 0.22, h * 0.06);
    cairo_close_path(cr);
    fillStroke(cr, p.shoe, kInk, lw);
    line(cr, w * 0.1, h * 0.8, w * 0.92, h * 0.8, kWhite, lw * 0.9);
    for (int i = 0; i < 3; ++i)
        line(cr, w * 0.3, h * (0.2 + i * 0.12), w * 0.55, h * (0.2 + i * 0.12), kWhite, lw * 0.6);
    cairo_restore(cr);
}

// Where a glove is drawn within its picture: centre and radius in picture units, and a turn in
// degrees as drawGlove takes it.
struct GlovePose {
    double cx, cy, r, angle;
};

// Works out the glove for one hand and frame. The punch frames 6-11 are handled first and the
// switch covers only frames outside that range, so the two adjustments never add up. Frames named
// in neither keep the base pose: centred, radius 0.36 of the smaller side, turned 12 degrees one
// way or the other.
GlovePose handPose(double w, double h, bool right, int frame)
{
    const double m = std::min(w, h);
    GlovePose g{w / 2, h / 2, m * 0.36, right ? 12.0 : -12.0};
    const bool leftPunch = frame >= 6 && frame <= 8, rightPunch = frame >= 9 && frame <= 11;
    // The position within a punch, 0 to 2, or -1 when no punch is running. It indexes the three
    // radii below, so lengthening a punch would need more entries there.
    const int step = leftPunch ? frame - 6 : rightPunch ? frame - 9 : -1;
    const bool mine = (leftPunch && !right) || (rightPunch && right);
    if (step >= 0) {
        if (mine) {
            // The punching glove shrinks, swells as it comes nearest, then settles. In a 100 by
            // 100 picture, frame 10 gives the right glove a radius of 47 at y = 47 with no turn,
            // while the resting left glove gets 38 at y = 56.
            const double rs[] = {0.31, 0.47, 0.4};
            g.r = m * rs[step];
            g.angle = step == 1 ? 0 : g.angle;
            g.cy = h * (step == 1 ? 0.47 : 0.55);
        } else {
            g.r = m * 0.38;
            g.cy = h * 0.56;
        }
    }
    switch (frame) {
    case 2: g.cx -= w * 0.08; g.angle -= 25; g.r = m * 0.34; break;
    case 3: g.cx += w * 0.08; g.angle += 25; g.r = m * 0.34; break;
    case 4: g.cy += h * 0.08; g.r = m * 0.33; break;
    case 5: g.r = m * 0.45; g.cy = h * 0.47; g.angle = right ? 4 : -4; break;
    case 12: g.cy = h * 0.4; g.angle = right ? 30 : -30; g.r = m * 0.38; break;
    case 13: g.cy = h * 0.6; g.angle = right ? 150 : -150; g.r = m * 0.32; break;
    default: break;
    }
    return g;
}

} // namespace

// Builds the colours and flags for a figure. An unknown figure name is not rejected: it gets the
// plain rival's look. Fields that a branch leaves alone keep the values Palette starts with.
Palette boxerPalette(const std::string& figure, int n)
{
    Palette p;
    // The number is clamped before it becomes an index, so the five-entry tables are never
    // overrun: 0 gives entry 0 and 9 gives entry 4. The hero's branch ignores it.
    const int i = std::clamp(n, 1, 5) - 1;
    const std::uint32_t skins[] = {0xf6c9a0, 0xe8b07e, 0xd99a6c, 0xf3d2b3, 0xb97a50};
    const std::uint32_t hairs[] = {0x2a1f1a, 0x6b3b1e, 0x1b1b2f, 0xd9a441, 0x3b2b24};
    if (figure == "hero") {
        p.skin = hex(0xf4c6a0);
        p.hair = hex(0x24201d);
        p.glove = hex(0xe8323c);
        p.pants = hex(0x2f6fdc);
        p.trim = hex(0xffffff);
        p.shoe = hex(0x2f6fdc);
        p.back = true;
        p.hairStyle = 0;
    } else if (figure == "kirari") {
        p.skin = hex(0xf6d0ae);
        p.hair = hex(0x8a3b9c);
        p.glove = hex(0x3fb6ff);
        p.pants = hex(0x7b4bd6);
        p.trim = hex(0x3fb6ff);
        p.shoe = hex(0x7b4bd6);
        p.shirt = hex(0xff6fb0);
        p.headgear = true;
        // the face picture number changes the head guard's colour
        const std::uint32_t guards[] = {0x3fb6ff, 0xff8a2a, 0x40c070, 0xffd23a, 0xff4f6a};
        // This replaces the trim set a few lines earlier and is the one colour that the number
        // changes for this figure.
        p.trim = hex(guards[i]);
    } else {
        const std::uint32_t gloves[] = {0x2fa84f, 0x1f6fe0, 0xf28c28, 0x9b3fd6, 0x222222};
        const std::uint32_t pants[] = {0x1f8f4a, 0x1b3f9e, 0xd8561f, 0x6a2aa8, 0xb8142a};
        p.skin = hex(skins[i]);
        p.hair = hex(hairs[i]);
        p.glove = hex(gloves[i]);
        p.pants = hex(pants[i]);
        p.trim = hex(i == 3 ? 0xffd23a : 0xffffff);
        p.shoe = hex(pants[i]);
        p.hairStyle = i;
        // The street look starts from the numbered rival and then overrides shorts, gloves and
        // shoes with fixed colours, so skin, hair and shirt still vary by number. It has to come
        // after the general assignments.
        if (figure == "street") {
            const std::uint32_t shirts[] = {0xf2f2f2, 0xffd23a, 0x36c2b4, 0xff6f61, 0x4a4a4a};
            p.shirtOn = true;
            p.shirt = hex(shirts[i]);
            p.pants = hex(0x3b4a6b);
            p.glove = hex(0xc62828);
            p.shoe = hex(0x333333);
        }
        // The hard rival fights in the plain rival's body parts with a fiercer face: its falling,
        // floor and getting-up pictures wear that same costume.
        if (figure == "hard")
            p.fierce = true;
    }
    return p;
}

// Draws one glove around (cx, cy), with the fist up and the cuff below when the angle is 0. The
// cuff's edge lies 1.05 r from the centre, so a picture needs a little more than r on each side.
// Unmirrored, the thumb is on the viewer's left.
void drawGlove(cairo_t* cr, double cx, double cy, double r, double angleDeg, Rgb color, bool mirror)
{
    const double lw = std::max(3.0, r * 0.09);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rad(angleDeg));
    // The flip is applied after the rotation is set, so cairo mirrors the glove in its own axes
    // first and then turns it. A given angle therefore leans a mirrored glove the same way as a
    // plain one.
    if (mirror)
        cairo_scale(cr, -1, 1);
    // cuff
    cairo_new_path(cr);
    roundRect(cr, -r * 0.55, r * 0.55, r * 1.1, r * 0.5, r * 0.12);
    fillStroke(cr, kWhite, kInk, lw);
    line(cr, -r * 0.45, r * 0.8, r * 0.45, r * 0.8, hex(0xcccccc), lw * 0.6);
    // fist
    cairo_new_path(cr);
    // The fist starts at 0.62 r, below the cuff's top edge at 0.55 r, so it overlaps the cuff and
    // no gap shows at the wrist.
    cairo_move_to(cr, -r * 0.7, r * 0.62);
    cairo_curve_to(cr, -r * 1.05, r * 0.2, -r * 1.0, -r * 0.9, 0, -r * 0.95);
    cairo_curve_to(cr, r * 0.95, -r * 0.95, r * 1.05, r * 0.2, r * 0.7, r * 0.62);
    cairo_close_path(cr);
    gradientStroke(cr, -r, r * 0.6, lighter(color, 0.25), darker(color, 0.12), kInk, lw);
    // thumb
    cairo_new_path(cr);
    cairo_move_to(cr, -r * 0.78, r * 0.1);
    cairo_curve_to(cr, -r * 1.15, -r * 0.2, -r * 0.75, -r * 0.55, -r * 0.42, -r * 0.2);
    cairo_curve_to(cr, -r * 0.3, 0, -r * 0.5, r * 0.25, -r * 0.78, r * 0.1);
    fillStroke(cr, darker(color, 0.05), kInk, lw * 0.8);
    // shine
    ellipse(cr, r * 0.3, -r * 0.5, r * 0.22, r * 0.13);
    fillStroke(cr, {1, 1, 1, 0.55}, kInk, 0);
    cairo_restore(cr);
}

// Draws a single named part into a w by h picture. The names are tested in turn and the last
// branch takes the remaining ones: "rightHand" gives the right glove and any other unmatched name
// the left. Wearing headgear also selects the sparring expressions.
void drawBoxerPart(cairo_t* cr, double w, double h, const Palette& p, const std::string& part, int frame)
{
    if (part == "kao" || part == "kaoHard")
        head(cr, w, h, p, frame, p.headgear);
    else if (part == "body")
        body(cr, w, h, p, frame);
    else if (part == "pants")
        pants(cr, w, h, p, frame);
    else if (part == "rightFoot" || part == "leftFoot")
        foot(cr, w, h, p, part == "rightFoot");
    else {
        const bool right = part == "rightHand";
        GlovePose g = handPose(w, h, right, frame);
        if (p.back && right) {
            // The hero's far glove sits behind his body: raise it to the upper left so it shows.
            g.cx -= w * 0.1;
            g.cy -= h * 0.08;
        }
        // Opponents face the viewer, so their right hand is on the viewer's left.
        drawGlove(cr, g.cx, g.cy, g.r, g.angle, p.glove, right == p.back);
        if (frame == 7 || frame == 10) {
            // Frame 7 is the left hand's full punch and frame 10 the right's, so the comparison
            // picks the punching hand: frame 7 with left and frame 10 with right are true, the
            // other two pairings false. Only that hand gets the speed lines.
            const bool mine = (frame == 7) != right;
            if (mine)
                for (int i = 0; i < 3; ++i)
                    line(cr, w * 0.08, h * (0.25 + i * 0.2), w * 0.2, h * (0.2 + i * 0.2), {1, 1, 1, 0.9}, 3);
        }
    }
}

// Assembles a boxer on a 200 by 300 design area from the part routines above and fits it to the
// picture. The pose name sets the turn, leg length, expression and gloves; a name without a rule
// of its own stands calmly with its gloves down. The palette is copied, so clearing the back flag
// does not touch the caller's.
void drawWholeBoxer(cairo_t* cr, double w, double h, const Palette& basePalette, const std::string& pose)
{
    Palette p = basePalette;
    p.back = false; // whole figures face the viewer
    const bool lying = pose == "Down";
    const bool falling = pose == "DownChu";
    const double refW = 200, refH = 300;
    cairo_save(cr);
    // A lying figure is turned by 90 degrees, so its height must fit the picture's width and the
    // reference sizes swap: a 300 by 200 picture gives a scale of 1. A falling one is tilted, and
    // a single divisor for the smaller side leaves room for it.
    const double s = lying ? std::min(w / refH, h / refW) : falling ? std::min(w, h) / 290 : std::min(w / refW, h / refH);
    // The middle of the design area is put on the middle of the picture before turning, and the
    // last translation moves the origin back to the design's corner. That way each pose turns
    // about its centre, and the coordinates below run from 0 to 200 and 0 to 300.
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, s, s);
    if (lying)
        cairo_rotate(cr, rad(-90));
    else if (falling)
        cairo_rotate(cr, rad(-40));
    cairo_translate(cr, -refW / 2, -refH / 2);
    const bool kneel = pose == "Recover";
    const int face = lying || falling ? 2 : kneel ? 4 : pose == "title" ? 12 : 1;
    // legs
    const double legTop = 205, legBottom = kneel ? 262 : 280;
    for (int sgn : {-1, 1}) {
        cairo_new_path(cr);
        roundRect(cr, 100 + sgn * 34 - 15, legTop, 30, legBottom - legTop, 10);
        fillStroke(cr, p.skin, kInk, 4);
        cairo_save(cr);
        cairo_translate(cr, 100 + sgn * 36 - 28, legBottom - 12);
        // Each shoe gets its own 56 by 32 box. Passing true for the side at larger x and false for
        // the other makes both toes point outwards.
        foot(cr, 56, 32, p, sgn > 0);
        cairo_restore(cr);
    }
    // From here each part is drawn in its own translated box, with torso over shorts and head over
    // torso. The boxes overlap on purpose: the shorts begin at 168 while the torso's box runs from
    // 80 to 190, which hides the joints.
    cairo_save(cr);
    cairo_translate(cr, 25, 168);
    pants(cr, 150, 62, p, pose == "title" ? 12 : 1);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 22, 80);
    body(cr, 156, 110, p, 1);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 35, 0);
    head(cr, 130, 120, p, face, p.headgear);
    cairo_restore(cr);
    if (pose == "title" || pose == "start") {
        // For the title the gloves are raised to y = 60 beside the head, and for the start pose
        // they stay at 110. In the other poses, below, they hang at 150, turned by 150 degrees so
        // that the fists point down.
        drawGlove(cr, 30, pose == "title" ? 60 : 110, 32, -20, p.glove, false);
        drawGlove(cr, 170, pose == "title" ? 60 : 110, 32, 20, p.glove, true);
    } else {
        drawGlove(cr, 28, 150, 28, -150, p.glove, false);
        drawGlove(cr, 172, 150, 28, 150, p.glove, true);
    }
    cairo_restore(cr);
    if (lying || falling) {
        // These stars come after the restore, so they stay upright along the top of the picture,
        // at a quarter, half and three quarters of its width, however the figure is turned.
        for (int i = 0; i < 3; ++i)
            star(cr, w * (0.25 + i * 0.25), h * 0.12, std::min(w, h) * 0.06, hex(0xffe14a));
    }
}

// Draws one robot part, selected by name; a name that matches no branch paints nothing. The robot
// number, clamped to 1-5, picks the accent colour and the shapes of head and helmet, while the
// arms look alike for all robots. Frame numbers matter just to the arms and the head, and mean
// different things for each.
void drawRobotPart(cairo_t* cr, double w, double h, const std::string& part, int robot, int frame)
{
    const std::uint32_t bodies[] = {0x9aa7b8, 0xd94f4f, 0x4f8fd9, 0x5fbf6a, 0xe0a93a};
    const Rgb metal = hex(0xa9b4c2), accent = hex(bodies[std::clamp(robot, 1, 5) - 1]);
    const double lw = std::max(3.0, std::min(w, h) * 0.04);
    if (part == "Asi") { // legs on treads
        for (int s : {0, 1}) {
            cairo_new_path(cr);
            roundRect(cr, w * (0.06 + s * 0.5), h * 0.1, w * 0.38, h * 0.5, 8);
            fillStroke(cr, metal, kInk, lw);
        }
        cairo_new_path(cr);
        roundRect(cr, w * 0.02, h * 0.56, w * 0.96, h * 0.4, h * 0.2);
        fillStroke(cr, hex(0x4a4f57), kInk, lw);
        for (int i = 0; i < 5; ++i) {
            ellipse(cr, w * (0.14 + i * 0.18), h * 0.76, h * 0.1, h * 0.1);
            fillStroke(cr, hex(0x8a9099), kInk, lw * 0.6);
        }
    } else if (part == "Frame") {
        cairo_new_path(cr);
        roundRect(cr, w * 0.04, h * 0.06, w * 0.92, h * 0.88, 18);
        gradientStroke(cr, 0, h, lighter(accent, 0.3), darker(accent, 0.1), kInk, lw);
        // The pilot sits low in the frame, behind the belly armour: the cockpit is there.
        cairo_new_path(cr);
        roundRect(cr, w * 0.18, h * 0.5, w * 0.64, h * 0.4, 14);
        fillStroke(cr, hex(0x9fe3ff, 0.85), kInk, lw);
        for (int i = 0; i < 4; ++i) {
            ellipse(cr, w * (0.12 + i * 0.253), h * 0.16, 5, 5);
            fillStroke(cr, hex(0x55606b), kInk, 0);
        }
        line(cr, w * 0.2, h * 0.32, w * 0.8, h * 0.32, darker(accent, 0.25), lw);
    } else if (part == "Hara") {
        cairo_new_path(cr);
        roundRect(cr, w * 0.05, h * 0.1, w * 0.9, h * 0.8, 12);
        fillStroke(cr, metal, kInk, lw);
        for (int i = 0; i < 3; ++i)
            line(cr, w * (0.25 + i * 0.25), h * 0.25, w * (0.25 + i * 0.25), h * 0.75, hex(0x6a7480), lw);
    } else if (part == "Kata_Migi" || part == "Kata_Hidari") {
        ellipse(cr, w / 2, h / 2, w * 0.44, h * 0.44);
        gradientStroke(cr, 0, h, lighter(accent, 0.4), accent, kInk, lw);
        ellipse(cr, w / 2, h / 2, w * 0.14, h * 0.14);
        fillStroke(cr, metal, kInk, lw * 0.7);
    } else if (part == "Mune_Migi" || part == "Mune_Hidari") {
        ellipse(cr, w / 2, h / 2, w * 0.42, h * 0.42);
        fillStroke(cr, part == "Mune_Migi" ? hex(0xffe14a) : hex(0x6af2a0), kInk, lw);
        ellipse(cr, w * 0.4, h * 0.38, w * 0.12, h * 0.1);
        fillStroke(cr, {1, 1, 1, 0.7}, kInk, 0);
    } else if (part == "Migi" || part == "Hidari") { // arm, frame 0 stance, 1 hit, 2 guard, 3-4 punch
        // The arm is drawn on the picture's outer side: the arms are placed near the frame's
        // centre line, so the picture reaches out past the shoulder.
        const bool right = part == "Migi";
        cairo_save(cr);
        // The geometry below is written for the right arm. Mirroring the picture for the left one
        // also reverses the swing and the side to which the fist travels, so no further left and
        // right cases are needed apart from ax.
        if (!right) {
            cairo_translate(cr, w, 0);
            cairo_scale(cr, -1, 1);
        }
        // The stage hangs the arm pictures off the frame's centre unevenly (the right one 0.41 of the
        // frame's width out, the left one 0.05): each arm sits in its picture so that it meets its shoulder.
        const double ax = w * (right ? 0.535 : 0.84), aw = w * 0.2;
        const double angle = frame == 1 ? 12 : frame == 2 ? -14 : 0;
        const double top = std::max(h * 0.3, aw * 0.6 + lw + 2); // under the shoulder, the joint whole
        // Moving to the shoulder, turning and moving back makes the arm swing about its joint,
        // which stays in place under the shoulder plate.
        cairo_translate(cr, ax, top);
        cairo_rotate(cr, rad(angle));
        cairo_translate(cr, -ax, -top);
        const double reach = frame == 3 ? 0.44 : frame == 4 ? 0.48 : frame == 2 ? 0.32 : 0.38;
        cairo_new_path(cr);
        roundRect(cr, ax - aw / 2, top - h * 0.04, aw, h * reach, aw * 0.4);
        fillStroke(cr, metal, kInk, lw);
        ellipse(cr, ax, top, aw * 0.6, aw * 0.6);
        fillStroke(cr, darker(metal, 0.15), kInk, lw);
        const double fistR = w * (frame >= 3 ? 0.15 : frame == 2 ? 0.16 : 0.13);
        // In the punch frames the fist leaves the line of the arm, by 0.1 w in frame 3 and 0.2 w
        // in frame 4.
        const double fx = frame >= 3 ? ax - w * 0.1 * (frame - 2) : ax;
        // The fist hangs at the end of the arm but is held above the picture's bottom, since its
        // box reaches 0.9 fistR below fy. In a 200 by 160 picture frame 4 would put it at 127.4;
        // the limit of 160 - 27 - 6.4 brings it to 126.6.
        const double fy = std::min(top - h * 0.04 + h * reach + fistR * 0.3, h - fistR * 0.9 - lw);
        cairo_new_path(cr);
        roundRect(cr, fx - fistR, fy - fistR * 0.8, fistR * 2, fistR * 1.7, fistR * 0.4);
        // Every robot punches with the same arm pictures: steel fists, not the robot's own colour.
        const Rgb steel = hex(0x6a7686);
        gradientStroke(cr, fy - fistR, fy + fistR, lighter(steel, 0.3), steel, kInk, lw);
        for (int i = 1; i < 4; ++i)
            line(cr, fx - fistR + i * fistR / 2, fy + fistR * 0.2, fx - fistR + i * fistR / 2, fy + fistR * 0.8,
                 darker(steel, 0.3), lw * 0.6);
        cairo_restore(cr);
    } else if (part == "Atama") { // head: 0 stance, 1-3 hits, 4 guard, 5 punch, 7 destroyed
        cairo_save(cr);
        double tilt = frame == 1 ? -12 : frame == 2 ? 12 : frame == 3 ? 6 : 0;
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, rad(tilt));
        cairo_translate(cr, -w / 2, -h / 2);
        Rgb shell = frame == 7 ? darker(metal, 0.45) : metal;
        // Each robot has its own head: a box, a dome, a hexagon with ear bolts, a wide one with
        // horns, a tall one with a crest.
        const int kind = (std::clamp(robot, 1, 5) - 1);
        // Each branch must finish with the shell's outline, and nothing else, as the current path,
        // because the gradient after the chain paints it. The horns and the crest are therefore
        // painted first and a new path begun, which also lets the shell cover their lower ends.
        cairo_new_path(cr);
        if (kind == 1) {
            cairo_move_to(cr, w * 0.1, h * 0.9);
            cairo_line_to(cr, w * 0.1, h * 0.5);
            cairo_curve_to(cr, w * 0.1, h * 0.1, w * 0.9, h * 0.1, w * 0.9, h * 0.5);
            cairo_line_to(cr, w * 0.9, h * 0.9);
            cairo_close_path(cr);
        } else if (kind == 2) {
            cairo_move_to(cr, w * 0.28, h * 0.14);
            cairo_line_to(cr, w * 0.72, h * 0.14);
            cairo_line_to(cr, w * 0.9, h * 0.5);
            cairo_line_to(cr, w * 0.72, h * 0.9);
            cairo_line_to(cr, w * 0.28, h * 0.9);
            cairo_line_to(cr, w * 0.1, h * 0.5);
            cairo_close_path(cr);
        } else if (kind == 3) {
            for (int sgn : {-1, 1}) {
                cairo_new_path(cr);
                cairo_move_to(cr, w / 2 + sgn * w * 0.3, h * 0.22);
                cairo_line_to(cr, w / 2 + sgn * w * 0.44, h * 0.06);
                cairo_line_to(cr, w / 2 + sgn * w * 0.4, h * 0.3);
                cairo_close_path(cr);
                fillStroke(cr, accent, kInk, lw * 0.8);
            }
            cairo_new_path(cr);
            roundRect(cr, w * 0.06, h * 0.22, w * 0.88, h * 0.68, 14);
        } else if (kind == 4) {
            cairo_move_to(cr, w / 2, h * 0.02 + lw);
            cairo_line_to(cr, w * 0.62, h * 0.16);
            cairo_line_to(cr, w * 0.38, h * 0.16);
            cairo_close_path(cr);
            fillStroke(cr, accent, kInk, lw * 0.8);
            cairo_new_path(cr);
            roundRect(cr, w * 0.16, h * 0.14, w * 0.68, h * 0.76, 30);
        } else {
            roundRect(cr, w * 0.1, h * 0.14, w * 0.8, h * 0.76, 22);
        }
        gradientStroke(cr, 0, h, lighter(shell, 0.3), shell, kInk, lw);
        if (kind == 2)
            for (int sgn : {-1, 1}) {
                ellipse(cr, w / 2 + sgn * w * 0.42, h * 0.55, w * 0.05, w * 0.05);
                fillStroke(cr, accent, kInk, lw * 0.6);
            }
        // visor
        cairo_new_path(cr);
        // Visor, eyes and grille use the same place on all five shells, so a new head shape has to
        // leave the area from 0.46 h to 0.85 h free for them.
        roundRect(cr, w * 0.2, h * 0.46, w * 0.6, h * 0.26, 12);
        fillStroke(cr, hex(0x1d2530), kInk, lw);
        const Rgb eye = frame == 5 ? hex(0xff3b3b) : frame == 7 ? hex(0x555555) : hex(0x5ff2ff);
        for (int s : {-1, 1}) {
            // Hits and destruction share the crossed eyes, and the eye colour tells them apart.
            // The cross arms are a fixed 8 units, not a share of the picture, so they grow only
            // with the scale of the context.
            if (frame == 7 || (frame >= 1 && frame <= 3)) {
                const double x = w / 2 + s * w * 0.15, y = h * 0.59;
                line(cr, x - 8, y - 8, x + 8, y + 8, eye, lw);
                line(cr, x - 8, y + 8, x + 8, y - 8, eye, lw);
            } else if (frame == 4) {
                line(cr, w / 2 + s * w * 0.15 - 10, h * 0.59, w / 2 + s * w * 0.15 + 10, h * 0.59, eye, lw * 1.4);
            } else {
                ellipse(cr, w / 2 + s * w * 0.15, h * 0.59, w * 0.06, h * 0.07);
                fillStroke(cr, eye, kInk, 0);
            }
        }
        // antenna tip in the robot's colour
        line(cr, w / 2, h * 0.14, w / 2, h * 0.04, kInk, lw);
        ellipse(cr, w / 2, h * 0.05, 6, 6);
        fillStroke(cr, accent, kInk, 2);
        // mouth grille
        for (int i = 0; i < 4; ++i)
            line(cr, w * (0.36 + i * 0.09), h * 0.76, w * (0.36 + i * 0.09), h * 0.85, hex(0x55606b), lw * 0.6);
        if (frame == 7) {
            line(cr, w * 0.3, h * 0.16, w * 0.42, h * 0.35, kInk, lw);
            line(cr, w * 0.42, h * 0.35, w * 0.36, h * 0.5, kInk, lw);
        }
        cairo_restore(cr);
        // The star follows the restore so that it keeps to the upper right corner and does not
        // lean with the struck head.
        if (frame >= 1 && frame <= 3)
            star(cr, w * 0.85, h * 0.15, std::min(w, h) * 0.1, hex(0xffe14a));
    } else if (part == "Kabuto") {
        // A shallow dome: it sits on the head's upper part and leaves the visor clear.
        // Each robot's helmet has its own shape (a fin, horns, a flat cap, a spike, a comb).
        const int kind = std::clamp(robot, 1, 5) - 1;
        // These horns go down before the dome, which then covers their roots. The other ornaments
        // come after it.
        if (kind == 1)
            for (int sgn : {-1, 1}) {
                cairo_new_path(cr);
                cairo_move_to(cr, w / 2 + sgn * w * 0.22, h * 0.4);
                cairo_curve_to(cr, w / 2 + sgn * w * 0.36, h * 0.2, w / 2 + sgn * w * 0.44, h * 0.1, w / 2 + sgn * w * 0.46, lw);
                cairo_line_to(cr, w / 2 + sgn * w * 0.36, h * 0.5);
                cairo_close_path(cr);
                fillStroke(cr, kWhite, kInk, lw * 0.7);
            }
        cairo_new_path(cr);
        if (kind == 2) {
            roundRect(cr, w * 0.05, h * 0.3, w * 0.9, h * 0.4, h * 0.12);
        } else if (kind == 3) {
            cairo_move_to(cr, w * 0.03, h * 0.7);
            cairo_curve_to(cr, w * 0.1, h * 0.3, w * 0.35, h * 0.12, w * 0.5, lw);
            cairo_curve_to(cr, w * 0.65, h * 0.12, w * 0.9, h * 0.3, w * 0.97, h * 0.7);
            cairo_close_path(cr);
        } else {
            // A unit half circle is stretched to half the width and height of the dome. The scale
            // is undone before painting, while the path keeps its shape; stroking under it would
            // make the outline thicker in one direction than in the other.
            cairo_save(cr);
            cairo_translate(cr, w / 2, h * 0.7);
            cairo_scale(cr, w * 0.47, h * 0.55);
            cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            cairo_restore(cr);
        }
        gradientStroke(cr, 0, h * 0.7, lighter(accent, 0.4), accent, kInk, lw);
        cairo_new_path(cr);
        if (kind == 0) {
            cairo_move_to(cr, w * 0.45, h * 0.3);
            cairo_line_to(cr, w * 0.5, h * 0.0 + 2);
            cairo_line_to(cr, w * 0.55, h * 0.3);
            cairo_close_path(cr);
            fillStroke(cr, hex(0xffe14a), kInk, lw * 0.8);
        } else if (kind == 2) {
            roundRect(cr, w * 0.02, h * 0.6, w * 0.96, h * 0.12, h * 0.05);
            fillStroke(cr, darker(accent, 0.3), kInk, lw * 0.8);
        } else if (kind == 4) {
            for (int i = 0; i < 5; ++i) {
                cairo_new_path(cr);
                cairo_move_to(cr, w * (0.32 + i * 0.08), h * 0.28);
                // The comb has five teeth, and those with an odd index end 0.06 h lower, so long
                // and short ones alternate.
                cairo_line_to(cr, w * (0.36 + i * 0.08), lw + (i % 2) * h * 0.06);
                cairo_line_to(cr, w * (0.4 + i * 0.08), h * 0.28);
                cairo_close_path(cr);
                fillStroke(cr, hex(0xff6a3a), kInk, lw * 0.6);
            }
        }
        // As many rivets as the robot's number, centred on 0.5 w and spaced 0.1 w apart: robot 2
        // has them at 0.45 and 0.55, robot 3 at 0.4, 0.5 and 0.6.
        for (int i = 0; i < robot; ++i) {
            ellipse(cr, w * (0.5 + (i - (robot - 1) / 2.0) * 0.1), h * 0.55, 4, 4);
            fillStroke(cr, kWhite, kInk, 1.5);
        }
    }
}

// Puts a robot together from its frame 0 parts on a 300 by 300 design area, scaled evenly and
// centred in the picture. The sequence of calls is the depth order, so the helmet must follow the
// head and the arms come last.
void drawWholeRobot(cairo_t* cr, double w, double h, int robot)
{
    // The parts where the stage puts them, around the frame's centre (x right, y up), back to front.
    cairo_save(cr);
    const double s = std::min(w / 300, h / 300);
    cairo_translate(cr, (w - 300 * s) / 2, (h - 300 * s) / 2);
    cairo_scale(cr, s, s);
    auto at = [&](double x, double y, double pw, double ph, const char* part, int frame) {
        cairo_save(cr);
        // Turns a part's centre, given with y up from the point (150, 165), into its top-left
        // corner with y down. The head at (-7.5, 94), sized 150 by 120, begins at x = 67.5 and y =
        // 11.
        cairo_translate(cr, 150 + x - pw / 2, 165 - y - ph / 2);
        drawRobotPart(cr, pw, ph, part, robot, frame);
        cairo_restore(cr);
    };
    at(0, -84, 150, 80, "Asi", 0);
    at(0, 0, 170, 140, "Frame", 0);
    at(0, -45, 120, 60, "Hara", 0);
    at(76.8, 28.8, 64, 64, "Kata_Migi", 0);
    at(30, 17.5, 50, 50, "Mune_Migi", 0);
    at(-17.5, 16, 50, 50, "Mune_Hidari", 0);
    at(-76.8, 14.1, 64, 64, "Kata_Hidari", 0);
    at(-7.5, 94, 150, 120, "Atama", 0);
    // The helmet is offset from the head's own position so that the two move together. Its dome
    // ends at about y = 65.8, just above the visor, which starts at 66.2.
    at(-7.5 + 3, 94 + 18, 150, 64, "Kabuto", 0);
    // The arm pictures are placed to match the shoulder points in drawRobotPart: this one starts
    // at 119.7 and its shoulder is 107 further in, at 226.7, against a shoulder plate centred at
    // 226.8. Changing the position or size here, or ax there, pulls the two apart.
    at(69.7, 0, 200, 160, "Migi", 0);
    at(-8.5, 0, 200, 160, "Hidari", 0);
    cairo_restore(cr);
}

// Draws the cat, facing the viewer, in a head-centred and tilted context. Look 0 adds a body, a
// tail and sometimes a paw; higher looks are a head with goggles, whose frames stand for events.
void drawCat(cairo_t* cr, double w, double h, int look, int frame)
{
    // look 0: the mascot cat (many poses); 1-5: the robot's pilot, frame 0 start, 1 guard, 3 hit, 4-5 loop, 7 escape
    const Rgb fur = look == 0 ? hex(0xffb55a) : hex(0xf7f3ea);
    const Rgb stripe = look == 0 ? hex(0xe07a22) : hex(0x9a8f80);
    const double m = std::min(w, h);
    const double lw = std::max(2.0, m * 0.035);
    double cx = w / 2, cy = h * 0.56, r = m * 0.34;
    double tilt = 0;
    if (look > 0) {
        if (frame == 3)
            tilt = 15;
        else if (frame == 4)
            cy -= h * 0.04;
        else if (frame == 7) {
            tilt = -25;
            cx += w * 0.1;
        }
    } else {
        // The mascot's pose mixes remainders of the frame number: five tilts from -12 to 12
        // degrees, three heights, closed eyes in every fourth frame and a raised paw in every
        // third. Frame 7, for instance, is level, at middle height, with closed eyes and a raised
        // paw. The combination repeats after 60 frames.
        tilt = ((frame % 5) - 2) * 6.0;
        cy += (frame % 3 - 1) * h * 0.03;
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rad(tilt));
    if (look == 0) { // body and tail for the mascot
        ellipse(cr, 0, r * 1.05, r * 0.8, r * 0.55);
        fillStroke(cr, fur, kInk, lw);
        cairo_new_path(cr);
        cairo_move_to(cr, r * 0.7, r * 1.2);
        cairo_curve_to(cr, r * 1.4, r * 1.2, r * 1.3, r * (frame % 2 ? 0.2 : 0.5), r * 1.1, r * 0.1);
        setColor(cr, kInk);
        cairo_set_line_width(cr, lw * 3);
        // The tail is an open line, so its outline comes from stroking it twice: wide in ink, then
        // narrower in the fur colour, which leaves 0.7 lw of ink on each side. The first stroke
        // has to preserve the path for the second.
        cairo_stroke_preserve(cr);
        setColor(cr, fur);
        cairo_set_line_width(cr, lw * 1.6);
        cairo_stroke(cr);
    }
    for (int s : {-1, 1}) { // ears
        cairo_new_path(cr);
        cairo_move_to(cr, s * r * 0.85, -r * 0.2);
        cairo_line_to(cr, s * r * 0.75, -r * 1.15);
        cairo_line_to(cr, s * r * 0.15, -r * 0.8);
        cairo_close_path(cr);
        fillStroke(cr, fur, kInk, lw);
    }
    ellipse(cr, 0, 0, r, r * 0.86);
    fillStroke(cr, fur, kInk, lw);
    for (int i = -1; i <= 1; ++i)
        line(cr, i * r * 0.2, -r * 0.82, i * r * 0.16, -r * 0.55, stripe, lw);
    const bool closed = (look > 0 && (frame == 3 || frame == 1)) || (look == 0 && frame % 4 == 3);
    for (int s : {-1, 1}) {
        if (closed) {
            line(cr, s * r * 0.45 - r * 0.12, -r * 0.05, s * r * 0.45 + r * 0.12, -r * 0.05, kInk, lw);
        } else {
            ellipse(cr, s * r * 0.42, -r * 0.08, r * 0.12, r * 0.16);
            fillStroke(cr, kInk, kInk, 0);
            ellipse(cr, s * r * 0.42 + r * 0.04, -r * 0.14, r * 0.04, r * 0.05);
            fillStroke(cr, kWhite, kInk, 0);
        }
        for (int k = -1; k <= 1; k += 2)
            line(cr, s * r * 0.55, r * 0.25, s * r * 1.1, r * (0.2 + k * 0.1), kInk, lw * 0.5);
    }
    ellipse(cr, 0, r * 0.16, r * 0.08, r * 0.06);
    fillStroke(cr, hex(0xff7a9a), kInk, 0);
    cairo_new_path(cr);
    cairo_move_to(cr, -r * 0.16, r * 0.3);
    cairo_curve_to(cr, -r * 0.08, r * 0.4, 0, r * 0.34, 0, r * 0.26);
    cairo_curve_to(cr, 0, r * 0.34, r * 0.08, r * 0.4, r * 0.16, r * 0.3);
    setColor(cr, kInk);
    cairo_set_line_width(cr, lw * 0.7);
    cairo_stroke(cr);
    if (look > 0) { // goggles in the robot's colour
        // The same five colours as the bodies table in drawRobotPart, so a pilot matches its
        // robot; a change to one table needs the same change in the other.
        const std::uint32_t c[] = {0x9aa7b8, 0xd94f4f, 0x4f8fd9, 0x5fbf6a, 0xe0a93a};
        cairo_new_path(cr);
        roundRect(cr, -r * 0.9, -r * 0.75, r * 1.8, r * 0.22, r * 0.1);
        fillStroke(cr, hex(c[std::clamp(look, 1, 5) - 1]), kInk, lw * 0.7);
    }
    if (look == 0 && frame % 3 == 1) { // a raised paw
        ellipse(cr, -r * 1.0, -r * 0.1, r * 0.25, r * 0.22);
        fillStroke(cr, fur, kInk, lw);
    }
    cairo_restore(cr);
    if (look > 0 && frame == 3)
        star(cr, w * 0.82, h * 0.18, m * 0.1, hex(0xffe14a));
    if (look > 0 && frame == 7)
        sweat(cr, w * 0.2, h * 0.3, m * 0.08);
}

// The share of the picture's height at which the second's bust is cut off.
constexpr double kSecondBustCut = 0.88;

// Draws the second's bust in layers inside a clip, then the prop and the reaction mark outside it.
// The look sets the cap and towel colour and the prop: "time" has a stopwatch, "dic" glasses and a
// book, and other names a red cap and no prop.
void drawSecond(cairo_t* cr, double w, double h, const std::string& look, int frame)
{
    // The corner second: a round coach with a cap and a towel; frames change eyes and mouth.
    const Rgb cap = look == "time" ? hex(0x2f7fe0) : look == "dic" ? hex(0x3aa857) : hex(0xe23b3b);
    const double m = std::min(w, h);
    const double lw = std::max(3.0, m * 0.025);
    // The head keeps to the lower right: in the ring the second stands at the end of the
    // question board, whose last letters reach into the picture's upper left.
    const double cx = w * 0.62, cy = h * 0.6, r = m * 0.27;
    // The bust is cut above the picture's bottom: before a training course the second stands just
    // over the first row of the letter grid.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h * kSecondBustCut);
    cairo_clip(cr);
    // shoulders and shirt
    cairo_new_path(cr);
    // The shoulders and the towel run down to the full height and are left to the clip to cut, so
    // their bottom outline never shows.
    cairo_move_to(cr, w * 0.08, h);
    cairo_curve_to(cr, w * 0.1, h * 0.72, w * 0.3, h * 0.7, cx, h * 0.7);
    cairo_curve_to(cr, w * 0.7, h * 0.7, w * 0.9, h * 0.72, w * 0.92, h);
    cairo_close_path(cr);
    fillStroke(cr, hex(0xf2f2f2), kInk, lw);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.2, h * 0.74);
    cairo_curve_to(cr, w * 0.25, h * 0.9, w * 0.3, h * 0.95, w * 0.3, h);
    cairo_line_to(cr, w * 0.4, h);
    cairo_curve_to(cr, w * 0.38, h * 0.9, w * 0.32, h * 0.8, w * 0.3, h * 0.71);
    cairo_close_path(cr);
    fillStroke(cr, cap, kInk, lw * 0.8);
    ellipse(cr, cx, cy, r, r * 0.95);
    fillStroke(cr, hex(0xf1c49c), kInk, lw);
    // cap
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - r * 0.36, r * 0.96, rad(180), rad(360));
    cairo_close_path(cr);
    fillStroke(cr, cap, kInk, lw);
    cairo_new_path(cr);
    roundRect(cr, cx - r * 0.2, cy - r * 0.46, r * 1.4, r * 0.2, r * 0.1);
    fillStroke(cr, darker(cap, 0.2), kInk, lw);
    // moustache
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.45, cy + r * 0.32);
    cairo_curve_to(cr, cx - r * 0.2, cy + r * 0.1, cx + r * 0.2, cy + r * 0.1, cx + r * 0.45, cy + r * 0.32);
    cairo_curve_to(cr, cx + r * 0.2, cy + r * 0.22, cx - r * 0.2, cy + r * 0.22, cx - r * 0.45, cy + r * 0.32);
    fillStroke(cr, hex(0x5a4030), kInk, lw * 0.5);
    // Integer division gathers the frames in fours, and the group selects the eyes: arcs for group
    // 2, slanted strokes for group 3 and round eyes otherwise. From frame 16 on the group matches
    // no special case, and separate frame tests take over.
    const int group = frame / 4;      // 0-3 talk, 4-7 excited, 8-11 glad, 12-13 sorry, then reactions
    const bool open = frame % 2 == 1; // talking frames alternate the mouth
    const double ey = cy - r * 0.02;
    double lookX = 0;
    // A sideways glance, to the left in odd frames and to the right in even ones. It is applied to
    // the round eyes alone.
    if (frame >= 15 && frame <= 19)
        lookX = (frame % 2 ? -1 : 1) * r * 0.08;
    for (int s : {-1, 1}) {
        const double ex = cx + s * r * 0.38;
        if (group == 2) {
            cairo_new_path(cr);
            cairo_arc(cr, ex, ey + r * 0.06, r * 0.12, rad(200), rad(340));
            setColor(cr, kInk);
            cairo_set_line_width(cr, lw);
            cairo_stroke(cr);
        } else if (group == 3) {
            line(cr, ex - r * 0.12, ey + s * r * 0.04, ex + r * 0.12, ey - s * r * 0.04, kInk, lw);
        } else {
            const double big = group == 1 || frame >= 22 ? 1.35 : 1.0;
            ellipse(cr, ex + lookX, ey, r * 0.08 * big, r * 0.1 * big);
            fillStroke(cr, kInk, kInk, 0);
        }
        if (look == "dic") {
            ellipse(cr, ex, ey, r * 0.2, r * 0.18);
            setColor(cr, kInk);
            cairo_set_line_width(cr, lw * 0.7);
            cairo_stroke(cr);
        }
    }
    if (open || group == 1 || frame >= 22) {
        ellipse(cr, cx, cy + r * 0.5, r * (group == 1 ? 0.2 : 0.13), r * (group == 1 ? 0.17 : 0.11));
        fillStroke(cr, hex(0x7a1b22), kInk, lw * 0.6);
    } else {
        line(cr, cx - r * 0.14, cy + r * 0.5, cx + r * 0.14, cy + r * 0.5, kInk, lw * 0.8);
    }
    // Ending the clip here lets the props pass the cut: in a 100 by 100 picture the clip stops at
    // 88, while the stopwatch reaches down to 92.
    cairo_restore(cr);
    if (look == "time") { // stopwatch
        ellipse(cr, w * 0.82, h * 0.82, m * 0.1, m * 0.1);
        fillStroke(cr, kWhite, kInk, lw);
        line(cr, w * 0.82, h * 0.82, w * 0.82, h * 0.75, kInk, lw * 0.7);
    } else if (look == "dic") { // book
        cairo_new_path(cr);
        roundRect(cr, w * 0.7, h * 0.74, m * 0.22, m * 0.18, 3);
        fillStroke(cr, hex(0x3a6fd8), kInk, lw);
    }
    if (frame >= 22) { // a reaction mark
        cairo_new_path(cr);
        useGameFont(cr, m * 0.18);
        // This point is the left end of the text's baseline, not its centre. The glyph is added as
        // a path so that it can be filled and outlined like the other shapes; the font must be set
        // beforehand.
        cairo_move_to(cr, w * 0.78, h * 0.25);
        cairo_text_path(cr, frame == 27 ? "!" : "?");
        fillStroke(cr, hex(0xffe14a), kInk, 3);
    }
}

// Draws the hanging bag with its origin at the top centre of the picture, where the rope is fixed,
// so a rotation swings it like a pendulum. Frame 4 is the torn bag, in other colours and with a
// gash in place of the star.
void drawSandbag(cairo_t* cr, double w, double h, int frame)
{
    const double lw = std::max(3.0, w * 0.025);
    const double swing = frame == 2 ? 7 : frame == 3 ? -7 : frame == 4 ? 5 : 0;
    const double bw = w * 0.36, top = h * 0.12, bottom = h * 0.96;
    cairo_save(cr);
    cairo_translate(cr, w / 2, 0);
    // A swinging bag pivots on its rope; shrink it just enough that its lower
    // corners stay inside the picture.
    const double a = rad(std::abs(swing));
    // How far the lower corner gets sideways when the bag is turned. For 200 by 300 in frame 2 it
    // is 71.5 + 35.1 + 5, about 111.6, against 100 available, so the scale becomes about 0.90. An
    // upright bag needs 77 and keeps a scale of 1 through the min.
    const double reach = bw * std::cos(a) + bottom * std::sin(a) + lw;
    const double k = std::min(1.0, (w / 2) / reach);
    cairo_scale(cr, k, k);
    cairo_rotate(cr, rad(swing));
    line(cr, 0, 0, 0, h * 0.12, hex(0x7d7d7d), lw * 1.5);
    cairo_new_path(cr);
    roundRect(cr, -bw, top, bw * 2, bottom - top, bw * 0.6);
    gradientStroke(cr, top, bottom, hex(frame == 4 ? 0x9a5a3a : 0xd2483c), hex(frame == 4 ? 0x6a3a24 : 0x9e2b24), kInk, lw);
    // The two straps are as wide as the bag and are painted over it inside the same transform, so
    // they swing and shrink with it.
    for (double y : {0.28, 0.8}) {
        cairo_new_path(cr);
        cairo_rectangle(cr, -bw, h * y, bw * 2, h * 0.05);
        fillStroke(cr, hex(0x333333), kInk, lw * 0.6);
    }
    if (frame == 4) { // torn open
        cairo_new_path(cr);
        cairo_move_to(cr, -bw * 0.5, h * 0.45);
        cairo_line_to(cr, -bw * 0.1, h * 0.5);
        cairo_line_to(cr, -bw * 0.3, h * 0.58);
        cairo_line_to(cr, bw * 0.3, h * 0.62);
        cairo_line_to(cr, bw * 0.1, h * 0.52);
        cairo_line_to(cr, bw * 0.5, h * 0.47);
        cairo_close_path(cr);
        fillStroke(cr, hex(0xf1e2b8), kInk, lw * 0.8);
    } else if (frame != 1) {
        star(cr, frame == 2 ? -bw * 0.9 : bw * 0.9, h * 0.45, w * 0.1, hex(0xffe14a));
    }
    cairo_restore(cr);
}

} // namespace respack
