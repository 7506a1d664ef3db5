// Starting, restarting and changing the stage being played.
#pragma once

// (Re)starts stage `current_stage`: its map objects and enemies back as the file gave them,
// the lowest object's Y as `stage_bottom_y`, the camera at the start marker.
void setup_stage();

// Both player records as a stage start leaves them; `lives` and `y` are not touched.
void reset_player_records();
