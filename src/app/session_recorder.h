#pragma once
// pipola --record: the session as a pipola-headless script, written as the game runs, and the
// game's state dump when it closes.

#include <cstdio>
#include <memory>
#include <string>

#include "app/session_script.h"

class SessionRecorder {
public:
    SessionRecorder();
    ~SessionRecorder();

    // Opens the script file and the state file beside it (path + ".json"); false with a
    // message when either cannot be written.
    bool open(const std::string& path, std::string& error);
    bool active() const { return script_file_ != nullptr; }

    // Before start-up: puts the backend on the pass clock and holds back closes. `stage` is the
    // --stage argument the game starts with, or empty.
    void prepare(const std::string& stage);
    // After start-up: the script's opening lines.
    void started();
    void before_pass();
    void after_pass();
    // After the game closed: the end of the script and the state file.
    void finish();

private:
    static void write(void* self, const std::string& text);
    void stop(const char* what);

    std::string path_;
    std::string stage_;
    std::FILE* script_file_ = nullptr;
    std::FILE* state_file_ = nullptr;
    std::unique_ptr<SessionScript> script_;
    std::uint32_t pass_time_ = 0;
    PassInput input_;
};
