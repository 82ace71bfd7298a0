/*
 * Implements fixed-size record files on a POSIX descriptor, placing record n at byte n times the
 * record size through pread and pwrite, so the descriptor's offset never matters. An optional
 * read-ahead window serves Read and View; it is filled lazily and dropped by every write,
 * truncate, close and change of read-ahead. Reads, writes, truncation, sync and close first ask
 * IoPermitted and turn a refusal into a failed result.
 */
#include "store/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "store/io_faults.h"

namespace kep {

// Any file already open is closed first, so a failed Open leaves the object closed; path_ changes
// only on success.
bool RecordFile::Open(const std::string& path, Mode mode) {
    Close();
    int flags = O_CLOEXEC;
    switch (mode) {
        case Mode::ReadOnly:
            flags |= O_RDONLY;
            break;
        case Mode::ReadWrite:
            flags |= O_RDWR;
            break;
        case Mode::Create:
            flags |= O_RDWR | O_CREAT | O_TRUNC;
            break;
    }
    do {
        fd_ = ::open(path.c_str(), flags, 0666);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) return false;
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        Close();
        return false;
    }
    path_ = path;
    return true;
}

bool RecordFile::Close() {
    windowRecords_ = 0;
    if (fd_ < 0) return true;
    // The descriptor is closed and forgotten even when IoPermitted refuses; the refusal only makes
    // the result false.
    const bool permitted = IoPermitted(IoOp::Close);
    int rc = ::close(fd_);
    fd_ = -1;
    return permitted && rc == 0;
}

bool RecordFile::Read(long long n, std::span<char> out) const {
    readFailed_ = false;
    if (fd_ < 0 || n < 0 || out.size() < recordSize_) return false;
    if (!readAhead_) return ReadFromDisk(n, out);
    std::span<const char> record = View(n);
    if (record.empty()) return false;
    std::memcpy(out.data(), record.data(), recordSize_);
    return true;
}

std::span<const char> RecordFile::View(long long n) const {
    if (fd_ < 0 || n < 0 || !readAhead_) return {};
    // A miss refills the window starting at n itself: with 256-byte records and 256 KiB,
    // View(5000) loads records 5000 to 6023.
    if ((n < windowFirst_ || n >= windowFirst_ + windowRecords_) && !FillWindow(n)) return {};
    return {window_.data() + (n - windowFirst_) * recordSize_, recordSize_};
}

void RecordFile::SetReadAhead(bool on, std::size_t windowBytes) const {
    readAhead_ = on;
    windowRecords_ = 0;
    window_ = PageBuffer();
    // Rounded down to whole records, at least one: 1000 bytes with 256-byte records give a window
    // of 768 bytes.
    windowBytes_ = on ? std::max(windowBytes / recordSize_, std::size_t{1}) * recordSize_ : 0;
}

bool RecordFile::FillWindow(long long n) const {
    windowRecords_ = 0;
    if (window_.empty()) window_ = PageBuffer(windowBytes_);
    off_t at = static_cast<off_t>(n) * static_cast<off_t>(recordSize_);
    std::size_t got = 0;
    if (!IoPermitted(IoOp::Read)) {
        readFailed_ = true;
        return false;
    }
    while (got < window_.size()) {
        ssize_t r = ::pread(fd_, window_.data() + got, window_.size() - got, at + got);
        if (r < 0 && errno == EINTR) continue;
        // Only a system error marks the read failed; reaching end of file leaves readFailed_
        // false, so a caller can tell a missing record from a failing disk. A cut last record is
        // not counted in windowRecords_.
        readFailed_ = r < 0;
        if (r <= 0) break;
        got += static_cast<std::size_t>(r);
    }
    windowFirst_ = n;
    windowRecords_ = static_cast<long long>(got / recordSize_);
    return windowRecords_ > 0;
}

bool RecordFile::ReadFromDisk(long long n, std::span<char> out) const {
    off_t at = static_cast<off_t>(n) * static_cast<off_t>(recordSize_);
    std::size_t done = 0;
    if (!IoPermitted(IoOp::Read)) {
        readFailed_ = true;
        return false;
    }
    while (done < recordSize_) {
        ssize_t got = ::pread(fd_, out.data() + done, recordSize_ - done, at + done);
        if (got < 0 && errno == EINTR) continue;
        // Zero bytes means end of file: a record past the end gives false with readFailed_ still
        // false.
        if (got <= 0) {
            readFailed_ = got < 0;
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

bool RecordFile::Write(long long n, std::span<const char> record) {
    if (record.size() != recordSize_) return false;
    return WriteRun(n, record);
}

bool RecordFile::WriteRun(long long n, std::span<const char> record) {
    if (fd_ < 0 || n < 0 || record.empty() || record.size() % recordSize_ != 0) return false;
    // Drops the read-ahead window so that later reads see the bytes written here.
    windowRecords_ = 0;
    off_t at = static_cast<off_t>(n) * static_cast<off_t>(recordSize_);
    std::size_t done = 0;
    std::size_t end = record.size();
    const bool permitted = IoPermitted(IoOp::Write);
    // A refused write still puts the first half of the bytes on disk and then fails. Three
    // 256-byte records write 384 bytes, leaving a cut record that SizeInRecords ignores and
    // Truncate can remove.
    if (!permitted) end = record.size() / 2;  // a failing disk may take part of the records
    while (done < end) {
        ssize_t put = ::pwrite(fd_, record.data() + done, end - done, at + done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<std::size_t>(put);
    }
    return permitted;
}

long long RecordFile::SizeInRecords() const {
    // The end of the file is its size. Reads and writes give their offsets (pread, pwrite), so
    // moving the descriptor's offset here disturbs nothing, and it is cheaper than fstat:
    // every append asks twice.
    if (fd_ < 0) return 0;
    const off_t end = ::lseek(fd_, 0, SEEK_END);
    if (end < 0) return 0;
    return static_cast<long long>(end) / static_cast<long long>(recordSize_);
}

bool RecordFile::Truncate(long long records) {
    if (fd_ < 0 || records < 0 || !IoPermitted(IoOp::Write)) return false;
    windowRecords_ = 0;
    return ::ftruncate(fd_, static_cast<off_t>(records) * static_cast<off_t>(recordSize_)) == 0;
}

bool RecordFile::Sync() {
    return fd_ >= 0 && IoPermitted(IoOp::Sync) && ::fsync(fd_) == 0;
}

void RecordFile::StartWriteback() {
#ifdef __linux__
    if (fd_ >= 0) ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

bool RecordFile::Lock(int waitMs) {
    if (fd_ < 0) return false;
    // Polls without blocking every 20 ms, and EINTR counts like a busy lock. With waitMs 50 it
    // tries at 0, 20, 40 and 60 ms; with waitMs 0 it tries once.
    for (int waited = 0;; waited += 20) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        if (waited >= waitMs) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void RecordFile::Unlock() {
    if (fd_ >= 0) ::flock(fd_, LOCK_UN);
}

bool IsReadOnlyFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    // A path that cannot be stat'ed counts as writable; a cleared owner-write bit counts as
    // read-only whoever runs the program.
    if ((st.st_mode & S_IWUSR) == 0) return true;
    struct statvfs fs {};
    return ::statvfs(path.c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY) != 0;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace kep
