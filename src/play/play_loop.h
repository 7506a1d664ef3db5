// The handler of the play state, called once per main-loop pass.
#pragma once

void play_frame();
