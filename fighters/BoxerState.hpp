#pragma once

// State of a boxer, the robot and the training sandbag.
enum BoxerState {
    BoxerState_Down = 10,     // knocked down (the sandbag: destroyed)
    BoxerState_Fight = 20,    // fighting, also right after building
    BoxerState_Standing = 30, // got up after a knock-down, not yet fighting
};
