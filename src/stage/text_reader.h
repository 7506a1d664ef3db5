// Reading the game's text data files: whitespace-separated tokens and numbers for headers and
// kind tables, whole lines for stage maps.
//
// Lines may end in CR LF or LF; a CR directly before an LF is dropped, so both read alike.
// Every read works on a fixed buffer: a token or line longer than its destination is cut to
// fit, and the part of a token that did not fit is skipped. Reads that find nothing leave
// their destination unchanged, so a short file leaves the fields after its end as they were.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct TextReader {
    std::FILE* file = nullptr;  // a file source, or
    const unsigned char* mem = nullptr;  // a memory source of mem_len bytes
    size_t mem_len = 0;
    size_t mem_pos = 0;

    unsigned char buf[4096];
    size_t buf_len = 0;
    size_t buf_pos = 0;
    bool source_done = false;

    int pushed = -1;  // one character given back by a read that stopped on it
    bool hit_end = false;  // some read has met the end of the text
};

void text_reader_open_file(TextReader& in, std::FILE* file);
void text_reader_open_memory(TextReader& in, const void* data, size_t len);

// One token: skips whitespace, then takes the run of non-whitespace characters, storing at
// most `max_len` of them and a NUL. Returns false, storing nothing, when the text ends first.
bool read_token(TextReader& in, char* dst, size_t max_len);

// One decimal integer with an optional sign, after any whitespace. Returns false and leaves
// `*value` unchanged when none stands there; the character that stopped the read is read next.
// Values beyond the 32-bit range are held at its ends.
bool read_int(TextReader& in, int32_t* value);

// A number pair "x,y": no blank before the comma, blanks allowed after it. Both are stored
// only when the whole pair was read.
bool read_pair(TextReader& in, int32_t* first, int32_t* second);

// One line: characters up to and including the line end, at most `size` - 1 of them, and a
// NUL; what is left of a longer line is the next line. Returns false, storing an empty text,
// when the text has already ended.
bool read_line(TextReader& in, char* dst, size_t size);
