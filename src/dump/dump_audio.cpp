// The audio keys of the state file: the effect slots in use, and the sound calls and music
// commands made since the previous dump.
#include "audio/mci.h"
#include "audio/sound.h"
#include "dump/dump.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> sound_calls;
std::vector<std::string> mci_commands;

// "wav\jump.wav" -> "jump"
std::string base_name(const char* file)
{
    std::string name(file);
    size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

void log_sound_call(const char* what, int32_t handle)
{
    const char* file = effect_file_name(handle);
    std::string name = *file ? base_name(file) : "#" + std::to_string(handle);
    sound_calls.push_back(std::string(what) + " " + name);
}

void log_mci_command(const char* command) { mci_commands.emplace_back(command); }

const bool observers_installed = [] {
    dump::set_audio_log(true);
    return true;
}();

}  // namespace

void dump::set_audio_log(bool on)
{
    sound_call_observer = on ? log_sound_call : nullptr;
    mci_command_observer = on ? log_mci_command : nullptr;
    if (!on) {
        if (!dump::peeking()) sound_calls.clear();
        mci_commands.clear();
    }
}

PIPOLA_DUMP_SECTION(audio)
{
    out.begin_array("effects");
    for (int32_t slot = 0; slot < MAX_EFFECT_SLOTS; ++slot) {
        if (!effect_slots[slot].in_use) continue;
        out.begin_object();
        out.field("slot", slot);
        out.field_text("file", effect_file_name(slot));
        out.field("copies", effect_slots[slot].copy_count);
        out.end_object();
    }
    out.end_array();

    out.begin_array("sounds");
    for (const std::string& call : sound_calls) out.value_text(call);
    out.end_array();
    if (!dump::peeking()) sound_calls.clear();

    out.begin_array("mci");
    for (const std::string& command : mci_commands) out.value_text(command);
    out.end_array();
    if (!dump::peeking()) mci_commands.clear();
}
