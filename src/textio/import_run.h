#pragma once

#include <functional>
#include <vector>

#include "store/database.h"
#include "textio/export_range.h"
#include "textio/import_format.h"

namespace kep {

// What became of one relevé handed to the store step.
enum class StoreOutcome {
    Stored,    // appended as a new relevé
    Skipped,   // not stored; the import goes on
    Declined,  // the user did not accept it; the import stops, the relevé stays unstored
    Failed,    // the database refused the write; the import stops
};

struct StoreResult {
    StoreOutcome outcome = StoreOutcome::Stored;
    long long record = 0;  // the relevé number it was stored as
    SJIS note;             // notebook line for anything but Stored
};

// Takes one relevé read from the file into the database. The window puts it on screen and
// runs its write command (data check, question, write); a script stores it straight away.
using StoreImported = std::function<StoreResult(ImportedReleve&)>;

// The screen-to-record step and the append, as the write command does them once the user
// has accepted the check: GetDataFromPanel, then WriteReleve as relevé RecordCount + 1.
StoreResult StoreHeadless(Database& db, ImportedReleve& releve);

struct ImportRun {
    long long imported = 0;
    long long lastRecord = 0;  // the relevé last stored
    std::vector<SJIS> lines;   // notebook lines: skipped relevés, the reason for a stop
    bool cancelled = false;
    bool stopped = false;  // the reader or the store step ended the import
};

// Reads every relevé from the current position of in (after the check has rewound it) and
// hands each to store, in file order. progress is called after each stored relevé with its
// record number; returning false cancels after that relevé. What was stored stays stored.
ImportRun ImportAll(ImportFormat& format, LineReader& in, ReaderStart start,
                    const StoreImported& store, const RangeProgress& progress = {});

}  // namespace kep
