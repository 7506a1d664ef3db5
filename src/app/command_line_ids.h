#pragma once
// The ids of pipola's options, for its table and its parser.

namespace game_option {
enum : int { HELP,
             VERSION,
             WINDOW,
             FULLSCREEN,
             SCALE,
             DATA,
             STAGE,
             RECORD,
             SEED,
             NOSOUND,
             NOJOYSTICK,
             REPLAY };
}
