#include "search/record_search.h"

#include <algorithm>

#include "search/main_file_scan.h"
#include "search/record_match.h"

namespace kep {

int HitIn(const Releve& r, SearchKind kind, const SJIS& word) {
    return kind == SearchKind::Plant ? PlantHitRow(r, word) : PlaceHitField(r.site, word);
}

namespace {

// Told each hit with the relevé in r; false ends the scan there.
using OnHit = std::function<bool(const SearchHit&)>;

// Relevé by relevé: what every scan does when the main file cannot be read in pieces.
void ScanEach(const Database& db, SearchKind kind, const SJIS& word, long long from, Releve& r,
              const ScanProgress& progress, const OnHit& onHit, SearchOutcome& out) {
    for (long long n = std::max(from, 1LL); n <= db.RecordCount(); ++n) {
        if (progress && !progress(n)) {
            out.cancelled = true;
            out.stoppedAt = n;
            return;
        }
        if (db.ReadReleve(n, r) < 0) continue;
        int at = HitIn(r, kind, word);
        if (at == 0) continue;
        SearchHit hit{n, kind == SearchKind::Place ? at : 0, kind == SearchKind::Plant ? at : 0};
        if (!onHit(hit)) {
            out.hit = hit;
            out.stoppedAt = n;
            return;
        }
    }
}

// The place search looks at the main file in big pieces and reads only the relevés whose
// site bytes hold the word somewhere; the field rules and the deleted/unreadable test then
// decide as in ScanEach. Progress still sees every record in order.
bool ScanPlaces(const Database& db, const SJIS& word, long long from, Releve& r,
                const ScanProgress& progress, const OnHit& onHit, SearchOutcome& out) {
    long long next = std::max(from, 1LL);
    auto told = [&](long long upTo) {
        for (; next <= upTo; ++next) {
            if (progress && !progress(next)) {
                out.cancelled = true;
                out.stoppedAt = next;
                return false;
            }
        }
        return true;
    };
    bool read =
        MainFileScan::Run(db.mainPath(), next, db.RecordCount(), word.view(),
                          [&](long long n, std::string_view siteBytes) {
                              if (!told(n)) return false;
                              SiteBlock site;
                              std::copy(siteBytes.begin(), siteBytes.end(), site.bytes.begin());
                              if (PlaceHitField(site, word) == 0 || db.ReadReleve(n, r) < 0)
                                  return true;
                              int field = PlaceHitField(r.site, word);
                              if (field == 0) return true;
                              SearchHit hit{n, field, 0};
                              if (onHit(hit)) return true;
                              out.hit = hit;
                              out.stoppedAt = n;
                              return false;
                          });
    if (!read) return false;
    if (!out.hit && !out.cancelled) told(db.RecordCount());
    return true;
}

SearchOutcome Scan(const Database& db, SearchKind kind, const SJIS& word, long long from, Releve& r,
                   const ScanProgress& progress, const OnHit& onHit) {
    SearchOutcome out;
    out.stoppedAt = db.RecordCount();
    if (word.empty()) return out;
    if (kind == SearchKind::Place && ScanPlaces(db, word, from, r, progress, onHit, out)) {
        return out;
    }
    out = SearchOutcome{};
    out.stoppedAt = db.RecordCount();
    ScanEach(db, kind, word, from, r, progress, onHit, out);
    return out;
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
