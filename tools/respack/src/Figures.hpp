// The cartoon figures: boxers part by part, whole boxers, the robot, the cat and the corner second.
#pragma once

#include "Canvas.hpp"

#include <string>

namespace respack {

struct Palette {
    Rgb skin, hair, glove, pants, trim, shoe, shirt;
    bool shirtOn = false;   // street fighters wear a tank top
    bool headgear = false;  // the sparring partner wears a head guard
    int hairStyle = 0;
    bool back = false;      // the player's boxer is seen from behind
    bool fierce = false;    // the hard rival
};

Palette boxerPalette(const std::string& figure, int n);

// One part picture of a pose frame, drawn into a w × h box.
void drawBoxerPart(cairo_t* cr, double w, double h, const Palette& p, const std::string& part, int frame);
// A whole boxer ("stand", "start", "title", "DownChu", "Down", "Recover") fitted into a w × h box.
void drawWholeBoxer(cairo_t* cr, double w, double h, const Palette& p, const std::string& pose);
void drawGlove(cairo_t* cr, double cx, double cy, double r, double angleDeg, Rgb color, bool mirror);
void drawRobotPart(cairo_t* cr, double w, double h, const std::string& part, int robot, int frame);
void drawWholeRobot(cairo_t* cr, double w, double h, int robot);
void drawCat(cairo_t* cr, double w, double h, int look, int frame);
void drawSecond(cairo_t* cr, double w, double h, const std::string& look, int frame);
void drawSandbag(cairo_t* cr, double w, double h, int frame);

} // namespace respack
