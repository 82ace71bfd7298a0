#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kep {

// Plain POSIX file access, the baseline the store is measured against.

long long FileBytes(const std::string& path);
// Main and sub file together.
long long DatabaseBytes(const std::string& mainPath);

// Reads a whole file front to back with read() in pieces of `piece` bytes (at most the
// buffer's size); returns the bytes read, or -1 when the file cannot be opened.
long long ReadWholeFile(const std::string& path, std::size_t piece, std::vector<char>& buffer);
// The whole file in memory (empty when it cannot be read).
std::vector<char> WholeFile(const std::string& path);

bool WriteAll(int fd, const char* data, std::size_t size);

// Both files of a database pair, created empty for writing with write().
class RawPair {
  public:
    explicit RawPair(const std::string& mainPath);
    ~RawPair();
    RawPair(const RawPair&) = delete;
    RawPair& operator=(const RawPair&) = delete;
    bool ok() const { return main_ >= 0 && sub_ >= 0; }
    int main() const { return main_; }
    int sub() const { return sub_; }

  private:
    int main_ = -1;
    int sub_ = -1;
};

}  // namespace kep
