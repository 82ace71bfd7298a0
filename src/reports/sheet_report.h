#pragma once

#include <vector>

#include "reports/report_text.h"
#include "store/database.h"
#include "store/item_header.h"

namespace kep {

inline constexpr const char* kSheetReportTitle = "植生調査票";

// Label column widths of a sheet: the longest item name of fields 2-8, 9-15, 16-22 and 23-29,
// in bytes, plus 2 for the colon.
struct SheetWidths {
    std::size_t w1 = 0, w2 = 0, w3 = 0, w4 = 0;
};
SheetWidths SheetLabelWidths(const ItemNames& items);

// The sheet of one relevé just read (at least one plant), from its leading empty line to the
// dates line; a remark's line break stays in its line (the notebook starts a further line).
std::vector<SJIS> ReleveSheet(const Releve& r, long long record, const ItemNames& items,
                              const SheetWidths& widths, const SJIS& databaseName);

// The 3-byte dominance display of one stored code: " ･ " empty, " + " one character,
// "3.3" two.
std::string DominanceDisplay(std::string_view code);

// Sheets of records first..last, each record (also a deleted one or one without plants)
// followed by an empty line. r ends holding the relevé read last. The range is the caller's
// to check (CheckReportRange).
std::vector<SJIS> NoteSheet(const Database& db, const ItemNames& items, const SJIS& databaseName,
                            long long first, long long last, Releve& r,
                            const ReportProgress& progress = {});

}  // namespace kep
