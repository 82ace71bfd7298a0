/*
 * Replaces a file by writing the new bytes to a ".saving" file beside it, syncing and closing that
 * file, and renaming it over the target only after all of that succeeds. The target is therefore
 * either wholly old or wholly new. Each write chunk, the sync and the close first ask IoPermitted,
 * so a test hook can fail any one of them.
 */
#include "store/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "store/io_faults.h"

namespace kep {
namespace {

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (!IoPermitted(IoOp::Write)) return false;
        ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

}  // namespace

std::string ReplaceFile(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".saving";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return std::strerror(errno);
    bool ok = WriteAll(fd, bytes) && IoPermitted(IoOp::Sync) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    const bool closePermitted = IoPermitted(IoOp::Close);
    // The descriptor is closed even when the hook refuses the close, so none leaks. An earlier
    // failure keeps its own errno, and a close refused by the hook reports EIO.
    if (::close(fd) != 0 || !closePermitted) {
        if (ok) error = closePermitted ? errno : EIO;
        ok = false;
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
        ok = false;
    }
    if (ok) return "";
    std::remove(temporary.c_str());
    return std::strerror(error != 0 ? error : EIO);
}

}  // namespace kep
