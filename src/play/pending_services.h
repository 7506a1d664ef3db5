// TEMPORARY: the effect copy and the title screen's flag that play uses, declared exactly as
// their modules declare them, until those are on main. pending_services.cpp gives weak
// stand-ins. Both go once the real modules land.
#pragma once

#include <cstdint>

int draw_blended(int x, int y, int slot, int left, int top, int right, int bottom, int key);

extern int32_t game_started;
