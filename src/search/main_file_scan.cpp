#include "search/main_file_scan.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "store/database.h"
#include "store/page_buffer.h"

namespace kep {
namespace {

// 256 KiB of main records: the piece stays in the cache between the read and the scan.
constexpr long long kRecordsPerPiece = 1024;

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

// Which byte of the word to look for with memchr: the one rarest in a sample of the file.
// A Japanese word's lead bytes are shared by whole ranges of characters and stand
// everywhere; its rarest byte lets memchr skip most of the file, and only where it stands is
// the whole word compared.
std::size_t RarestByte(std::string_view sample, std::string_view word) {
    std::array<std::size_t, 256> count{};
    for (char c : sample) ++count[static_cast<unsigned char>(c)];
    std::size_t best = 0;
    for (std::size_t k = 1; k < word.size(); ++k) {
        if (count[static_cast<unsigned char>(word[k])] <=
            count[static_cast<unsigned char>(word[best])]) {
            best = k;
        }
    }
    return best;
}

// Tells the candidate each record of the piece that holds the word somewhere, in order.
bool ScanPiece(std::string_view piece, long long first, std::string_view word, std::size_t key,
               const MainFileScan::Candidate& candidate) {
    const char* begin = piece.data();
    const char* end = begin + piece.size();
    const char* at = begin + key;
    while (at < end && (at = static_cast<const char*>(
                            std::memchr(at, word[key], static_cast<std::size_t>(end - at))))) {
        const char* start = at - key;
        if (static_cast<std::size_t>(end - start) < word.size() ||
            std::memcmp(start, word.data(), word.size()) != 0) {
            ++at;
            continue;
        }
        const std::size_t index = static_cast<std::size_t>(start - begin) / kMainRecordSize;
        if (!candidate(first + static_cast<long long>(index),
                       piece.substr(index * kMainRecordSize, kMainRecordSize))) {
            return false;
        }
        at = begin + (index + 1) * kMainRecordSize + key;  // on to the next record
    }
    return true;
}

}  // namespace

bool MainFileScan::Run(const std::string& mainPath, long long from, long long count,
                       std::string_view word, const Candidate& candidate) {
    if (word.empty()) return true;
    Fd fd(mainPath);
    if (fd.get() < 0) return false;
    PageBuffer piece(static_cast<std::size_t>(kRecordsPerPiece) * kMainRecordSize);
    if (piece.empty()) return false;
    std::size_t key = std::string_view::npos;
    for (long long first = std::max(from, 1LL); first <= count; first += kRecordsPerPiece) {
        const long long records = std::min(kRecordsPerPiece, count - first + 1);
        const std::size_t bytes = static_cast<std::size_t>(records) * kMainRecordSize;
        if (!ReadFully(fd.get(), piece.data(), bytes,
                       static_cast<off_t>(first) * static_cast<off_t>(kMainRecordSize))) {
            return false;
        }
        std::string_view all(piece.data(), bytes);
        if (key == std::string_view::npos) key = RarestByte(all.substr(0, 64 * 1024), word);
        if (!ScanPiece(all, first, word, key, candidate)) return true;
    }
    return true;
}

}  // namespace kep
