/*
 * Plain POSIX reads and writes that serve as the baselines for the store, with no buffering beyond
 * a caller's vector. Sizes come from seeking to the end, reads loop until read() returns zero or
 * an error, and WriteAll loops until every byte is written. RawPair opens a database's main and
 * sub file truncated and closes them when it is destroyed.
 */
#include "raw_io.h"

#include <fcntl.h>
#include <unistd.h>

#include "store/database.h"

namespace kep {

long long FileBytes(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // A file that cannot be opened counts as 0 bytes, so with no sub file DatabaseBytes equals the
    // main file's size.
    if (fd < 0) return 0;
    off_t size = ::lseek(fd, 0, SEEK_END);
    ::close(fd);
    return size;
}

long long DatabaseBytes(const std::string& mainPath) {
    return FileBytes(mainPath) + FileBytes(SubFilePath(mainPath));
}

long long ReadWholeFile(const std::string& path, std::size_t piece, std::vector<char>& buffer) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    // The cap keeps read() inside the buffer: with a 64 KiB buffer a 512-byte piece stays 512 and
    // a 1 MiB piece becomes 65536. An empty buffer gives a total of 0.
    if (piece > buffer.size()) piece = buffer.size();
    long long total = 0;
    // Each read() overwrites the buffer from its start and only the count is kept; an error ends
    // the loop just as the end of the file does.
    for (ssize_t got; (got = ::read(fd, buffer.data(), piece)) > 0;) total += got;
    ::close(fd);
    return total;
}

std::vector<char> WholeFile(const std::string& path) {
    std::vector<char> bytes(static_cast<std::size_t>(FileBytes(path)));
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::size_t done = 0;
    while (fd >= 0 && done < bytes.size()) {
        ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    if (fd >= 0) ::close(fd);
    // Trims the vector to the bytes actually read, so an unopenable file gives an empty vector and
    // a short read a shorter one.
    bytes.resize(done);
    return bytes;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t put = ::write(fd, data, size);
        // A zero or negative return ends the write with false; a partial write moves the pointer
        // forward and retries the rest.
        if (put <= 0) return false;
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

RawPair::RawPair(const std::string& mainPath) {
    // O_TRUNC empties existing files, so each pair starts from zero bytes.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
    main_ = ::open(mainPath.c_str(), kFlags, 0666);
    // If only one open succeeds, ok() is false, and the destructor still closes the descriptor
    // that did open.
    sub_ = ::open(SubFilePath(mainPath).c_str(), kFlags, 0666);
}

RawPair::~RawPair() {
    if (main_ >= 0) ::close(main_);
    if (sub_ >= 0) ::close(sub_);
}

}  // namespace kep
