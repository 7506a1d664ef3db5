// The video-memory report file.
#include "shell/report.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <string>

#include "platform/paths.h"

std::FILE* report_file = nullptr;

void report_open()
{
    const std::string path = platform::output_path("./report.txt");
    report_file = std::fopen(path.c_str(), "wb");
    if (report_file == nullptr && !platform::user_folder_in_use().empty())
        std::fprintf(stderr, "pipola: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
}

void report_close()
{
    if (report_file == nullptr) return;
    const bool failed = std::ferror(report_file) != 0;
    const int closed = std::fclose(report_file);
    if (failed || closed != 0)
        std::fprintf(stderr, "pipola: could not write all of %s: %s\n", platform::output_path("./report.txt").c_str(),
                     std::strerror(errno != 0 ? errno : EIO));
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
