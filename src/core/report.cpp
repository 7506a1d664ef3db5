// The video-memory report file.
#include "core/report.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstring>
#include <string>

#include "platform/paths.h"

std::FILE* report_file = nullptr;

namespace {

// Stops the report after a write that failed (a full disk): what was written stays, nothing
// more is tried.
void stop_report()
{
    const int error = errno != 0 ? errno : EIO;
    if (!platform::user_folder_in_use().empty())
        std::fprintf(stderr, "pipola: could not write all of %s: %s\n", platform::output_path("./report.txt").c_str(),
                     std::strerror(error));
    std::fclose(report_file);
    report_file = nullptr;
}

}  // namespace

void report_open()
{
    // The report goes only into a regular file of that name in the game's (or the user's)
    // folder: a symbolic link planted there is not followed (the open fails and the game runs
    // without a report), and the open does not wait for a FIFO, which is refused like a device.
    const std::string path = platform::output_path("./report.txt");
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        // An installed game writes into the user's folder, where a failure is worth a word.
        if (!platform::user_folder_in_use().empty())
            std::fprintf(stderr, "pipola: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
        return;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    report_file = fdopen(fd, "wb");
    if (report_file == nullptr) close(fd);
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
        if ((line[i] == '\n' && std::fputc('\r', report_file) == EOF) || std::fputc(line[i], report_file) == EOF) {
            stop_report();
            return;
        }
    }
    // Each line reaches the file at once, so that a failed write shows here and not later.
    if (std::fflush(report_file) != 0) stop_report();
}
