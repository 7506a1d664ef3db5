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
        if (n == 0) errno = ENOSPC;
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

// Removes a new file that failed, leaving errno saying why it failed.
void remove_keeping_errno(const std::string& temporary)
{
    const int saved = errno;
    unlink(temporary.c_str());
    errno = saved;
}

// Makes a new file beside native_path under a unique name; the descriptor, or -1.
int make_beside(const std::string& native_path, std::string& temporary)
{
    std::vector<char> name(native_path.begin(), native_path.end());
    for (char c : std::string(".XXXXXX")) name.push_back(c);
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) return -1;
    temporary = name.data();
    if (fchmod(fd, new_file_mode()) != 0) {
        const int saved = errno;
        ::close(fd);
        unlink(temporary.c_str());
        errno = saved;
        return -1;
    }
    return fd;
}

}  // namespace

bool replace_file(const std::string& native_path, const void* data, std::size_t size, bool sync)
{
    std::string temporary;
    const int fd = make_beside(native_path, temporary);
    if (fd < 0) return false;
    bool ok = write_all(fd, data, size);
    if (ok && sync) ok = fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = std::rename(temporary.c_str(), native_path.c_str()) == 0;
    if (!ok) remove_keeping_errno(temporary);
    return ok;
}

bool replace_output_file(const std::string& native_path, const void* data, std::size_t size)
{
    std::string temporary;
    const int fd = make_beside(native_path, temporary);
    if (fd < 0) return false;
    bool ok = write_all(fd, data, size);
    ok = ::close(fd) == 0 && ok;
    if (ok) {
        // Only a file of the name is removed (a folder there makes the rename fail as it would).
        struct stat st {};
        if (lstat(native_path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) unlink(native_path.c_str());
        ok = std::rename(temporary.c_str(), native_path.c_str()) == 0;
    }
    if (!ok) remove_keeping_errno(temporary);
    return ok;
}

bool can_replace(const std::string& native_path, std::string& why)
{
    struct stat st {};
    if (lstat(native_path.c_str(), &st) != 0) return true;
    if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return true;
    why = S_ISDIR(st.st_mode) ? "a folder is in its place" : "it is not a regular file";
    return false;
}

GrowingFile::~GrowingFile() { close(); }

bool GrowingFile::create(const std::string& native_path)
{
    close();
    target_ = native_path;
    published_ = false;
    size_ = 0;
    fd_ = make_beside(native_path, temporary_);
    return fd_ >= 0;
}

bool GrowingFile::append(const void* data, std::size_t size)
{
    if (fd_ < 0) {
        errno = EBADF;
        return false;
    }
    if (write_all(fd_, data, size)) {
        size_ += static_cast<long long>(size);
        return true;
    }
    // Cut a part that was written back off, so that the file ends on a whole append.
    const int saved = errno;
    if (ftruncate(fd_, static_cast<off_t>(size_)) == 0) lseek(fd_, static_cast<off_t>(size_), SEEK_SET);
    errno = saved;
    return false;
}

bool GrowingFile::publish()
{
    if (fd_ < 0) {
        errno = EBADF;
        return false;
    }
    if (published_) return true;
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) return false;
    published_ = true;
    return true;
}

bool GrowingFile::close()
{
    if (fd_ < 0) return true;
    const bool ok = ::close(fd_) == 0;
    fd_ = -1;
    if (!published_) unlink(temporary_.c_str());
    return ok;
}

}  // namespace platform
