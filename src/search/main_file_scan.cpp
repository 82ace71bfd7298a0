#include "search/main_file_scan.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "store/database.h"

namespace kep {
namespace {

constexpr long long kRecordsPerPiece = 4096;  // 1 MiB of main records

class Fd {
  public:
    explicit Fd(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~Fd() {
        if (fd_ >= 0) close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

bool ReadFully(int fd, char* to, std::size_t size, off_t at) {
    while (size > 0) {
        ssize_t got = pread(fd, to, size, at);
        if (got <= 0) return false;
        to += got;
        size -= static_cast<std::size_t>(got);
        at += got;
    }
    return true;
}

// glibc's memmem skips through a megabyte far faster than a search for the first byte.
std::size_t Find(std::string_view in, std::string_view word, std::size_t from) {
    if (from >= in.size() || word.empty()) return std::string_view::npos;
    const void* at = memmem(in.data() + from, in.size() - from, word.data(), word.size());
    return at ? static_cast<std::size_t>(static_cast<const char*>(at) - in.data())
              : std::string_view::npos;
}

}  // namespace

bool MainFileScan::Run(const std::string& mainPath, long long from, long long count,
                       std::string_view word, const Candidate& candidate) {
    Fd fd(mainPath);
    if (fd.get() < 0) return false;
    std::vector<char> piece(static_cast<std::size_t>(kRecordsPerPiece) * kMainRecordSize);
    for (long long first = std::max(from, 1LL); first <= count; first += kRecordsPerPiece) {
        const long long records = std::min(kRecordsPerPiece, count - first + 1);
        const std::size_t bytes = static_cast<std::size_t>(records) * kMainRecordSize;
        if (!ReadFully(fd.get(), piece.data(), bytes,
                       static_cast<off_t>(first) * static_cast<off_t>(kMainRecordSize))) {
            return false;
        }
        std::string_view all(piece.data(), bytes);
        std::size_t at = Find(all, word, 0);
        while (at != std::string_view::npos) {
            const std::size_t index = at / kMainRecordSize;
            const std::size_t start = index * kMainRecordSize;
            if (!candidate(first + static_cast<long long>(index),
                           all.substr(start, kSiteBlockSize))) {
                return true;
            }
            at = Find(all, word, start + kMainRecordSize);  // on to the next record
        }
    }
    return true;
}

}  // namespace kep
