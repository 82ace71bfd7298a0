/*
 * Lays out one relevé as a fixed-width Shift-JIS text sheet. The sheet has a title, the site
 * fields in two label-value columns beside the layer heights and covers, the remark, a heading of
 * layer codes, the plant list in two 48-byte halves, and the creation and update fields. Every
 * line is built as raw bytes and wrapped into SJIS only at the end. NoteSheet computes the label
 * widths once and reads each record of the range into the caller's Releve. It appends the sheet of
 * each record that reads with a result of 1 or more and closes every record with an empty line.
 */
#include "reports/sheet_report.h"

#include <algorithm>

#include "text/fixed_width.h"
#include "text/numbers.h"

namespace kep {
namespace {

// The plant list splits the 96-byte width into two 48-byte halves, and the plus-and-count row is
// built from 24-byte columns.
constexpr std::size_t kSheetWidth = 96;
constexpr std::size_t kHalf = 48;
constexpr std::size_t kColumn = 24;

// A field's label: its item name followed by a full-width colon, as raw bytes.
std::string Item(const ItemNames& items, int field) {
    return items.names[static_cast<std::size_t>(field)].bytes() + ToSjis("：").bytes();
}

std::string Stored(const Releve& r, int field) {
    return std::string(r.site.Field(field));
}

// Unlike Stored, drops the blanks around the field's bytes.
std::string Trim(const Releve& r, int field) {
    return std::string(TrimBytes(r.site.Field(field)));
}

// What is left of a 24-byte column after its label (nothing after a label of 24 or more).
std::size_t ValueWidth(std::size_t labelWidth) {
    // A label width of 14 leaves 10 bytes for the value.
    return labelWidth < kColumn ? kColumn - labelWidth : 0;
}

// Label and value of a site column, 24 bytes together.
std::string SiteColumn(const ItemNames& items, int field, const std::string& value,
                       std::size_t labelWidth) {
    return FitBytes(Item(items, field), labelWidth) + FitBytes(value, ValueWidth(labelWidth));
}

// Height and cover fields of the layer rows 1..7; 0 for an empty row.
std::array<std::pair<int, int>, 7> LayerRows(int layerCount) {
    // With seven layers, height fields 16-22 pair with cover fields 23-29. Any other count,
    // including -1 for an unreadable one, shows fields 16, 17, 18, 20 and 22 with their covers and
    // leaves rows 6 and 7 empty.
    if (layerCount == 7) {
        return {{{16, 23}, {17, 24}, {18, 25}, {19, 26}, {20, 27}, {21, 28}, {22, 29}}};
    }
    return {{{16, 23}, {17, 24}, {18, 25}, {20, 27}, {22, 29}, {0, 0}, {0, 0}}};
}

std::string LayerRow(const Releve& r, const ItemNames& items, const SheetWidths& w,
                     std::pair<int, int> fields) {
    auto [h, c] = fields;
    // An empty row adds nothing, so the site columns stand alone on that line.
    if (h == 0) return "";
    return FitBytes(Item(items, h), w.w3) + FitBytes(Stored(r, h), ValueWidth(w.w3)) +
           FitBytes(Item(items, c), w.w4) + WholeCharacters(Stored(r, c));
}

std::string Heading(int layerCount) {
    switch (layerCount) {
        case 7:
            return "T1  T2  S1  S2  H1  H2   M  植　物　名";
        case 5:
            return "T1  T2   S   H   M  植　物　名";
        case 3:
            return "V1  V2  V3  植　物　名";
        case 2:
            return "V1  V2  植　物　名";
        case 1:
            return "V1  植　物　名";
        // Any other count gives no heading, and ReleveSheet then leaves the heading line out.
        default:
            return "";
    }
}

std::string Entry(const Releve& r, int i, const std::vector<int>& positions) {
    std::string out;
    // Each layer position takes its 3-byte display plus a blank, so three layers put the name 12
    // bytes in.
    for (int p : positions) out += DominanceDisplay(r.plants[i].Code(p)) + " ";
    return out + std::string(r.plants[i].Name());
}

std::vector<std::string> PlantLines(const Releve& r, int layerCount) {
    std::vector<int> positions = LayerPositionsFor(layerCount);
    std::vector<std::string> lines;
    // Plants are numbered from 1. The left half holds plants 1..h and the right half h+1..2h; for
    // 5 plants the lines pair 1 with 3 and 2 with 4, and plant 5 goes alone on a last line.
    int n = r.plantCount, h = n / 2;
    for (int k = 1; k <= h; ++k) {
        lines.push_back(FitBytes(Entry(r, k, positions), kHalf) +
                        FitBytes(Entry(r, k + h, positions), kHalf));
    }
    if (n % 2 == 1) lines.push_back(WholeCharacters(Entry(r, n, positions)));
    return lines;
}

int LayerCountOf(const Releve& r) {
    auto layers = StrictInt(r.site.Field(kST));
    // -1 for a layer count that is not a number, which selects the five-row layout and the empty
    // heading.
    return layers ? static_cast<int>(*layers) : -1;
}

}  // namespace

SheetWidths SheetLabelWidths(const ItemNames& items) {
    auto longest = [&](int from, int to) {
        std::size_t w = 0;
        for (int f = from; f <= to; ++f)
            w = std::max(w, items.names[static_cast<std::size_t>(f)].size());
        return w + 2;
    };
    return {longest(2, 8), longest(9, 15), longest(16, 22), longest(23, 29)};
}

std::string DominanceDisplay(std::string_view code) {
    std::string kept;
    for (char c : code) {
        if (c != ' ') kept += c;
    }
    kept = WholeCharacters(kept);  // a split double-byte code shows as a blank
    // Blanks are removed a second time because WholeCharacters may leave one in place of a split
    // character.
    kept.erase(std::remove(kept.begin(), kept.end(), ' '), kept.end());
    if (kept.empty()) return ToSjis(" ･ ").bytes();
    if (kept.size() == 1) return " " + kept + " ";
    // One double-byte character is one character: it takes two of the three bytes.
    if (IsLeadByte(static_cast<unsigned char>(kept[0]))) return " " + kept;
    // Two single-byte characters are joined by a point and any further bytes are dropped: "3 3"
    // becomes "33" and shows as "3.3".
    return std::string(1, kept[0]) + "." + kept[1];
}

std::vector<SJIS> ReleveSheet(const Releve& r, long long record, const ItemNames& items,
                              const SheetWidths& w, const SJIS& databaseName) {
    const int layers = LayerCountOf(r);
    const auto rows = LayerRows(layers);
    std::vector<std::string> lines;
    lines.push_back("");
    lines.push_back(ToSjis("植生調査票　　[").bytes() + databaseName.bytes() + "]   No. " +
                    std::to_string(record));
    lines.push_back(Rule("━", kSheetWidth));
    // The first row carries fields 2 and 9, with the layer-column titles in place of a layer row.
    lines.push_back(SiteColumn(items, 2, Stored(r, 2), w.w1) +
                    SiteColumn(items, 9, Stored(r, 9), w.w2) +
                    ToSjis("階層の高さ　　　　　　　階層の植被率").bytes());
    // Rows 1-6 pair fields 3-8 with 10-15 beside layer rows 1-6; the seventh layer row goes beside
    // the plant-count line.
    for (int i = 1; i <= 6; ++i) {
        bool last = i == 6;  // elevation and area are shown trimmed
        int left = 2 + i, right = 9 + i;
        lines.push_back(SiteColumn(items, left, last ? Trim(r, left) : Stored(r, left), w.w1) +
                        SiteColumn(items, right, last ? Trim(r, right) : Stored(r, right), w.w2) +
                        LayerRow(r, items, w, rows[static_cast<std::size_t>(i - 1)]));
    }
    // Here label and value share one 24-byte column instead of the label widths w1 and w2. The
    // plant count follows the trimmed field in parentheses.
    lines.push_back(
        FitBytes(Item(items, kEX) + Stored(r, kEX), kColumn) +
        FitBytes(Item(items, kNS) + Trim(r, kNS) + "(" + std::to_string(r.plantCount) + ")",
                 kColumn) +
        LayerRow(r, items, w, rows[6]));
    lines.push_back(ToSjis("備考：").bytes() + WholeCharacters(Stored(r, kRM)));
    lines.push_back(Rule("―", kSheetWidth));
    std::string heading = ToSjis(Heading(layers)).bytes();
    // FitBytes pads the first copy to 48 bytes, so the second copy lines up with the right-hand
    // plant entries.
    if (!heading.empty()) lines.push_back(FitBytes(heading, kHalf) + heading);
    lines.push_back(Rule("―", kSheetWidth));
    for (std::string& line : PlantLines(r, layers)) lines.push_back(std::move(line));
    lines.push_back(Rule("━", kSheetWidth));
    lines.push_back(Rule("　", 60) + ToSjis("作成:").bytes() + Stored(r, kCR) +
                    ToSjis(", 更新:").bytes() + Stored(r, kED));
    std::vector<SJIS> out;
    for (const std::string& line : lines) out.push_back(SJIS::FromBytes(line));
    return out;
}

std::vector<SJIS> NoteSheet(const Database& db, const ItemNames& items, const SJIS& databaseName,
                            long long first, long long last, Releve& r,
                            const ReportProgress& progress) {
    // The widths depend only on the item names, so they are computed once for the whole range.
    const SheetWidths widths = SheetLabelWidths(items);
    std::vector<SJIS> out;
    for (long long n = first; n <= last; ++n) {
        // A false answer stops before record n is read; the sheets so far stay in the result.
        if (progress && !progress(n)) break;
        // Only a read result of 1 or more gives a sheet. Every other record still gets the empty
        // line below.
        if (db.ReadReleve(n, r) >= 1) {
            auto sheet = ReleveSheet(r, n, items, widths, databaseName);
            out.insert(out.end(), sheet.begin(), sheet.end());
        }
        out.push_back(SJIS());
    }
    return out;
}

}  // namespace kep
