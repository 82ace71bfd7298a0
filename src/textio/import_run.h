#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "store/database.h"
#include "textio/export_range.h"
#include "textio/import_format.h"

namespace kep {

struct ImportRun {
    long long imported = 0;
    long long lastRecord = 0;  // the relevé last stored
    std::vector<SJIS> lines;   // notebook lines: skipped relevés, the reason for a stop
    bool cancelled = false;
    bool stopped = false;  // the reader or the database ended the import
};

// "全部" without a window: reads every relevé from the current position of in (after the
// check has rewound it) and appends each to db in file order, as the write command does once
// the user has accepted the check (GetDataFromPanel, then an append). A relevé without
// plants is skipped with a notebook line. The file is read on a second thread while this
// one writes, and relevés go to the database in batches.
// progress is called with each stored relevé's number once its batch is written; returning
// false cancels after that batch. What was stored stays stored.
ImportRun ImportAll(ImportFormat& format, LineReader& in, ReaderStart start, Database& db,
                    const RangeProgress& progress = {});

// After the check, whether to import and with what start: none ends the import before
// anything is written. It may change the database (its item names, say) before relevés go in.
using ImportDecision = std::function<std::optional<ReaderStart>(const ImportCheck& check)>;

struct CheckedImport {
    ImportCheck check;
    std::optional<ImportRun> run;  // none when decide said no
};

// The import check over in, then "全部" if decide says so: the same as Check followed by
// ImportAll. For a format whose relevés read the same whatever the check found, the file is
// opened a second time and read while the check runs (nothing is written before decide
// has answered); if decide then asks for a start other than `start`, that reading is dropped
// and the file read again.
CheckedImport CheckAndImportAll(ImportFormat& format, LineReader& in, int layerCount,
                                const ReaderStart& start, Database& db,
                                const ImportDecision& decide, const RangeProgress& progress = {});

}  // namespace kep
