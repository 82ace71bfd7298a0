#include "textio/block_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace kep {

BlockFile::BlockFile(const std::string& path, std::size_t flushBytes, std::size_t reserveBytes)
    : flushBytes_(flushBytes),
      blockBytes_(flushBytes + reserveBytes),
      fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666)) {
    block_ = NewBlock();
    if (fd_ < 0) {
        Fail(errno);
        return;
    }
    writer_ = std::thread([this] { WriteBlocks(); });
}

BlockFile::~BlockFile() { Close(); }

std::string BlockFile::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void BlockFile::Append(std::string_view text) {
    while (!text.empty()) {
        const std::size_t room = blockBytes_ - used_;
        const std::size_t part = std::min(room, text.size());
        std::memcpy(Room(), text.data(), part);
        used_ += part;
        text.remove_prefix(part);
        if (used_ == blockBytes_) HandOver();
    }
    FlushIfFull();
}

bool BlockFile::FlushIfFull() {
    if (used_ >= flushBytes_) HandOver();
    return ok();
}

void BlockFile::Close() {
    if (fd_ < 0) return;
    HandOver();
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    changed_.notify_all();
    writer_.join();
    if (::close(fd_) != 0 && ok()) Fail(errno);
    fd_ = -1;
}

char* BlockFile::NewBlock() {
    owned_.push_back(std::make_unique_for_overwrite<char[]>(blockBytes_));
    return owned_.back().get();
}

// The filling block goes to the writer; the next one to fill is a block it has done with,
// or a new one while there are fewer than kMaxBlocks.
void BlockFile::HandOver() {
    if (fd_ < 0 || used_ == 0) {
        used_ = 0;
        return;
    }
    std::unique_lock lock(mutex_);
    full_.emplace_back(block_, std::exchange(used_, 0));
    changed_.notify_all();
    if (free_.empty() && owned_.size() < kMaxBlocks) {
        lock.unlock();
        block_ = NewBlock();
        return;
    }
    changed_.wait(lock, [this] { return !free_.empty(); });
    block_ = free_.back();
    free_.pop_back();
}

// Empties a file being replaced. Done here rather than at open, the system's freeing of the
// old contents goes on while the first blocks are formatted.
void BlockFile::Truncate() {
    struct stat status {};
    if (::fstat(fd_, &status) != 0) return Fail(errno);
    if (S_ISREG(status.st_mode) && status.st_size > 0 && ::ftruncate(fd_, 0) != 0) Fail(errno);
}

// The writing thread: empties the file, then writes full blocks in order until it closes.
void BlockFile::WriteBlocks() {
    Truncate();
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return !full_.empty() || closing_; });
        if (full_.empty()) return;
        auto [block, size] = full_.front();
        full_.pop_front();
        lock.unlock();
        if (ok()) WriteOut(block, size);
        lock.lock();
        free_.push_back(block);
        changed_.notify_all();
    }
}

bool BlockFile::WriteOut(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t put = ::write(fd_, data, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            Fail(put < 0 ? errno : EIO);
            return false;
        }
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

void BlockFile::Fail(int error) {
    std::lock_guard lock(mutex_);
    if (error_.empty()) error_ = std::strerror(error);
    failed_.store(true, std::memory_order_relaxed);
}

}  // namespace kep
