#include "textio/export_range.h"

#include <memory>

#include "store/releve_scan.h"
#include "textio/block_file.h"

namespace kep {
namespace {

// Text goes to the file in blocks of this size or a little more.
constexpr std::size_t kFlushBytes = 1 << 18;

// The largest relevé section: 360 plants with a code in every layer. A relevé is formatted
// straight into the file's block, which always has room for it.
constexpr std::size_t kLargestReleve = 512 + kMaxPlants * kLayerPositions * 40 + 64;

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
using AppendReleve = void (*)(RangeReader&, int count, long long n, BlockFile&, ExportResult&);

void AppendTagged(RangeReader& in, int count, long long n, BlockFile& file, ExportResult& result) {
    const char* plants = in.Plants();
    bool nameToCheck = false;
    file.Commit(WriteTaggedReleve(in.Site(), plants, count, file.Room(), nameToCheck));
    if (nameToCheck) TaggedNameFindings(plants, count, n, result.findings);
}

void AppendText(RangeReader& in, int, long long n, BlockFile& file, ExportResult& result) {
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
    BlockFile file(path, kFlushBytes, kLargestReleve);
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
