#include "search/extraction.h"

#include "text/numbers.h"

namespace kep {

ExtractionResult FindDistrGrid(const Database& db, const ExtractionRequest& request, Releve& r,
                               const ScanProgress& progress) {
    ExtractionResult out;
    out.title = ExtractionTitle(request.databaseName, request.condition);
    out.lines.push_back(out.title);
    out.lines.push_back(ExtractionHeading(request.kind, request.detail, request.tokyoDatum));
    for (long long n = 1; n <= db.RecordCount(); ++n) {
        if (progress && !progress(n)) {
            out.cancelled = true;
            return out;
        }
        if (db.ReadReleve(n, r) < 0) continue;
        auto met = ConditionMet(r, request.condition);
        if (!met) {
            out.error = ConversionErrorMessage(FromSjis(r.site.Field(kST)));
            return out;
        }
        if (!*met) continue;
        ExtractionLineResult line = ExtractionLine(r.site, request.kind, request.detail);
        if (line.added) out.lines.push_back(line.line);
        ++out.matchCount;
        out.matches.push_back({n, r.site});
    }
    out.lines.push_back(SJIS::Ascii("; end of ") + out.title);
    return out;
}

ExtractionSaveName ExtractionSaveNameFor(ExtractionKind kind, const SJIS& title) {
    switch (kind) {
        case ExtractionKind::Grid:
            return {"メッシュ分布ファイル", "*.grd", title + SJIS::Ascii(".grd")};
        case ExtractionKind::Coords:
            return {"分布データファイル", "*.csv", title + SJIS::Ascii(".csv")};
        case ExtractionKind::Pot:
            break;
    }
    return {"GPS　POTファイル", "*.POT", title + SJIS::Ascii(".pot")};
}

}  // namespace kep
