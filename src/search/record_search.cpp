#include "search/record_search.h"

#include <algorithm>

#include "search/record_match.h"

namespace kep {

int HitIn(const Releve& r, SearchKind kind, const SJIS& word) {
    return kind == SearchKind::Plant ? PlantHitRow(r, word) : PlaceHitField(r.site, word);
}

SearchOutcome FindPlantEtc(const Database& db, SearchKind kind, const SJIS& word, long long from,
                           Releve& r, const ScanProgress& progress) {
    SearchOutcome out;
    const long long count = db.RecordCount();
    out.stoppedAt = count;
    if (word.empty()) return out;
    for (long long n = std::max(from, 1LL); n <= count; ++n) {
        if (progress && !progress(n)) {
            out.cancelled = true;
            out.stoppedAt = n;
            return out;
        }
        if (db.ReadReleve(n, r) < 0) continue;
        int at = HitIn(r, kind, word);
        if (at == 0) continue;
        out.hit =
            SearchHit{n, kind == SearchKind::Place ? at : 0, kind == SearchKind::Plant ? at : 0};
        out.stoppedAt = n;
        return out;
    }
    return out;
}

}  // namespace kep
