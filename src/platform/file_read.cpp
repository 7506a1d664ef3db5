#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

SmallFileRead read_small_file(const std::string& native_path, std::size_t limit, std::string& text, std::string& why)
{
    text.clear();
    const int fd = open(native_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return SmallFileRead::missing;
        why = std::strerror(errno);
        return SmallFileRead::refused;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
        close(fd);
        return SmallFileRead::refused;
    }
    if (static_cast<unsigned long long>(info.st_size) > limit) {
        why = "it is larger than " + std::to_string(limit) + " bytes";
        close(fd);
        return SmallFileRead::refused;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            close(fd);
            text.clear();
            return SmallFileRead::refused;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > limit) {
            why = "it is larger than " + std::to_string(limit) + " bytes";
            close(fd);
            text.clear();
            return SmallFileRead::refused;
        }
    }
    close(fd);
    return SmallFileRead::read;
}

}  // namespace platform
