#pragma once

#include <string>
#include <vector>

#include "search/extraction_condition.h"
#include "search/extraction_line.h"
#include "search/record_search.h"

namespace kep {

struct ExtractionRequest {
    ExtractionCondition condition;
    ExtractionKind kind = ExtractionKind::Grid;
    int detail = 2;
    bool tokyoDatum = false;  // the datum selector begins with "T": picks the POT heading only
    SJIS databaseName;        // the main file's name without folder and extension
};

// A relevé that met the condition, as read (for further output such as GeoJSON).
struct ExtractedReleve {
    long long record = 0;
    SiteBlock site;
};

struct ExtractionResult {
    SJIS title;
    std::vector<SJIS> lines;  // title, heading, one line per added relevé, "; end of " + title
    long long matchCount = 0;
    std::vector<ExtractedReleve> matches;
    bool cancelled = false;  // lines then end with the last relevé examined, no end line
    std::string error;       // a relevé stopped the scan (layer count not a number)
    bool ok() const { return error.empty() && !cancelled; }
};

// The distribution extraction over relevés 1..RecordCount: deleted and unreadable relevés
// are skipped, every other one is tested and, when it meets the condition, gets its line.
// r ends holding the relevé read last. A relevé whose layer count is not a number while a
// minimum above "+" needs it stops the scan with the conversion-error message; the lines
// so far stay.
ExtractionResult FindDistrGrid(const Database& db, const ExtractionRequest& request, Releve& r,
                               const ScanProgress& progress = {});

// What the save dialog offers after an extraction.
struct ExtractionSaveName {
    std::string filterName;  // "メッシュ分布ファイル"
    std::string pattern;     // "*.grd"
    SJIS fileName;           // title + ".grd"
};
ExtractionSaveName ExtractionSaveNameFor(ExtractionKind kind, const SJIS& title);

}  // namespace kep
