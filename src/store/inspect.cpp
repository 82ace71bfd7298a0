/*
 * Builds the structure inspection report of a database as Shift-JIS lines. It gives the file names
 * and record counts, then walks every main record's chain to count how often each sub record is
 * referenced. It then lists sub records referenced never or more than once, and last the chain of
 * one chosen relevé. WalkChain bounds every walk by a visited set, the 30-record limit and the sub
 * file's size, so damaged links become report lines instead of loops.
 */
#include "store/inspect.h"

#include <optional>
#include <set>

#include "text/numbers.h"

namespace kep {
namespace {

SJIS Line(const std::string& utf8) {
    return ToSjis(utf8);
}
std::string Num(long long n) {
    return std::to_string(n);
}

// The next sub record named by the six bytes at offset 504; an empty result means they did not
// parse.
std::optional<long long> SubLink(const std::array<char, kSubRecordSize>& record) {
    return StrictInt(std::string_view(record.data() + 504, 6));
}

// Follows one chain from first, calling visit(s) for every sub record reached; reports
// damage through damage(text). Stops after 30 records, at a repeat, a bad or
// out-of-range link.
template <typename Visit, typename Damage>
void WalkChain(const Database& db, long long first, const std::string& owner, Visit visit,
               Damage damage) {
    std::set<long long> seen;
    long long s = first;
    int links = 0;
    while (s > 0) {
        if (++links > kMaxChainRecords) {
            damage(owner + " の参照が30レコードを超えています");
            return;
        }
        if (!seen.insert(s).second) {
            damage(owner + " の参照がサブレコード No." + Num(s) + "で循環しています");
            return;
        }
        std::array<char, kSubRecordSize> record{};
        // Checking the count first keeps the refs indexes in range: a link past the sub file is
        // reported and never visited.
        if (s > db.SubRecords() || !db.ReadSubRecord(s, record)) {
            damage(owner + " の参照先サブレコード No." + Num(s) + "は範囲外です");
            return;
        }
        auto next = SubLink(record);
        if (!next || *next < 0) {
            damage("サブレコード No." + Num(s) + "の参照番号が不正です");
            // The damaged record itself was reached, so it is still counted, with 0 as its next
            // link.
            visit(s, 0);
            return;
        }
        visit(s, *next);
        s = *next;
    }
}

}  // namespace

std::vector<SJIS> InspectionLines(const Database& db, const std::string& databaseName,
                                  long long currentRecord) {
    std::vector<SJIS> out;
    auto add = [&out](const std::string& utf8) { out.push_back(Line(utf8)); };
    const long long records = std::max(0LL, db.MainRecords());
    const long long subs = std::max(0LL, db.SubRecords());
    add("メインデータファイル");
    add(databaseName);
    add("");
    add("サブデータファイル");
    add(SubFilePath(databaseName));
    add("");
    add("メインレコード(kpx)数 = " + Num(records));
    add("　サブレコード(kep)数 = " + Num(subs));
    add("");

    // Slot 0 stays unused so that sub record s counts at refs[s]; each visit from a chain walk
    // bumps one slot.
    std::vector<int> refs(static_cast<std::size_t>(subs) + 1, 0);
    for (long long r = 1; r <= records; ++r) {
        std::array<char, kMainRecordSize> main{};
        long long s =
            db.ReadMainRecord(r, main) ? LenientInt(std::string_view(main.data() + 248, 6)) : 0;
        if (s <= 0) add("消去されたレコード番号 " + Num(r));
        WalkChain(
            db, s, "メインレコード No." + Num(r),
            [&refs](long long sub, long long) { ++refs[static_cast<std::size_t>(sub)]; }, add);
    }

    add("");
    for (long long s = 1; s <= subs; ++s) {
        int count = refs[static_cast<std::size_t>(s)];
        if (count == 0) add("参照の無いサブレコード No." + Num(s));
        if (count > 1) add("サブレコード No." + Num(s) + "は" + Num(count) + "回、被参照");
    }

    add("");
    add("メインレコード No." + Num(currentRecord) + " の参照関係");
    std::array<char, kMainRecordSize> main{};
    std::optional<long long> t;
    if (db.ReadMainRecord(currentRecord, main))
        t = StrictInt(std::string_view(main.data() + 248, 6));
    if (!t || *t < 0) {
        add("メインレコード No." + Num(currentRecord) + " の参照番号が不正です");
        // An index that does not parse is reported, then shown as rec 0 with an empty chain.
        t = 0;
    }
    add(" rec " + Num(*t));
    WalkChain(
        db, *t, "メインレコード No." + Num(currentRecord),
        [&add](long long, long long next) {
            if (next > 0) add("   + " + Num(next));
        },
        add);
    add(" end");
    return out;
}

}  // namespace kep
