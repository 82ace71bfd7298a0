#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kep {

// A text file written in blocks: text collects in a block in memory, and a full block goes
// to a thread of its own that hands it to the system while the next one fills. Blocks are
// written in order; after a failed write the rest are dropped and the file is closed with
// what was written before. The same thread first empties a file being replaced; up to
// kMaxBlocks blocks collect meanwhile.
class BlockFile {
  public:
    // Creates or replaces path. A block is handed over once it holds flushBytes; each has
    // room for reserveBytes more, so that a piece of text up to that size can be put
    // straight into it (Room, Commit).
    BlockFile(const std::string& path, std::size_t flushBytes, std::size_t reserveBytes);
    ~BlockFile();
    BlockFile(const BlockFile&) = delete;
    BlockFile& operator=(const BlockFile&) = delete;

    // False once creating or writing the file has failed.
    bool ok() const { return !failed_.load(std::memory_order_relaxed); }
    // The system's text for the failure; complete after Close.
    std::string error() const;

    // Where the next text goes: reserveBytes are free there after Append or FlushIfFull.
    // The end of what was put there goes to Commit.
    char* Room() { return block_ + used_; }
    void Commit(const char* end) { used_ = static_cast<std::size_t>(end - block_); }
    // Text of any length.
    void Append(std::string_view text);
    // Hands the block over once it holds flushBytes.
    bool FlushIfFull();
    // Writes what is left and closes the file; ok() then tells how it all went.
    void Close();

  private:
    static constexpr std::size_t kMaxBlocks = 64;

    char* NewBlock();
    void HandOver();
    void Truncate();
    void WriteBlocks();
    bool WriteOut(const char* data, std::size_t size);
    void Fail(int error);

    const std::size_t flushBytes_;
    const std::size_t blockBytes_;
    int fd_;
    std::vector<std::unique_ptr<char[]>> owned_;
    char* block_ = nullptr;  // the one filling
    std::size_t used_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::pair<char*, std::size_t>> full_;  // blocks to write and their sizes
    std::vector<char*> free_;
    bool closing_ = false;
    std::atomic<bool> failed_ = false;
    std::string error_;
    std::thread writer_;
};

}  // namespace kep
