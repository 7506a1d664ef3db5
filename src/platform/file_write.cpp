#include "platform/file_write.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace platform {
namespace {

bool write_all(int fd, const void* data, std::size_t size)
{
    const auto* p = static_cast<const unsigned char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The permissions a new file gets from open(..., 0666): mkstemp makes it private instead.
mode_t new_file_mode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool replace_file(const std::string& native_path, const void* data, std::size_t size, bool sync)
{
    std::vector<char> temporary(native_path.begin(), native_path.end());
    for (char c : std::string(".XXXXXX")) temporary.push_back(c);
    temporary.push_back('\0');
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return false;
    bool ok = fchmod(fd, new_file_mode()) == 0 && write_all(fd, data, size);
    if (ok && sync) ok = fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (ok) ok = std::rename(temporary.data(), native_path.c_str()) == 0;
    if (!ok) unlink(temporary.data());
    return ok;
}

}  // namespace platform
