#include "textio/reading_thread.h"

#include <exception>
#include <memory>

#include "textio/import_messages.h"
#include "textio/reader_common.h"

namespace kep {
namespace {

// What the writer needs of a read: its end, its lines, and the records the screen-to-record
// step makes of a relevé, done here while its rows are at hand. A relevé without plants
// becomes a skipped one.
void ToSlot(ReadResult& read, Releve& scratch, ReadSlot& slot) {
    slot.records.clear();
    if (read.status == ReadStatus::Releve) {
        ImportedReleve& r = read.releve;
        GetDataFromPanel(r.panel, r.rows, r.layerCount, scratch);
        slot.identifier = IdentifierOf(r);
        if (scratch.plantCount > 0) {
            slot.Keep(scratch);
        } else {
            SetSkipped(read, Note(msg::kNoPlants, slot.identifier));
        }
    }
    slot.status = read.status;
    slot.notes.swap(read.notes);  // the reader clears what it gets back
}

void ReadAhead(ImportFormat& format, LineReader& in, ReaderStart start, ReadAheadRing& ring) {
    ReadResult read;
    auto scratch = std::make_unique<Releve>();
    for (;;) {
        ReadSlot* slot = ring.Free();
        if (slot == nullptr) return;
        try {
            format.ReadInto(in, start, read);
            if (read.status == ReadStatus::Releve) start = read.releve.Next(start.today);
            ToSlot(read, *scratch, *slot);
        } catch (const std::exception&) {  // out of memory: end the import cleanly
            slot->records.clear();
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

}  // namespace

ReadingThread::ReadingThread(ImportFormat& format, LineReader& in, const ReaderStart& start,
                             RingSize size)
    : ring_(size.slots, size.maxBytes),
      thread_([this, &format, &in, start] { ReadAhead(format, in, start, ring_); }) {}

ReadingThread::~ReadingThread() {
    ring_.Stop();
    thread_.join();
}

}  // namespace kep
