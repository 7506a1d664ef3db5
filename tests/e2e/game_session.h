#pragma once
// A whole game run on the headless backend with the shipped data: the game's own start-up and
// main loop, keys put down and up as a player would, the clock moved one pass at a time.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/scratch_folder.h"

namespace e2e {

class GameSession {
public:
    // Starts the game in a scratch copy of the game folder (the data linked, so the report and
    // the colour-table cache the game writes stay out of the build) and passes to the title.
    // `seed` stands for the calendar seconds the game seeds its random numbers with.
    explicit GameSession(std::int64_t seed = 1);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Milliseconds the clock moves after each pass; 17 gives one logic frame per pass.
    void set_step(std::uint32_t ms) { step_ = ms; }
    // Runs one main-loop pass; false once the game has closed.
    bool pass();
    // Runs passes until `ms` more milliseconds have gone by.
    void run_ms(std::uint32_t ms);
    // Runs passes until `done` holds or `ms` milliseconds have gone by; whether it held.
    template <class Done>
    bool run_until(Done done, std::uint32_t ms)
    {
        for (std::uint32_t spent = 0; spent < ms && running_; spent += step_) {
            if (done()) return true;
            pass();
        }
        return done();
    }

    void key(int vk, bool down);
    // The key goes down, stays down for `hold_ms`, then up; passes run meanwhile.
    void tap(int vk, std::uint32_t hold_ms = 40);

    // Writes a file into the session's game folder (in place of a linked one).
    void write_file(const std::string& name, const std::string& text);

    bool running() const { return running_; }
    // Every sound_play / sound_stop call since the session started, as "play jump".
    const std::vector<std::string>& sounds() const;
    int count_sound(const std::string& entry) const;
    // Every music command string sent since the session started.
    const std::vector<std::string>& music() const;
    // Forgets the sounds and music heard so far.
    void clear_heard();

    // Title menu: start (def.dat) and stage select.
    void choose_start();
    void choose_stage_select();

private:
    test_support::ScratchFolder scratch_{"e2e"};
    std::filesystem::path previous_;
    std::filesystem::path root_;
    std::uint32_t step_ = 10;
    bool running_ = true;
};

}  // namespace e2e
