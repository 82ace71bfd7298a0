#include "search/extraction.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "search/record_match.h"
#include "store/releve_scan.h"
#include "text/numbers.h"

namespace kep {

namespace {

// Relevés for the extraction, read in bulk where the files allow. A relevé that holds none
// of the condition's plants meets it or not whatever else it holds, so only the relevés that
// hold one of them, or every relevé when the answer for none is yes, are copied into r; the
// others are settled on their bytes.
class ExtractionReader {
  public:
    ExtractionReader(const Database& db, const ExtractionCondition& condition)
        : db_(db), scan_(db) {
        auto none = std::make_unique<Releve>();
        metWithoutThem_ = ConditionMet(*none, condition).value_or(false);
        for (int i = 0; i < ActiveRows(condition); ++i) {
            names_.push_back(condition[static_cast<std::size_t>(i)].name.view());
        }
    }

    // True when r now holds relevé n, to be tested; false for a relevé that is deleted,
    // unreadable or cannot meet the condition.
    bool Take(long long n, Releve& r) {
        examined_ = n;
        if (!scan_.IsOpen()) {
            inReleve_ = n;
            return db_.ReadReleve(n, r) >= 0;
        }
        if (scan_.Read(n) < 0 || (!metWithoutThem_ && !HoldsOne())) return false;
        scan_.CopyTo(r);
        inReleve_ = n;
        return true;
    }

    // r as a walk with ReadReleve leaves it: holding the last relevé examined.
    void Finish(Releve& r) const {
        if (examined_ > 0 && inReleve_ != examined_) db_.ReadReleve(examined_, r);
    }

  private:
    bool HoldsOne() const {
        return std::any_of(names_.begin(), names_.end(), [&](std::string_view name) {
            return PlantRowIn(scan_.Plants(), name) != 0;
        });
    }

    const Database& db_;
    ReleveScan scan_;
    std::vector<std::string_view> names_;  // the condition's plants, which outlives the reader
    bool metWithoutThem_ = false;
    long long examined_ = 0;
    long long inReleve_ = 0;
};

}  // namespace

ExtractionResult FindDistrGrid(const Database& db, const ExtractionRequest& request, Releve& r,
                               const ScanProgress& progress) {
    ExtractionResult out;
    out.title = ExtractionTitle(request.databaseName, request.condition);
    out.lines.push_back(out.title);
    out.lines.push_back(ExtractionHeading(request.kind, request.detail, request.tokyoDatum));
    ExtractionReader reader(db, request.condition);
    std::string line;  // every line is built here, so only the one kept is allocated
    for (long long n = 1; n <= db.RecordCount(); ++n) {
        if (progress && !progress(n)) {
            out.cancelled = true;
            reader.Finish(r);
            return out;
        }
        if (!reader.Take(n, r)) continue;
        auto met = ConditionMet(r, request.condition);
        if (!met) {
            out.error = ConversionErrorMessage(FromSjis(r.site.Field(kST)));
            return out;
        }
        if (!*met) continue;
        line.clear();
        if (AppendExtractionLine(line, r.site, request.kind, request.detail)) {
            out.lines.push_back(SJIS::FromBytes(line));
        }
        ++out.matchCount;
        out.matches.push_back({n, r.site});
    }
    reader.Finish(r);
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
