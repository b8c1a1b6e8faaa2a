#pragma once

// Fills in every route of the game with its screen. Called once at start-up,
// before the first scene.
void fillRouteTable();
