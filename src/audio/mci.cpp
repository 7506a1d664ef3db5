// The sequencer's command strings: parsed here, carried out by the platform's MIDI sequencer.
#include "audio/mci.h"

#include "audio/mci_notify.h"
#include "platform/midi_sequencer.h"
#include "platform/paths.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>

void (*mci_command_observer)(const char* command) = nullptr;

namespace {

constexpr int MCIERR_UNRECOGNIZED_COMMAND = 261;
constexpr int MCIERR_INVALID_DEVICE_NAME = 263;
constexpr int MCIERR_CANNOT_LOAD_DRIVER = 266;
constexpr int MCIERR_MISSING_PARAMETER = 273;
constexpr int MCIERR_BAD_CONSTANT = 290;
constexpr int MCIERR_FILE_NOT_FOUND = 275;
constexpr int MCIERR_DUPLICATE_FLAGS = 299;

constexpr int MAX_TOKENS = 8;

// The one device, known by the alias it was opened under.
char open_alias[64];

constexpr int MAX_TOKEN = 2048;

struct Tokens {
    char word[MAX_TOKENS][MAX_TOKEN];
    int count = 0;
};

// Splits at blanks; a double-quoted part is one token without its quotes, in which two
// double quotes stand for one.
bool tokenize(const char* text, Tokens& tokens)
{
    const char* p = text;
    while (*p) {
        while (*p == ' ' || *p == '\t') ++p;
        if (!*p) break;
        if (tokens.count == MAX_TOKENS) return false;
        char* word = tokens.word[tokens.count++];
        int length = 0;
        auto put = [&](char c) {
            if (length + 1 >= MAX_TOKEN) return false;
            word[length++] = c;
            return true;
        };
        if (*p == '"') {
            for (++p;; ++p) {
                if (!*p) return false;  // unterminated
                if (*p == '"') {
                    if (p[1] != '"') break;
                    ++p;
                }
                if (!put(*p)) return false;
            }
            ++p;
        } else {
            for (; *p && *p != ' ' && *p != '\t'; ++p)
                if (!put(*p)) return false;
        }
        word[length] = '\0';
    }
    return true;
}

bool is(const char* word, const char* text) { return strcasecmp(word, text) == 0; }

void give_reply(char* reply, int reply_len, const char* text)
{
    if (!reply || reply_len <= 0) return;
    std::snprintf(reply, size_t(reply_len), "%s", text);
}

void post_to_window(int code) { mci_post_notify(code); }

// open "PATH" [type sequencer] [alias NAME], the file being the native path given.
int open_device(const Tokens& t, const char* native_path)
{
    if (t.count < 2) return MCIERR_MISSING_PARAMETER;
    const char* alias = nullptr;
    for (int i = 2; i < t.count; i += 2) {
        if (i + 1 >= t.count) return MCIERR_MISSING_PARAMETER;
        if (is(t.word[i], "type")) {
            if (!is(t.word[i + 1], "sequencer")) return MCIERR_CANNOT_LOAD_DRIVER;
        } else if (is(t.word[i], "alias")) {
            if (alias) return MCIERR_DUPLICATE_FLAGS;
            alias = t.word[i + 1];
        } else {
            return MCIERR_BAD_CONSTANT;
        }
    }
    // A new song takes the place of the one open: its pending notification is aborted.
    if (open_alias[0]) {
        midi_close();
        open_alias[0] = '\0';
    }
    if (!midi_open(native_path)) return MCIERR_FILE_NOT_FOUND;
    // An alias too long for the buffer is kept cut short.
    const char* name = alias ? alias : t.word[1];
    std::size_t length = std::strlen(name);
    if (length >= sizeof open_alias) length = sizeof open_alias - 1;
    std::memcpy(open_alias, name, length);
    open_alias[length] = '\0';
    return 0;
}

int device_command(const Tokens& t, char* reply, int reply_len)
{
    const char* verb = t.word[0];
    if (t.count < 2) return MCIERR_MISSING_PARAMETER;
    if (!open_alias[0] || strcasecmp(t.word[1], open_alias) != 0)
        return MCIERR_INVALID_DEVICE_NAME;
    bool notify = false;
    if (is(verb, "play")) {
        for (int i = 2; i < t.count; ++i) {
            if (!is(t.word[i], "notify")) return MCIERR_BAD_CONSTANT;
            notify = true;
        }
        return midi_play(notify) ? 0 : MCIERR_CANNOT_LOAD_DRIVER;
    }
    if (is(verb, "seek")) {
        if (t.count != 4 || !is(t.word[2], "to") || !is(t.word[3], "start"))
            return MCIERR_BAD_CONSTANT;
        midi_seek_start();
        return 0;
    }
    if (t.count != 2 && !is(verb, "status")) return MCIERR_BAD_CONSTANT;
    if (is(verb, "pause")) return midi_pause() ? 0 : MCIERR_CANNOT_LOAD_DRIVER;
    if (is(verb, "resume")) return midi_resume() ? 0 : MCIERR_CANNOT_LOAD_DRIVER;
    if (is(verb, "stop")) return midi_stop() ? 0 : MCIERR_CANNOT_LOAD_DRIVER;
    if (is(verb, "close")) {
        midi_close();
        open_alias[0] = '\0';
        return 0;
    }
    if (is(verb, "status")) {
        if (t.count != 3 || !is(t.word[2], "mode")) return MCIERR_BAD_CONSTANT;
        switch (midi_mode()) {
        case MidiMode::playing: give_reply(reply, reply_len, "playing"); break;
        case MidiMode::paused: give_reply(reply, reply_len, "paused"); break;
        default: give_reply(reply, reply_len, "stopped"); break;
        }
        return 0;
    }
    return MCIERR_UNRECOGNIZED_COMMAND;
}

}  // namespace

int mci_send_string(const char* command, char* reply, int reply_len)
{
    give_reply(reply, reply_len, "");
    if (!command) return MCIERR_MISSING_PARAMETER;
    if (mci_command_observer) mci_command_observer(command);
    midi_set_notify_handler(post_to_window);
    Tokens tokens;
    if (!tokenize(command, tokens) || tokens.count == 0) return MCIERR_UNRECOGNIZED_COMMAND;
    if (is(tokens.word[0], "open")) return open_device(tokens, platform::match_native_path(tokens.word[1]).c_str());
    return device_command(tokens, reply, reply_len);
}

int mci_open(const platform::DataPath& song, const char* flags)
{
    // The command as it would be written, for the record and for its flags: the folder and
    // the name one after the other inside the quotes, each '"' doubled.
    static char command[2 * MAX_TOKEN + 256];
    std::size_t length = 0;
    auto put = [&](char c) {
        if (length + 1 < sizeof command) command[length++] = c;
    };
    for (const char* p = "open \""; *p; ++p) put(*p);
    for (const std::string* part : {&song.folder, &song.name})
        for (char c : *part) {
            put(c);
            if (c == '"') put(c);
        }
    put('"');
    put(' ');
    for (const char* p = flags ? flags : ""; *p; ++p) put(*p);
    command[length] = '\0';

    if (mci_command_observer) mci_command_observer(command);
    midi_set_notify_handler(post_to_window);
    Tokens tokens;
    if (!tokenize(command, tokens) || tokens.count == 0) return MCIERR_UNRECOGNIZED_COMMAND;
    return open_device(tokens, platform::resolve_path(song).c_str());
}
