#pragma once

#include <vector>

#include "reports/report_text.h"
#include "store/database.h"

namespace kep {

inline constexpr const char* kListReportTitle = "森林植生調査レコード一覧";

// Elevation band: the elevation's first two digits of four ("08" for 850), two blanks when
// there is none.
std::string ElevationBand(std::string_view elevationField);

// The list line of a relevé just read. Its remark's bytes below 0x20 are blanked in r too,
// as the list leaves the relevé in memory.
SJIS ReleveListLine(Releve& r, long long record);

// The whole list of records first..last: heading lines, one line per relevé with plants,
// closing rule and empty line. r ends holding the relevé read last.
std::vector<SJIS> NoteList(const Database& db, const SJIS& databaseName, long long first,
                           long long last, Releve& r, const ReportProgress& progress = {});

}  // namespace kep
