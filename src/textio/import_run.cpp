#include "textio/import_run.h"

#include <memory>

#include "textio/import_messages.h"
#include "textio/reader_common.h"

namespace kep {

StoreResult StoreHeadless(Database& db, ImportedReleve& releve) {
    // One relevé in memory serves the whole import, as the window has one.
    thread_local auto r = std::make_unique<Releve>();
    GetDataFromPanel(releve.panel, releve.rows, releve.layerCount, *r);
    if (r->plantCount == 0) {
        return {StoreOutcome::Skipped, 0, Note(msg::kNoPlants, IdentifierOf(releve))};
    }
    long long n = db.RecordCount() + 1;
    StoreError error = db.WriteReleve(n, *r);
    if (error != StoreError::None) {
        return {StoreOutcome::Failed, 0,
                ToSjis(std::string("　") + StoreErrorMessage(error)) + SJIS::Ascii(" ") +
                    QuotedLine(IdentifierOf(releve))};
    }
    return {StoreOutcome::Stored, db.LastWritten(), {}};
}

ImportRun ImportAll(ImportFormat& format, LineReader& in, ReaderStart start,
                    const StoreImported& store, const RangeProgress& progress) {
    ImportRun run;
    ReadResult read;
    for (;;) {
        format.ReadInto(in, start, read);
        run.lines.insert(run.lines.end(), read.notes.begin(), read.notes.end());
        if (read.status == ReadStatus::End) break;
        if (read.status == ReadStatus::Stopped) {
            run.stopped = true;
            break;
        }
        if (read.status == ReadStatus::Skipped) continue;
        start = read.releve.Next(start.today);
        StoreResult stored = store(read.releve);
        if (stored.outcome != StoreOutcome::Stored) {
            if (!stored.note.empty()) run.lines.push_back(stored.note);
            if (stored.outcome == StoreOutcome::Skipped) continue;
            run.stopped = true;
            break;
        }
        ++run.imported;
        run.lastRecord = stored.record;
        if (progress && !progress(stored.record)) {
            run.cancelled = true;
            run.lines.push_back(ToSjis(std::string(msg::kCancelled) + " " +
                                       std::to_string(run.imported) + " 件 (最後はレコード " +
                                       std::to_string(stored.record) + ")"));
            break;
        }
    }
    return run;
}

}  // namespace kep
