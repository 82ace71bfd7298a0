#pragma once

#include <string>
#include <vector>

#include "store/database.h"
#include "text/sjis.h"

namespace kep {

// The structure inspection of an open database: counts, deleted relevés, unreferenced and
// shared sub records, then the chain of relevé currentRecord, as the notebook shows them.
// Damage (a link out of range or not a number, a loop, a chain of more than 30 records)
// is reported on lines of its own; the walk never loops and never stops half-way.
// databaseName is the main file path as the user named it.
std::vector<SJIS> InspectionLines(const Database& db, const std::string& databaseName,
                                  long long currentRecord);

}  // namespace kep
