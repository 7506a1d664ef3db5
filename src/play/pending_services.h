// TEMPORARY: the title screen's flag that stage change clears, declared exactly as the
// screens will declare it, until they are on main. pending_services.cpp gives a weak
// stand-in. Both go once the screens land.
#pragma once

#include <cstdint>

extern int32_t game_started;
