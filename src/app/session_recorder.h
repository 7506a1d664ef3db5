#pragma once
// pipola --record: the session as a pipola-headless script, written as the game runs, and the
// game's state dump when it closes. Both files are made beside their names and renamed into
// place (the script once its first lines are written, the state when the game has closed), so
// no planted link is followed and an old recording stays whole until the new one has begun.
// When a write fails the recording stops, and the session goes on as it was: on the pass
// clock, with closes let through at the start of the next pass.

#include <memory>
#include <string>

#include "app/session_script.h"
#include "dump/state_check.h"
#include "platform/file_write.h"

class SessionRecorder {
public:
    SessionRecorder();
    ~SessionRecorder();

    // Makes the script's new file beside path, after making sure that it and the state file
    // (path + ".json") can be put in place; false with a message when they cannot.
    bool open(const std::string& path, std::string& error);
    // Goes on recording a replay the player took over at pass `passes`: the file starts with
    // `head`, the replayed recording up to that pass, and the session goes on from the
    // script's step, keys and joystick. False with a message when the file cannot be written.
    bool resume(const std::string& path, const std::string& head, std::uint32_t passes, std::uint32_t step,
                const std::array<bool, 256>& keys, const platform::JoystickState& joystick, std::string& error);
    // The session is being recorded (it runs on the pass clock), even after a write failed.
    bool active() const { return active_; }
    // The script is still being written.
    bool writing() const { return script_file_.is_open(); }

    // Before start-up, from the game folder: puts the backend on the pass clock, holds back
    // closes and starts noting the data files the game reads. `stage` is the --stage argument
    // the game starts with, or empty; `version` the program's.
    void prepare(const std::string& stage, const std::string& version);
    // After start-up: the script's opening lines.
    void started();
    void before_pass();
    void after_pass();
    // After the game closed: the end of the script and the state file.
    void finish();
    // Runs the game's passes, each between before_pass and after_pass, until the game closes,
    // then finishes.
    void record_until_closed();

private:
    static void write(void* self, const std::string& text);
    void stop(const char* what);
    void note_data_files();
    void note_check();

    std::string path_;
    std::string stage_;
    std::string version_;
    std::uint32_t passes_ = 0;  // main-loop passes since start-up
    dump::CheckCadence check_cadence_;
    bool active_ = false;
    platform::GrowingFile script_file_;
    std::unique_ptr<SessionScript> script_;
    std::uint32_t pass_time_ = 0;
    PassInput input_;
};
