#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "store/page_buffer.h"

namespace kep {

// A file of fixed-size records addressed by number. Every operation reports failure
// as a value; nothing here throws or aborts.
class RecordFile {
  public:
    enum class Mode { ReadOnly, ReadWrite, Create };

    explicit RecordFile(std::size_t recordSize) : recordSize_(recordSize) {}
    ~RecordFile() { Close(); }
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    bool Open(const std::string& path, Mode mode);
    bool IsOpen() const { return fd_ >= 0; }
    bool Close();

    // Reads whole record n into out (recordSize bytes); false past the end or on error.
    bool Read(long long n, std::span<char> out) const;
    // True when the last Read failed at the disk, not for want of a record.
    bool ReadFailed() const { return readFailed_; }
    // Writes whole record n (recordSize bytes).
    bool Write(long long n, std::span<const char> record);
    // Writes records n, n + 1, ... from bytes (a whole number of records) in one call.
    bool WriteRun(long long n, std::span<const char> bytes);
    // Number of whole records in the file (a cut last record is not counted).
    long long SizeInRecords() const;
    // Cuts the file to its first `records` records: undoes appends that did not complete.
    bool Truncate(long long records);
    bool Sync();
    // Asks the system to start writing what is written so far to the disk, without waiting:
    // a long batch that syncs once at its end then waits for little. Best effort.
    void StartWriteback();

    // An advisory lock on the whole file (flock), so that two programs never write the same
    // database at once. Waits up to waitMs for another holder to let go.
    bool Lock(int waitMs);
    void Unlock();

    // While on, reads are served from a window of the file read ahead in one call, for
    // walks over many records. Off by default, so that a single read always sees the disk.
    static constexpr std::size_t kReadAheadBytes = 256 * 1024;
    void SetReadAhead(bool on, std::size_t windowBytes = kReadAheadBytes) const;
    // With read-ahead on: record n as it lies in the window, without a copy. The bytes stay
    // valid until the next read from this file; empty when record n cannot be read.
    std::span<const char> View(long long n) const;

    std::size_t recordSize() const { return recordSize_; }
    const std::string& path() const { return path_; }

  private:
    bool ReadFromDisk(long long n, std::span<char> out) const;
    bool FillWindow(long long n) const;

    std::size_t recordSize_;
    int fd_ = -1;
    std::string path_;
    mutable bool readAhead_ = false;
    mutable std::size_t windowBytes_ = 0;
    mutable bool readFailed_ = false;
    mutable PageBuffer window_;          // taken at the first read
    mutable long long windowFirst_ = 0;  // record number of the window's first byte
    mutable long long windowRecords_ = 0;
};

// True when the file cannot be written: its owner-write bit is off or it lies on a
// read-only file system. (Not access(): for root every file is writable.)
bool IsReadOnlyFile(const std::string& path);
bool FileExists(const std::string& path);

}  // namespace kep
