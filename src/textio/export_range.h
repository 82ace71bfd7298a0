#pragma once

#include <functional>
#include <string>
#include <vector>

#include "store/database.h"
#include "textio/text_writer.h"

namespace kep {

// Called after each relevé of a range job with its record number; returning false
// cancels the job after that relevé.
using RangeProgress = std::function<bool(long long record)>;

struct ExportResult {
    bool ok = true;            // false: the file could not be created or written
    std::string error;         // the system's text for that failure
    long long written = 0;     // relevé sections in the file
    long long lastRecord = 0;  // last record looked at
    bool cancelled = false;
    std::vector<SJIS> findings;  // names that will not read back intact
};

// Writes relevés first..last of db to path as tagged text (header section first; records
// that are deleted or have no plants are left out). The file is created or replaced; asking
// before replacing is the caller's business. On a failed write the file is closed with the
// sections written so far.
ExportResult WriteTaggedFile(const Database& db, long long first, long long last,
                             const ExportHeader& header, const std::string& path,
                             const RangeProgress& progress = {});

// The same as untagged text.
ExportResult WriteTextFile(const Database& db, long long first, long long last,
                           const ExportHeader& header, const std::string& path,
                           const RangeProgress& progress = {});

}  // namespace kep
