#pragma once
// "./report.txt": the video-memory report written at every start.

#include <cstdio>

// Open from start-up to shutdown; null when the file could not be created as a regular file
// (a symbolic link, a FIFO or a folder stands at its name) or after a write to it failed, and
// then no report line is written.
extern std::FILE* report_file;

void report_open();
void report_close();

// Writes one printf-style report line. The format is code page 932 text; every "\n" goes out
// as carriage return plus line feed, the way the report has always been laid out.
void report_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
