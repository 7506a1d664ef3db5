#pragma once
// pipola-headless's options: --help, the manual page and the parser are made from this table.

#include "options/option_table.h"

namespace headless_option {
enum : int { HELP,
             DATA,
             SEED,
             NOSOUND,
             NOJOYSTICK,
             STAGE,
             PROGRESS,
             AUDIO,
             STRICT,
             WRITE_RECORDING };
}

const options::Program& headless_option_table();
