// The video-memory report file.
#include "shell/report.h"

#include <cstdarg>

std::FILE* report_file = nullptr;

void report_open()
{
    report_file = std::fopen("./report.txt", "wb");
}

void report_close()
{
    if (report_file != nullptr) std::fclose(report_file);
    report_file = nullptr;
}

void report_printf(const char* format, ...)
{
    if (report_file == nullptr) return;
    char line[512];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (length < 0) return;
    const int shown = length < static_cast<int>(sizeof line) ? length : static_cast<int>(sizeof line) - 1;
    // The report is a text file of the game's home system: lines end in CR LF.
    for (int i = 0; i < shown; ++i) {
        if (line[i] == '\n') std::fputc('\r', report_file);
        std::fputc(line[i], report_file);
    }
}
