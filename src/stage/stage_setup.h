// Starting, restarting and changing the stage being played.
#pragma once

// (Re)starts stage `current_stage`: its map objects and enemies back as the file gave them.
void setup_stage();
