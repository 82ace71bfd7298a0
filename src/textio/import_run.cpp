#include "textio/import_run.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <thread>

#include "textio/import_messages.h"
#include "textio/reader_common.h"
#include "textio/reading_thread.h"

namespace kep {
namespace {

// How far a reader may get ahead of the writer. After the check, the writer keeps up, and a
// short ring only smooths the two out. While the check still runs nothing may be written,
// and the reader gets through most of a large file in that time: its ring holds up to
// kMaxAheadBytes of records (a 100,000-relevé file is about 100 MB of them), with a slot for
// every 256 bytes of the file.
constexpr RingSize kBesideWriter{4096, 32 << 20};
constexpr std::size_t kMaxAheadBytes = 128 << 20;
constexpr std::size_t kMaxAheadSlots = 1 << 17;

RingSize BesideCheck(std::uint64_t fileBytes) {
    const std::uint64_t slots = std::clamp<std::uint64_t>(fileBytes / 256, 4096, kMaxAheadSlots);
    return {static_cast<std::size_t>(slots), kMaxAheadBytes};
}

// The writer looks for ready slots every tenth of a millisecond and takes at least this
// many at a time (fewer at the end of the file or after a short wait).
constexpr std::size_t kGatherBatch = 64;
// Relevés appended in one call; their records are laid out in the writer's own Releves.
constexpr std::size_t kMaxBatch = 64;

class Writer {
  public:
    Writer(Database& db, const RangeProgress& progress, ImportRun& run)
        : db_(db), progress_(progress), run_(run) {
        for (auto& r : releves_) r = std::make_unique<Releve>();
    }

    // Takes the ready slots in order; false once the import has ended.
    bool Take(ReadAheadRing& ring, std::size_t ready) {
        std::size_t k = 0;
        while (k < ready) {
            std::size_t end = k;
            while (end < ready && end - k < kMaxBatch &&
                   ring.Ready(end).status == ReadStatus::Releve) {
                ++end;
            }
            if (end > k && !Store(ring, k, end)) return false;
            if (end == ready) break;
            if (ring.Ready(end).status == ReadStatus::Releve) {
                k = end;  // a full batch; the next one starts here
                continue;
            }
            if (!Other(ring.Ready(end))) return false;
            k = end + 1;
        }
        return true;
    }

  private:
    // Appends the relevés of slots [from, to) together and reports each.
    bool Store(ReadAheadRing& ring, std::size_t from, std::size_t to) {
        batch_.clear();
        for (std::size_t k = from; k < to; ++k) {
            Releve& r = *releves_[batch_.size()];
            ring.Ready(k).Restore(r);
            batch_.push_back(&r);
        }
        const Database::AppendResult result = db_.AppendReleves(batch_);
        const long long first = db_.LastWritten() - static_cast<long long>(result.written) + 1;
        bool goOn = true;
        for (std::size_t j = 0; j < result.written; ++j) {
            const ReadSlot& read = ring.Ready(from + j);
            run_.lines.insert(run_.lines.end(), read.notes.begin(), read.notes.end());
            ++run_.imported;
            run_.lastRecord = first + static_cast<long long>(j);
            // The rest of the batch is written already: it is reported, then the run ends.
            if (progress_ && !progress_(run_.lastRecord)) goOn = false;
        }
        if (!goOn) return Cancelled();
        if (result.error == StoreError::None) return true;
        const ReadSlot& failed = ring.Ready(from + result.written);
        run_.lines.insert(run_.lines.end(), failed.notes.begin(), failed.notes.end());
        run_.lines.push_back(ToSjis(std::string("　") + StoreErrorMessage(result.error)) +
                             SJIS::Ascii(" ") + QuotedLine(failed.identifier));
        run_.stopped = true;
        return false;
    }

    // A slot that holds no relevé to store: a skipped section, the end, or a stop.
    bool Other(const ReadSlot& read) {
        run_.lines.insert(run_.lines.end(), read.notes.begin(), read.notes.end());
        if (read.status == ReadStatus::Skipped) return true;
        run_.stopped = read.status == ReadStatus::Stopped;
        return false;
    }

    bool Cancelled() {
        run_.cancelled = true;
        run_.lines.push_back(ToSjis(std::string(msg::kCancelled) + " " +
                                    std::to_string(run_.imported) + " 件 (最後はレコード " +
                                    std::to_string(run_.lastRecord) + ")"));
        return false;
    }

    Database& db_;
    const RangeProgress& progress_;
    ImportRun& run_;
    std::array<std::unique_ptr<Releve>, kMaxBatch> releves_;
    std::vector<Releve*> batch_;
};

// Appends what the reading thread publishes, in batches, until the import ends.
ImportRun WriteAll(ReadAheadRing& ring, Database& db, const RangeProgress& progress) {
    ImportRun run;
    Writer writer(db, progress, run);
    for (bool more = true; more;) {
        const std::size_t ready = ring.WaitReady(kGatherBatch);
        more = writer.Take(ring, ready);
        ring.Release(ready);
    }
    return run;
}

bool SameStart(const ReaderStart& a, const ReaderStart& b) {
    return a.layerText == b.layerText && a.domText == b.domText && a.today == b.today;
}

// The check while a reader runs beside it. With two or three cores, in one pass on one
// core, so that the reader has another to itself: in two halves the check would take both
// and slow the reading that the writer waits for once the check is done.
ImportCheck CheckBesideReader(ImportFormat& format, LineReader& in, int layerCount) {
    if (std::thread::hardware_concurrency() >= 4) return format.Check(in, layerCount);
    // The format's own setting is put back however the check ends.
    struct OnePass {
        ImportFormat& format;
        const CheckSplit given = format.checkSplit();
        explicit OnePass(ImportFormat& f) : format(f) {
            CheckSplit onePass = given;
            onePass.minFileBytes = std::numeric_limits<std::uint64_t>::max();
            format.SetCheckSplit(onePass);
        }
        ~OnePass() { format.SetCheckSplit(given); }
    } onePass(format);
    return format.Check(in, layerCount);
}

std::uint64_t FileBytes(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<std::uint64_t>(size);
}

}  // namespace

ImportRun ImportAll(ImportFormat& format, LineReader& in, ReaderStart start, Database& db,
                    const RangeProgress& progress) {
    ReadingThread reading(format, in, start, kBesideWriter);
    return WriteAll(reading.ring(), db, progress);
}

CheckedImport CheckAndImportAll(ImportFormat& format, LineReader& in, int layerCount,
                                const ReaderStart& start, Database& db,
                                const ImportDecision& decide, const RangeProgress& progress) {
    CheckedImport result;
    std::optional<LineReader> ahead;
    if (!format.ReadingNeedsCheck() && in.CanOpenTwice()) ahead.emplace(in.Path(), in.Begin());
    std::unique_ptr<ReadingThread> reading;
    if (ahead && ahead->IsOpen()) {
        reading = std::make_unique<ReadingThread>(format, *ahead, start,
                                                  BesideCheck(FileBytes(in.Path())));
    }
    result.check = reading ? CheckBesideReader(format, in, layerCount) : format.Check(in, layerCount);
    const std::optional<ReaderStart> chosen = decide(result.check);
    if (!chosen) return result;
    if (reading && SameStart(*chosen, start)) {
        result.run = WriteAll(reading->ring(), db, progress);
    } else {
        reading.reset();  // read with the start the check led to, after the check
        result.run = ImportAll(format, in, *chosen, db, progress);
    }
    return result;
}

}  // namespace kep
