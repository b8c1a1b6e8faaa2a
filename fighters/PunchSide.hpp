#pragma once

// Side argument of the damage operations: where the pressed glove lay.
// Any other value is a hit from the front.
enum PunchSide {
    PunchSide_Right = 1, // the glove lay in the right half of the screen
    PunchSide_Left = 2,  // in the left half
};
