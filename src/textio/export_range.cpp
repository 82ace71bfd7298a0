#include "textio/export_range.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "store/releve_scan.h"

namespace kep {
namespace {

// Text collects in memory and goes to the file in blocks of this size or a little more.
constexpr std::size_t kFlushBytes = 1 << 18;

// The file being written and the block collecting for it. A relevé is formatted straight
// into the block, which always has room for the largest relevé beyond kFlushBytes.
class OutputFile {
  public:
    explicit OutputFile(const std::string& path)
        : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)),
          block_(new char[kBlockBytes]) {
        if (fd_ < 0) error_ = std::strerror(errno);
    }
    ~OutputFile() { Close(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Where the next relevé is formatted (kLargestReleve bytes are free there); the end of
    // what was written goes to Commit.
    char* Room() { return block_.get() + used_; }
    void Commit(const char* end) { used_ = static_cast<std::size_t>(end - block_.get()); }
    void Append(std::string_view text) {
        if (used_ + text.size() > kBlockBytes) Flush();
        if (text.size() > kBlockBytes) return WriteOut(text.data(), text.size());
        std::memcpy(Room(), text.data(), text.size());
        used_ += text.size();
    }
    // Writes the block once it holds kFlushBytes.
    bool FlushIfFull() {
        if (used_ >= kFlushBytes) Flush();
        return ok();
    }
    void Flush() {
        WriteOut(block_.get(), used_);
        used_ = 0;
    }
    void Close() {
        if (fd_ < 0) return;
        Flush();
        if (::close(fd_) != 0 && ok()) error_ = std::strerror(errno);
        fd_ = -1;
    }

    // The largest relevé section: 360 plants with a code in every layer.
    static constexpr std::size_t kLargestReleve = 512 + kMaxPlants * kLayerPositions * 40 + 64;

  private:
    static constexpr std::size_t kBlockBytes = kFlushBytes + kLargestReleve;

    void WriteOut(const char* data, std::size_t size) {
        while (ok() && size > 0) {
            ssize_t put = ::write(fd_, data, size);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) {
                error_ = std::strerror(put < 0 ? errno : EIO);
                return;
            }
            data += put;
            size -= static_cast<std::size_t>(put);
        }
    }

    int fd_;
    std::unique_ptr<char[]> block_;
    std::size_t used_ = 0;
    std::string error_;
};

// Reads relevé n for a range: from the read-ahead windows of the scan where its files could
// be opened again, with ReadReleve otherwise. Either judges deleted and damaged relevés alike.
class RangeReader {
  public:
    explicit RangeReader(const Database& db) : db_(db), scan_(db) {
        if (!scan_.IsOpen()) walk_ = std::make_unique<SequentialReads>(db);
    }
    // The plant count, or -1 for a relevé to leave out; then Site() and Plants().
    int Read(long long n) {
        if (scan_.IsOpen()) return scan_.Read(n);
        return db_.ReadReleve(n, *r_);
    }
    std::string_view Site() const {
        return scan_.IsOpen() ? scan_.Site()
                              : std::string_view(r_->site.bytes.data(), kSiteBlockSize);
    }
    const char* Plants() const {
        return scan_.IsOpen() ? scan_.Plants().data()
                              : reinterpret_cast<const char*>(&r_->plants[1]);
    }
    // The relevé as ReadReleve would have filled it.
    const Releve& AsReleve() {
        if (scan_.IsOpen()) scan_.CopyTo(*r_);
        return *r_;
    }

  private:
    const Database& db_;
    ReleveScan scan_;
    std::unique_ptr<SequentialReads> walk_;
    std::unique_ptr<Releve> r_ = std::make_unique<Releve>();
};

// One relevé of a range into the file; its name findings into result.
using AppendReleve = void (*)(RangeReader&, int count, long long n, OutputFile&, ExportResult&);

void AppendTagged(RangeReader& in, int count, long long n, OutputFile& file, ExportResult& result) {
    const char* plants = in.Plants();
    bool nameToCheck = false;
    file.Commit(WriteTaggedReleve(in.Site(), plants, count, file.Room(), nameToCheck));
    if (nameToCheck) TaggedNameFindings(plants, count, n, result.findings);
}

void AppendText(RangeReader& in, int, long long n, OutputFile& file, ExportResult& result) {
    thread_local std::string text;
    text.clear();
    const Releve& r = in.AsReleve();
    AppendTextReleve(r, text);
    file.Append(text);
    for (SJIS& line : TextNameFindings(r, n)) result.findings.push_back(std::move(line));
}

ExportResult WriteRange(const Database& db, long long first, long long last,
                        const std::string& path, const RangeProgress& progress,
                        const std::string& headerText, AppendReleve appendReleve) {
    ExportResult result;
    OutputFile file(path);
    file.Append(headerText);
    RangeReader in(db);
    for (long long n = std::max(first, 1LL); n <= last && file.ok(); ++n) {
        result.lastRecord = n;
        const int count = in.Read(n);
        if (count > 0) {
            appendReleve(in, count, n, file, result);
            ++result.written;
        }
        file.FlushIfFull();
        if (progress && !progress(n)) {
            result.cancelled = n < last;
            break;
        }
    }
    file.Close();
    result.ok = file.ok();
    result.error = file.error();
    return result;
}

}  // namespace

ExportResult WriteTaggedFile(const Database& db, long long first, long long last,
                             const ExportHeader& header, const std::string& path,
                             const RangeProgress& progress) {
    std::string text;
    AppendTaggedHeader(header, text);
    return WriteRange(db, first, last, path, progress, text, AppendTagged);
}

ExportResult WriteTextFile(const Database& db, long long first, long long last,
                           const ExportHeader& header, const std::string& path,
                           const RangeProgress& progress) {
    std::string text;
    AppendTextHeader(header, text);
    return WriteRange(db, first, last, path, progress, text, AppendText);
}

}  // namespace kep
