// Reading a key_state result: pressed just now, released just now, or down.
#pragma once

inline bool key_pressed(int result) { return result / 10 == 1; }
inline bool key_released(int result) { return result / 10 == 2; }
inline bool key_down(int result) { return result % 10 == 1; }
