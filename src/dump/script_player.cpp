#include "dump/script_player.h"

namespace script {

Player::Player(std::vector<Command> commands, Devices& devices, std::uint32_t start_clock)
    : commands_(std::move(commands)), devices_(devices), clock_(start_clock)
{
}

void Player::apply(const Command& c)
{
    switch (c.op) {
    case Op::step: step_ = static_cast<std::uint32_t>(c.a); break;
    case Op::key_down:
    case Op::key_up:
        keys_[static_cast<std::size_t>(c.a) & 255u] = c.op == Op::key_down;
        devices_.key(static_cast<int>(c.a), c.op == Op::key_down);
        break;
    case Op::joy_down: devices_.joystick_button(static_cast<int>(c.a), true); break;
    case Op::joy_up: devices_.joystick_button(static_cast<int>(c.a), false); break;
    case Op::stick: devices_.stick(static_cast<std::uint32_t>(c.a), static_cast<std::uint32_t>(c.b)); break;
    case Op::deactivate: devices_.active(false); break;
    case Op::activate: devices_.active(true); break;
    case Op::close: devices_.close(); break;
    case Op::dump: devices_.state_dumped(); break;
    default: break;  // set-up before the start, files and checks: the program's own business
    }
}

bool Player::next_pass(std::uint32_t& clock)
{
    for (;;) {
        if (in_wait_) {
            if (clock_ - wait_begin_ < wait_ms_) {
                clock = clock_;
                return true;
            }
            in_wait_ = false;
            lines_played_ = wait_line_;
        }
        if (next_ >= commands_.size()) return false;
        const Command& c = commands_[next_++];
        if (c.op == Op::wait) {
            in_wait_ = true;
            wait_begin_ = clock_;
            wait_ms_ = static_cast<std::uint32_t>(c.a);
            wait_line_ = c.line;
            continue;
        }
        apply(c);
        lines_played_ = c.line;
    }
}

void Player::pass_ran(std::uint32_t clock_after)
{
    ++passes_;
    clock_ = clock_after + step_;
}

}  // namespace script
