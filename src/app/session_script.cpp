#include "app/session_script.h"

#include <cstdio>

#include "dump/script.h"
#include "input/joystick.h"
#include "platform/keyboard.h"

void SessionScript::start(const SessionStart& s)
{
    emit("# A session recorded by pipola. Replay it with:");
    emit("#   pipola-headless --data GAME_FOLDER THIS_FILE");
    if (!s.version.empty()) emit("version " + s.version);
    emit("seed " + std::to_string(s.seed));
    if (!s.sound) emit("nosound");
    if (!s.joystick) {
        emit("nojoystick");
    } else if (s.joystick_rest.x != joystick_.x || s.joystick_rest.y != joystick_.y) {
        emit("stick " + std::to_string(s.joystick_rest.x) + " " + std::to_string(s.joystick_rest.y));
        joystick_.x = s.joystick_rest.x;
        joystick_.y = s.joystick_rest.y;
    }
    if (s.f10_held) {
        emit("down F10");
        keys_[platform::VK_F10] = true;
    }
    for (const std::string& line : s.settings) emit("setting " + line);
    if (!s.stage.empty()) emit("stage " + s.stage);
    if (!s.final_dump.empty()) emit("final " + s.final_dump);
    emit("wait 0");
    flush_text();
}

void SessionScript::resume(std::uint32_t step, const std::array<bool, 256>& keys, const platform::JoystickState& joystick)
{
    step_ = step;
    keys_ = keys;
    joystick_ = joystick;
}

void SessionScript::flush_wait()
{
    if (open_wait_ > 0) emit("wait " + std::to_string(open_wait_));
    open_wait_ = 0;
}

void SessionScript::flush_text()
{
    if (out_.empty()) return;
    sink_(context_, out_);
    out_.clear();
}

void SessionScript::pass(std::uint32_t time, const PassInput& in)
{
    // The pass before this one ends its wait with the step that brings the clock here.
    if (have_pass_) {
        const std::uint32_t gap = time - pass_end_;
        if (gap != step_) {
            flush_wait();
            step_ = gap;
            emit("step " + std::to_string(gap));
        }
        open_wait_ += std::uint64_t(pass_end_ - pass_time_) + step_;
    }

    std::string changes;
    for (int vk = 0; vk < 256; ++vk) {
        if (in.keys[static_cast<std::size_t>(vk)] == keys_[static_cast<std::size_t>(vk)]) continue;
        const char* name = script::key_name(vk);
        if (!name) continue;  // the game never asks for it
        keys_[static_cast<std::size_t>(vk)] = in.keys[static_cast<std::size_t>(vk)];
        changes += std::string(in.keys[static_cast<std::size_t>(vk)] ? "down " : "up ") + name + "\n";
    }
    // A read that fails lets every button go and leaves the stick where it was, which is what
    // the game makes of a joystick that stops answering.
    const platform::JoystickState seen = in.joystick_read ? in.joystick : platform::JoystickState{joystick_.x, joystick_.y, 0};
    if (seen.x != joystick_.x || seen.y != joystick_.y)
        changes += "stick " + std::to_string(seen.x) + " " + std::to_string(seen.y) + "\n";
    for (int b = 0; b < 6; ++b) {
        const bool now = (seen.buttons >> b) & 1u;
        if (now != (((joystick_.buttons >> b) & 1u) != 0)) changes += "joy " + std::to_string(b + 1) + (now ? " down\n" : " up\n");
    }
    // The controller's Back button, which opens the options screen.
    const bool back_now = (seen.pad_buttons >> PAD_BUTTON_BACK & 1u) != 0;
    if (back_now != ((joystick_.pad_buttons >> PAD_BUTTON_BACK & 1u) != 0)) changes += back_now ? "joy back down\n" : "joy back up\n";
    joystick_ = seen;
    if (in.close) changes += "close\n";

    if (!changes.empty()) {
        flush_wait();
        out_ += changes;
        flush_text();
        flushed_at_ = time;
    } else if (!have_pass_) {
        flushed_at_ = time;
    } else if (time - flushed_at_ >= FLUSH_EVERY_MS) {
        // The time since the last change goes out now and then, so that a recording cut off
        // by a crash still holds all but its last moments.
        flush_wait();
        flush_text();
        flushed_at_ = time;
    }
    have_pass_ = true;
    pass_time_ = time;
    pass_end_ = time;
}

void SessionScript::pass_end(std::uint32_t time) { pass_end_ = time; }

void SessionScript::finish()
{
    if (have_pass_) open_wait_ += std::uint64_t(pass_end_ - pass_time_) + step_;
    have_pass_ = false;
    flush_wait();
    emit("# the game closed here");
    flush_text();
}
