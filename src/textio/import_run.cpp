#include "textio/import_run.h"

#include <exception>
#include <thread>

#include "textio/import_messages.h"
#include "textio/read_ahead.h"
#include "textio/reader_common.h"

namespace kep {
namespace {

// The writer looks for ready slots every tenth of a millisecond and takes at least a
// quarter of the ring at a time, so the reader never waits for room.
constexpr std::size_t kSlots = 256;  // relevés read ahead
constexpr std::size_t kGatherBatch = 64;

// What the writer needs of a read: its end, its lines, and the records the screen-to-record
// step makes of a relevé, done here while its rows are at hand. A relevé without plants
// becomes a skipped one.
void ToSlot(ReadResult& read, ReadSlot& slot) {
    if (read.status == ReadStatus::Releve) {
        ImportedReleve& r = read.releve;
        GetDataFromPanel(r.panel, r.rows, r.layerCount, slot.releve);
        slot.identifier = IdentifierOf(r);
        if (slot.releve.plantCount == 0) SetSkipped(read, Note(msg::kNoPlants, slot.identifier));
    }
    slot.status = read.status;
    slot.notes.swap(read.notes);  // the reader clears what it gets back
}

// The reading thread: each relevé of the file into a slot, turned into records.
void ReadAhead(ImportFormat& format, LineReader& in, ReaderStart start, ReadAheadRing& ring) {
    ReadResult read;
    for (;;) {
        ReadSlot* slot = ring.Free();
        if (slot == nullptr) return;
        try {
            format.ReadInto(in, start, read);
            if (read.status == ReadStatus::Releve) start = read.releve.Next(start.today);
            ToSlot(read, *slot);
        } catch (const std::exception&) {  // out of memory: end the import cleanly
            slot->notes.clear();
            slot->status = ReadStatus::Stopped;
            slot->notes.push_back(Note(msg::kReadFailed));
            slot->notes.push_back(Note(msg::kImportStopped));
        }
        const bool last = slot->status == ReadStatus::End || slot->status == ReadStatus::Stopped;
        ring.Publish(last);
        if (last) return;
    }
}

class Writer {
  public:
    Writer(Database& db, const RangeProgress& progress, ImportRun& run)
        : db_(db), progress_(progress), run_(run) {}

    // Takes the ready slots in order; false once the import has ended.
    bool Take(ReadAheadRing& ring, std::size_t ready) {
        std::size_t k = 0;
        while (k < ready) {
            std::size_t end = k;
            while (end < ready && ring.Ready(end).status == ReadStatus::Releve) ++end;
            if (end > k && !Store(ring, k, end)) return false;
            if (end == ready) break;
            if (!Other(ring.Ready(end))) return false;
            k = end + 1;
        }
        return true;
    }

  private:
    // Appends the relevés of slots [from, to) together and reports each.
    bool Store(ReadAheadRing& ring, std::size_t from, std::size_t to) {
        batch_.clear();
        for (std::size_t k = from; k < to; ++k) batch_.push_back(&ring.Ready(k).releve);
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
    std::vector<Releve*> batch_;
};

}  // namespace

ImportRun ImportAll(ImportFormat& format, LineReader& in, ReaderStart start, Database& db,
                    const RangeProgress& progress) {
    ImportRun run;
    ReadAheadRing ring(kSlots);
    std::thread reader([&] { ReadAhead(format, in, start, ring); });
    // The reader must be stopped and joined however this thread leaves.
    struct Join {
        ReadAheadRing& ring;
        std::thread& reader;
        ~Join() {
            ring.Stop();
            reader.join();
        }
    } join{ring, reader};
    Writer writer(db, progress, run);
    for (bool more = true; more;) {
        const std::size_t ready = ring.WaitReady(kGatherBatch);
        more = writer.Take(ring, ready);
        ring.Release(ready);
    }
    return run;
}

}  // namespace kep
