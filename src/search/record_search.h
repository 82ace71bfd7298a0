#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "search/search_word.h"
#include "store/database.h"

namespace kep {

// Told the record number about to be examined, before it is read; returning false cancels
// the scan there. The window shows the number and repaints; tests count calls.
using ScanProgress = std::function<bool(long long record)>;

struct SearchHit {
    long long record = 0;
    int field = 0;  // place search: field number of the hit (2..30, 33, 34)
    int row = 0;    // plant search: plant row of the hit (1-based)
};

struct SearchOutcome {
    std::optional<SearchHit> hit;
    bool cancelled = false;
    long long stoppedAt = 0;  // the hit, the record the cancel came at, or RecordCount
};

// The scan of the search job: relevés from..RecordCount in order, deleted and unreadable ones
// skipped silently, up to the first that holds the word. On a hit r holds that relevé as
// read; otherwise r holds whatever was read last. An empty word finds nothing. The onward
// button passes the record on screen + 1, the from-the-top button 1.
SearchOutcome FindPlantEtc(const Database& db, SearchKind kind, const SJIS& word, long long from,
                           Releve& r, const ScanProgress& progress = {});

// Every hit from `from` on in one pass (kep-cli search; a list of hits). r ends holding the
// last hit, or whatever was read last.
struct EveryHit {
    std::vector<SearchHit> hits;
    bool cancelled = false;
};
EveryHit FindEveryHit(const Database& db, SearchKind kind, const SJIS& word, long long from,
                      Releve& r, const ScanProgress& progress = {});

// Is this relevé a hit? (Place: field number; plant: row; 0 for none.)
int HitIn(const Releve& r, SearchKind kind, const SJIS& word);

}  // namespace kep
