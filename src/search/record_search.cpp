#include "search/record_search.h"

#include <algorithm>

#include "search/main_file_scan.h"
#include "search/record_match.h"
#include "store/releve_scan.h"

namespace kep {

int HitIn(const Releve& r, SearchKind kind, const SJIS& word) {
    return kind == SearchKind::Plant ? PlantHitRow(r, word) : PlaceHitField(r.site, word);
}

namespace {

// Told each hit; false ends the scan there.
using OnHit = std::function<bool(const SearchHit&)>;

// Where a scan has got to. Every scan examines the records from..RecordCount in order and
// stops at a hit the caller takes, at a cancel, or after the last record.
struct ScanState {
    SearchOutcome out;
    long long lastExamined = 0;
    long long inReleve = 0;  // the relevé r was last read with

    // Progress for record n; false when the user cancelled there.
    bool Examine(long long n, const ScanProgress& progress) {
        if (progress && !progress(n)) {
            out.cancelled = true;
            out.stoppedAt = n;
            return false;
        }
        lastExamined = n;
        return true;
    }
    // False when the caller takes this hit and the scan ends.
    bool Hit(const SearchHit& hit, const OnHit& onHit) {
        if (onHit(hit)) return true;
        out.hit = hit;
        out.stoppedAt = hit.record;
        return false;
    }
};

// Relevé by relevé through ReadReleve: what every scan does when the files cannot be read
// in bulk.
void ScanEach(const Database& db, SearchKind kind, const SJIS& word, long long from, Releve& r,
              const ScanProgress& progress, const OnHit& onHit, ScanState& s) {
    for (long long n = from; n <= db.RecordCount(); ++n) {
        if (!s.Examine(n, progress)) return;
        s.inReleve = n;
        if (db.ReadReleve(n, r) < 0) continue;
        int at = HitIn(r, kind, word);
        if (at == 0) continue;
        SearchHit hit{n, kind == SearchKind::Place ? at : 0, kind == SearchKind::Plant ? at : 0};
        if (!s.Hit(hit, onHit)) return;
    }
}

// The plant search reads both files in large windows and matches the names where they lie;
// the relevés it skips and the rows it finds are those of ScanEach.
bool ScanPlants(const Database& db, const SJIS& word, long long from, const ScanProgress& progress,
                const OnHit& onHit, ScanState& s) {
    ReleveScan scan(db);
    if (!scan.IsOpen()) return false;
    for (long long n = from; n <= db.RecordCount(); ++n) {
        if (!s.Examine(n, progress)) return true;
        if (scan.Read(n) < 0) continue;
        int row = PlantRowIn(scan.Plants(), word.view());
        if (row != 0 && !s.Hit(SearchHit{n, 0, row}, onHit)) return true;
    }
    return true;
}

// The place search looks at the main file in big pieces; only where the word stands are the
// field rules applied and the plant chain followed (small windows: such relevés are few and
// far between), to skip deleted and unreadable relevés as ScanEach does. Progress still sees
// every record in order.
bool ScanPlaces(const Database& db, const SJIS& word, long long from, const ScanProgress& progress,
                const OnHit& onHit, ScanState& s) {
    ReleveScan chains(db, 2 * kSubRecordSize);
    if (!chains.IsOpen()) return false;
    long long next = from;
    auto examineUpTo = [&](long long n) {
        for (; next <= n; ++next) {
            if (!s.Examine(next, progress)) return false;
        }
        return true;
    };
    bool read = MainFileScan::Run(db.mainPath(), from, db.RecordCount(), word.view(),
                                  [&](long long n, std::string_view record) {
                                      if (!examineUpTo(n)) return false;
                                      int field = PlaceHitField(record.substr(0, kSiteBlockSize),
                                                                word.view());
                                      if (field == 0 || chains.ReadChainOf(record) < 0) {
                                          return true;
                                      }
                                      return s.Hit(SearchHit{n, field, 0}, onHit);
                                  });
    if (!read) return false;
    if (!s.out.hit && !s.out.cancelled) examineUpTo(db.RecordCount());
    return true;
}

SearchOutcome Scan(const Database& db, SearchKind kind, const SJIS& word, long long from, Releve& r,
                   const ScanProgress& progress, const OnHit& onHit) {
    from = std::max(from, 1LL);
    ScanState s;
    s.out.stoppedAt = db.RecordCount();
    if (word.empty()) return s.out;
    const bool bulk = kind == SearchKind::Place ? ScanPlaces(db, word, from, progress, onHit, s)
                                                : ScanPlants(db, word, from, progress, onHit, s);
    // A file that fails in the middle of a bulk read: the rest relevé by relevé.
    if (!bulk) ScanEach(db, kind, word, std::max(from, s.lastExamined + 1), r, progress, onHit, s);
    // r ends as a walk with ReadReleve leaves it: holding the last relevé examined.
    if (s.lastExamined > 0 && s.inReleve != s.lastExamined) db.ReadReleve(s.lastExamined, r);
    return s.out;
}

}  // namespace

SearchOutcome FindPlantEtc(const Database& db, SearchKind kind, const SJIS& word, long long from,
                           Releve& r, const ScanProgress& progress) {
    return Scan(db, kind, word, from, r, progress, [](const SearchHit&) { return false; });
}

EveryHit FindEveryHit(const Database& db, SearchKind kind, const SJIS& word, long long from,
                      Releve& r, const ScanProgress& progress) {
    EveryHit all;
    SearchOutcome o = Scan(db, kind, word, from, r, progress, [&](const SearchHit& hit) {
        all.hits.push_back(hit);
        return true;
    });
    all.cancelled = o.cancelled;
    return all;
}

}  // namespace kep
