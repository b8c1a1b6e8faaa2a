#pragma once

// Fills in every route of the game with its screen (a stand-in where the
// screen is not built yet). Called once at start-up, before the first scene.
void fillRouteTable();
