/*
 * Builds the plain-text record list of a database: heading lines, one line per relevé read, and
 * closing rules. Each line joins the record number, the stored relevé number and grid code, an
 * elevation band and the remark. Control bytes are blanked and split double-byte characters are
 * replaced through WholeCharacters, so the columns line up.
 */
#include "reports/list_report.h"

#include "text/fixed_width.h"

namespace kep {
namespace {

// 108 bytes makes a rule of 54 copies of the double-byte dash.
constexpr std::size_t kListRuleWidth = 108;

// Control bytes would break the line; they show as blanks.
std::string Blanked(std::string_view bytes) {
    std::string out(bytes);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    return out;
}

std::string StoredColumn(const Releve& r, int field) {
    return WholeCharacters(Blanked(r.site.Field(field)));
}

}  // namespace

std::string ElevationBand(std::string_view elevationField) {
    std::string digits;
    for (char c : elevationField) {
        if (c != ' ') digits += c;
    }
    if (digits.empty()) return "  ";
    while (digits.size() < 4) digits.insert(0, "0");
    return digits.substr(0, 2);
}

SJIS ReleveListLine(Releve& r, long long record) {
    // The remark is blanked in place inside r, before it is read again below.
    std::span<char> remark = r.site.FieldSpan(kRM);
    for (char& c : remark) {
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    std::string remarks(TrimBytes(WholeCharacters(r.site.Field(kRM))));
    return SJIS::FromBytes(RightAlignedNumber(record, 6).bytes() + " " + StoredColumn(r, kRN) +
                           " " + StoredColumn(r, kGR) + "." +
                           WholeCharacters(ElevationBand(r.site.Field(kEL))) +
                           ToSjis("　").bytes() + remarks);
}

std::vector<SJIS> NoteList(const Database& db, const SJIS& databaseName, long long first,
                           long long last, Releve& r, const ReportProgress& progress) {
    const SJIS rule = SJIS::FromBytes(Rule("―", kListRuleWidth));
    std::vector<SJIS> out;
    out.push_back(SJIS());
    out.push_back(
        ToSjis("森林植生調査データリスト　　　File = ") + databaseName +
        SJIS::Ascii("    Record = " + std::to_string(first) + " - " + std::to_string(last)));
    out.push_back(rule);
    out.push_back(ToSjis(" No.   Releve   Grid Code    備　　考"));
    out.push_back(rule);
    for (long long n = first; n <= last; ++n) {
        // A false from progress ends the loop early, and the closing rule and empty line are still
        // added.
        if (progress && !progress(n)) break;
        // A result below 1 gives that record no line.
        if (db.ReadReleve(n, r) >= 1) out.push_back(ReleveListLine(r, n));
    }
    out.push_back(rule);
    out.push_back(SJIS());
    return out;
}

}  // namespace kep
