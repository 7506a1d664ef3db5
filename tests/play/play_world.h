// A small world to play in: the game started once per test program on the headless backend
// in an empty game folder, then, for every test, stage 0 cleared and built from a few map
// objects, both characters reset and standing still, every key up, and a log of the sounds
// played. Tests either run single steps or whole passes of the play state on the virtual
// clock.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "play/play_types.h"
#include "stage/stage_types.h"

namespace play_test {

// The effects by the name of their wave file, in the order the game loads them.
enum Sound : int32_t {
    JUMP,
    ST0,
    ST1,
    ST2,
    ST4,
    COIN,
    LEVEL_UP,
    MISS,
    PAUSE,
    EXPLODE,
    KIN,
    GOAL,
    PI,
    GON,
    BONUS,
    JUMPER,
    LEFT,
    KUSAI,
    HURT,
    YAA,
    BOKO,
    BYE,
    OVER,
    SOUND_COUNT
};

class PlayWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts a map object of the stage file's letter at world (x, y), as the loader would, and
    // recomputes the lowest object's Y. Returns its slot.
    int place(char letter, int32_t x, int32_t y);
    // A row of plain blocks from world x for n cells at world y.
    void floor(int32_t x, int32_t y, int n);

    // The character in play, standing on top of a block at world Y `ground` (its feet there),
    // at screen X 288 above world X 288 - scroll_x.
    PlayerRecord& player() { return players[cur_player]; }
    void stand_on(int32_t ground);

    // Keys by virtual-key code, seen by the next query.
    void key(int vk, bool down);

    // One main-loop pass (the play state's handler) after ms milliseconds of the virtual clock.
    void pass_after(uint32_t ms);
    // n passes, each one logic frame apart (17 ms).
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) pass_after(17);
    }

    // The sounds played (and "stop NAME" for the stops) since the last call.
    std::vector<std::string> take_sounds();
    bool played(const std::vector<std::string>& log, const std::string& name) const;
};

}  // namespace play_test
