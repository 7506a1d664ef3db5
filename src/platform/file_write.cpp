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

// The permissions a new file gets from open(..., 0666): mkstemp makes it private instead. The
// mask is read once (reading it means setting it), as nothing in the programs changes it.
mode_t new_file_mode()
{
    static const mode_t mode = [] {
        const mode_t mask = umask(0);
        umask(mask);
        return 0666 & ~mask;
    }();
    return mode;
}

// Writes the bytes into a new file beside the target; its name is left in `temporary`.
bool write_beside(const std::string& native_path, const void* data, std::size_t size, bool sync, std::vector<char>& temporary)
{
    temporary.assign(native_path.begin(), native_path.end());
    for (char c : std::string(".XXXXXX")) temporary.push_back(c);
    temporary.push_back('\0');
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return false;
    bool ok = fchmod(fd, new_file_mode()) == 0 && write_all(fd, data, size);
    if (ok && sync) ok = fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (!ok) unlink(temporary.data());
    return ok;
}

}  // namespace

bool replace_file(const std::string& native_path, const void* data, std::size_t size, bool sync)
{
    std::vector<char> temporary;
    if (!write_beside(native_path, data, size, sync, temporary)) return false;
    const bool ok = std::rename(temporary.data(), native_path.c_str()) == 0;
    if (!ok) unlink(temporary.data());
    return ok;
}

bool replace_output_file(const std::string& native_path, const void* data, std::size_t size)
{
    std::vector<char> temporary;
    if (!write_beside(native_path, data, size, false, temporary)) return false;
    struct stat st {};
    // Only a file of the name is removed (a folder there makes the rename fail as it would).
    if (lstat(native_path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) unlink(native_path.c_str());
    const bool ok = std::rename(temporary.data(), native_path.c_str()) == 0;
    if (!ok) unlink(temporary.data());
    return ok;
}

}  // namespace platform
