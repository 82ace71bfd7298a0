/*
 * Builds a repeatable sample database of relevés. For each record number and seed, a small
 * generator picks forest or open land, fills a five-layer plant table that favours the first,
 * common names of each list, and fills the site fields: locality, dates, coordinates, mesh code,
 * layer heights and covers, and surveyor. GenerateReleve turns these texts into a Releve.
 * AppendGenerated writes a run of them without syncing each write, and GenerateDatabase creates
 * the file, appends, syncs and compares three records read back with fresh copies. Each record
 * depends only on its number and the seed, so any one can be made again alone. Shift-JIS forms of
 * the name lists are converted once, on first use.
 */
#include "releve_generator.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <span>

#include "plant_names.h"
#include "store/item_header.h"
#include "text/sjis.h"

namespace kep {
namespace {

// A survey area: where it lies (degrees), its elevation range and the two letters its
// relevé identifiers start with.
struct Locality {
    std::string_view name;
    // Latitude and longitude are in decimal degrees; SetPosition converts them to tenths of
    // seconds.
    double lat;
    double lon;
    // lowM and highM are both inclusive, since elevation is drawn with Between.
    int lowM;
    int highM;
    // Prefixed to the six-digit record number to form the relevé identifier.
    const char* code;
};

// The order must match Tables().localities, which is built from this array, because one index
// selects both the name and the data.
constexpr Locality kLocalities[] = {
    {"知床", 44.07, 145.12, 50, 600, "SR"},        {"大雪山", 43.66, 142.85, 1000, 2000, "DS"},
    {"阿寒", 43.45, 144.10, 400, 1200, "AK"},      {"日高", 42.80, 142.70, 200, 1500, "HD"},
    {"洞爺", 42.60, 140.85, 100, 500, "TY"},       {"函館山", 41.76, 140.70, 50, 330, "HK"},
    {"白神山地", 40.50, 140.10, 200, 1200, "SK"},  {"八甲田", 40.65, 140.88, 500, 1500, "HA"},
    {"十和田", 40.45, 140.90, 400, 1000, "TW"},    {"早池峰", 39.55, 141.49, 500, 1900, "HY"},
    {"栗駒山", 38.96, 140.79, 500, 1600, "KK"},    {"蔵王", 38.14, 140.44, 600, 1800, "ZO"},
    {"月山", 38.55, 140.03, 800, 1900, "GS"},      {"飯豊山", 37.85, 139.70, 700, 2100, "ID"},
    {"磐梯山", 37.60, 140.07, 600, 1800, "BD"},    {"尾瀬", 36.93, 139.25, 1400, 2000, "OZ"},
    {"日光", 36.75, 139.60, 600, 2000, "NK"},      {"筑波山", 36.22, 140.10, 200, 870, "TB"},
    {"秩父", 35.95, 139.00, 300, 1500, "CB"},      {"奥多摩", 35.80, 139.10, 300, 1800, "OT"},
    {"高尾山", 35.63, 139.24, 200, 599, "TK"},     {"丹沢", 35.47, 139.16, 300, 1600, "TZ"},
    {"箱根", 35.23, 139.02, 400, 1400, "HN"},      {"富士山", 35.36, 138.73, 900, 2500, "FJ"},
    {"八ヶ岳", 35.97, 138.37, 1200, 2600, "YT"},   {"上高地", 36.25, 137.63, 1400, 2200, "KM"},
    {"白馬", 36.70, 137.85, 800, 2500, "HB"},      {"立山", 36.57, 137.60, 1000, 2500, "TT"},
    {"白山", 36.15, 136.77, 700, 2400, "HS"},      {"伊吹山", 35.42, 136.40, 300, 1370, "IB"},
    {"比良山", 35.23, 135.90, 300, 1200, "HR"},    {"比叡山", 35.07, 135.83, 200, 840, "HE"},
    {"大台ヶ原", 34.18, 136.10, 1200, 1690, "OD"}, {"大峰山", 34.25, 135.95, 800, 1900, "OM"},
    {"高野山", 34.21, 135.59, 600, 1000, "KY"},    {"六甲山", 34.77, 135.26, 200, 930, "RK"},
    {"大山", 35.37, 133.55, 600, 1700, "DI"},      {"三瓶山", 35.14, 132.62, 400, 1100, "SB"},
    {"蒜山", 35.30, 133.65, 500, 1200, "HZ"},      {"宮島", 34.28, 132.32, 0, 530, "MJ"},
    {"石鎚山", 33.77, 133.12, 800, 1980, "IS"},    {"剣山", 33.85, 134.09, 1000, 1950, "TR"},
    {"足摺岬", 32.72, 133.02, 0, 300, "AS"},       {"英彦山", 33.48, 130.93, 500, 1200, "HI"},
    {"九重山", 33.09, 131.24, 900, 1700, "KJ"},    {"阿蘇", 32.88, 131.10, 500, 1500, "AO"},
    {"雲仙", 32.76, 130.26, 400, 1350, "UZ"},      {"霧島", 31.93, 130.86, 500, 1700, "KS"},
    {"屋久島", 30.35, 130.53, 0, 1900, "YK"},      {"奄美", 28.30, 129.50, 0, 690, "AM"},
    {"西表島", 24.33, 123.82, 0, 470, "IR"},       {"佐渡", 38.05, 138.35, 0, 1170, "SD"},
    {"隠岐", 36.20, 133.30, 0, 600, "OK"},
};

// Pick is uniform, so a repeated entry weights the choice: 斜面 comes up twice as often as the other
// positions.
constexpr std::string_view kPositions[] = {"尾根", "斜面", "斜面", "谷", "山頂", "平坦", "段丘"};
constexpr std::string_view kMicro[] = {"凸", "凹", "平", "直"};
constexpr std::string_view kGeology[] = {"花崗", "安山", "玄武", "砂岩", "頁岩", "石灰", "片岩"};
constexpr std::string_view kSoils[] = {"BD", "BD-d", "BE", "BC", "BB", "BlD", "Im", "Er", "P"};
constexpr std::string_view kSurveyors[] = {"宮脇",   "鈴木", "佐藤", "田中",      "高橋", "伊藤",
                                           "渡辺",   "山本", "中村", "小林",      "加藤", "吉田",
                                           "佐々木", "松本", "奥田", "宮脇・奥田"};
// The first entry appears four times, so it is drawn four times as often as each of the other
// remarks.
constexpr std::string_view kRemarks[] = {"",
                                         "",
                                         "",
                                         "",
                                         "スギ植林に隣接",
                                         "林床にササが優占",
                                         "風衝地",
                                         "伐採跡地の二次林",
                                         "沢沿いの斜面下部",
                                         "シカの食害が著しい",
                                         "ブナ林の林縁",
                                         "火山性荒原",
                                         "社寺林",
                                         "石灰岩地、岩角地が多い"};
constexpr std::string_view kAspects[] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                         "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
constexpr std::string_view kAreas[] = {"100", "150", "200", "225", "300", "400"};
constexpr std::string_view kSmallAreas[] = {"4", "9", "16", "25"};

// Field numbers of heights and covers of the layer positions 1..7.
constexpr int kHeightField = 16;
constexpr int kCoverField = 23;

// Shift-JIS forms of a list of UTF-8 texts, converted once.
std::vector<SJIS> ToSjisAll(std::span<const std::string_view> texts) {
    std::vector<SJIS> out;
    out.reserve(texts.size());
    for (auto t : texts) out.push_back(ToSjis(t));
    return out;
}

// localities is filled in the constructor because the names come from the Locality structs, not
// from a plain list.
struct SjisTables {
    std::vector<SJIS> trees = ToSjisAll(TreeNames());
    std::vector<SJIS> shrubs = ToSjisAll(ShrubNames());
    std::vector<SJIS> herbs = ToSjisAll(HerbNames());
    std::vector<SJIS> mosses = ToSjisAll(MossNames());
    std::vector<SJIS> localities;
    std::vector<SJIS> positions = ToSjisAll(kPositions);
    std::vector<SJIS> micro = ToSjisAll(kMicro);
    std::vector<SJIS> geology = ToSjisAll(kGeology);
    std::vector<SJIS> surveyors = ToSjisAll(kSurveyors);
    std::vector<SJIS> remarks = ToSjisAll(kRemarks);

    SjisTables() {
        for (const auto& l : kLocalities) localities.push_back(ToSjis(l.name));
    }
};

// As a function-local static, the tables are built once, on the first call, and C++ makes that
// first build thread-safe.
const SjisTables& Tables() {
    static const SjisTables tables;
    return tables;
}

// splitmix64: small, fast and the same on every platform and standard library (the
// std distributions are not), so a seed names the same database everywhere.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        // Each call moves the state on by a fixed step and mixes it, so the output depends only on
        // the seed and the number of calls so far.
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    int Between(int lo, int hi) {
        // Both ends are included: Between(2, 8) gives one of 7 values. hi must not be below lo.
        return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    // The top 53 bits scaled by 2^-53 give a double in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    bool Chance(double p) { return Unit() < p; }
    // Index into a list of size n, the first entries (the common species) more often.
    std::size_t Skewed(std::size_t n) {
        double u = Unit();
        // Squaring u pushes results toward 0. For n = 40, any u below 0.5 gives an index below 10,
        // so half of all draws fall in the first quarter of the list. n must be at least 1.
        return std::min(n - 1, static_cast<std::size_t>(static_cast<double>(n) * u * u));
    }
    template <typename List>
    const auto& Pick(const List& list) {
        // Works on both arrays and vectors, since std::size accepts either.
        return list[Next() % std::size(list)];
    }

  private:
    std::uint64_t state_;
};

// Zero-pads to the width: Digits(42, 6) gives "000042".
SJIS Digits(long long value, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", width, value);
    return SJIS::Ascii(buf);
}

SJIS Number(long long value) {
    return SJIS::Ascii(std::to_string(value));
}

// A dominance code: cover class, then sociability. "+" and "r" are often written alone.
SJIS DominanceCode(Rng& rng, bool dominant) {
    static constexpr char kCover[] = {'5', '4', '3', '2', '1', '+', '+', '+', 'r'};
    // A dominant code draws from "5443", so 4 is twice as likely. Other codes draw from indices 2
    // to 8 of kCover, which hold 3, 2, 1, +, +, + and r.
    char cover = dominant ? "5443"[rng.Between(0, 3)] : kCover[rng.Between(2, 8)];
    if (cover == 'r') return SJIS::Ascii("r");
    if (cover == '+' && rng.Chance(0.5)) return SJIS::Ascii("+");
    // Sociability runs from 1 to the cover class plus one, capped at 5, and at most 2 after "+".
    // For example, cover '3' gives "31" to "34".
    int maxSoc = cover == '+' ? 2 : std::min(5, cover - '0' + 1);
    char soc = static_cast<char>('0' + rng.Between(1, maxSoc));
    return SJIS::Ascii(std::string{cover, soc});
}

// Layer columns of the five-layer sheet: T1, T2, S, H, M.
enum Column { kT1 = 0, kT2 = 1, kS = 2, kH = 3, kM = 4, kColumns = 5 };

class TableBuilder {
  public:
    explicit TableBuilder(Rng& rng) : rng_(rng) {}

    // Adds up to count species from names that are not yet in the table, each with a code
    // in the given column and, now and then, in the one below it too.
    void Add(const std::vector<SJIS>& names, int count, Column column, Column alsoIn,
             bool firstDominant) {
        // The cap of 8 × count tries stops the loop when most names are already used, so fewer
        // than count may be added; a count of 0 or less adds nothing.
        for (int added = 0, tries = 0; added < count && tries < 8 * count; ++tries) {
            const SJIS& name = names[rng_.Skewed(names.size())];
            // Duplicates are checked across the whole table, so a tree already in T1 is never
            // added again for T2.
            if (std::any_of(rows_.begin(), rows_.end(),
                            [&](const PlantRow& r) { return r.name == name; })) {
                continue;
            }
            // Every cell starts empty, and only the chosen columns receive codes.
            PlantRow row{name, std::vector<SJIS>(kColumns)};
            row.cells[column] = DominanceCode(rng_, firstDominant && added == 0);
            // When alsoIn equals column, as for herbs and mosses, no second cell is ever filled.
            if (alsoIn != column && rng_.Chance(0.3))
                row.cells[alsoIn] = DominanceCode(rng_, false);
            rows_.push_back(std::move(row));
            ++added;
        }
    }
    // Moves the rows out, which leaves the builder empty.
    std::vector<PlantRow> Take() { return std::move(rows_); }

  private:
    Rng& rng_;
    std::vector<PlantRow> rows_;
};

// Mostly two sub records a relevé (13..24 plants), some one or three: about twenty
// plants and two sub records on average.
int PlantTarget(Rng& rng) {
    // 10% of relevés get 6 to 12 plants, 80% get 13 to 24, and 10% get 25 to 34.
    double u = rng.Unit();
    if (u < 0.1) return rng.Between(6, 12);
    if (u < 0.9) return rng.Between(13, 24);
    return rng.Between(25, 34);
}

std::vector<PlantRow> PlantTable(Rng& rng, bool forest) {
    const SjisTables& t = Tables();
    const int target = PlantTarget(rng);
    TableBuilder table(rng);
    int mosses = rng.Between(0, 2);
    if (forest) {
        int trees = rng.Between(2, 5);
        // Example: with target 20, 5 trees and 1 moss, shrubs = 14 × 3 / 10 = 4 and herbs = 20 − 5
        // − 4 − 1 = 10. Trees split as max(1, 5 / 2) = 2 in T1 and 3 in T2.
        int shrubs = (target - trees - mosses) * 3 / 10;
        table.Add(t.trees, std::max(1, trees / 2), kT1, kT2, true);
        table.Add(t.trees, trees - std::max(1, trees / 2), kT2, kS, false);
        table.Add(t.shrubs, shrubs, kS, kH, false);
        table.Add(t.herbs, target - trees - shrubs - mosses, kH, kH, false);
    } else {
        // Open land has no trees, and its first herb is the dominant one.
        int shrubs = rng.Between(0, 2);
        table.Add(t.shrubs, shrubs, kS, kH, false);
        table.Add(t.herbs, target - shrubs - mosses, kH, kH, true);
    }
    table.Add(t.mosses, mosses, kM, kM, false);
    return table.Take();
}

// Latitude "T"/"W" + ddmmsss and longitude dddmmsss, seconds in tenths; the grid code of
// the third-level national mesh (8 digits) of the same point.
void SetPosition(Rng& rng, const Locality& at, char datum, PanelTexts& p) {
    // Degrees times 36000 gives tenths of seconds, and the jitter of ±1800 is ±3 minutes. For
    // example, 35.63 becomes 1282680.
    long long lat = static_cast<long long>(at.lat * 36000) + rng.Between(-1800, 1800);
    long long lon = static_cast<long long>(at.lon * 36000) + rng.Between(-1800, 1800);
    auto dms = [](long long tenths, int degreeDigits) {
        char buf[64];
        // Prints degrees, two-digit minutes and three-digit tenths of seconds. 1282680 prints as
        // "3537480": 35°, 37′ and 48.0″.
        std::snprintf(buf, sizeof buf, "%0*lld%02lld%03lld", degreeDigits, tenths / 36000,
                      tenths / 600 % 60, tenths % 600);
        return std::string(buf);
    };
    p.fields[kLA] = SJIS::Ascii(datum + dms(lat, 2));
    p.fields[kLO] = SJIS::Ascii(dms(lon, 3));
    // 24000 tenths is 40 minutes of latitude. Without jitter, 高尾山 gives 1282680 / 24000 = 53 and
    // 139 − 100 = 39, so mesh1 is 5339.
    long long mesh1 = (lat / 24000) * 100 + (lon / 36000 - 100);
    // Continuing the example: 10680 / 3000 = 3 and 8640 / 4500 = 1 give mesh2 31, and 1680 / 300 =
    // 5 and 4140 / 450 = 9 give mesh3 59. The grid code is 53393159.
    long long mesh2 = (lat % 24000) / 3000 * 10 + (lon % 36000) / 4500;
    long long mesh3 = (lat % 3000) / 300 * 10 + (lon % 4500) / 450;
    p.fields[kGR] = Digits(mesh1 * 10000 + mesh2 * 100 + mesh3, 8);
}

void SetLayers(Rng& rng, bool forest, PanelTexts& p) {
    // Covers are drawn in steps of 5, so coverLo 12 and coverHi 19 give 60 to 95.
    auto set = [&](int position, int heightLo, int heightHi, int coverLo, int coverHi) {
        p.fields[kHeightField + position - 1] = Number(rng.Between(heightLo, heightHi));
        p.fields[kCoverField + position - 1] = Number(rng.Between(coverLo, coverHi) * 5);
    };
    if (forest) {
        set(1, 12, 30, 12, 19);
        set(2, 6, 12, 2, 10);
        set(3, 2, 5, 2, 12);
    } else if (rng.Chance(0.3)) {
        set(3, 1, 2, 1, 4);
    }
    // Position 5 is always set: 0.8 m in forest, 1 or 2 m otherwise, with a cover of 10 to 95 or
    // 70 to 95. Position 7 is set 30% of the time, with a cover of 1 to 10 that is not multiplied
    // by 5.
    p.fields[kHeightField + 4] = SJIS::Ascii(forest ? "0.8" : std::to_string(rng.Between(1, 2)));
    p.fields[kCoverField + 4] = Number(rng.Between(forest ? 2 : 14, 19) * 5);
    if (rng.Chance(0.3)) {
        p.fields[kHeightField + 6] = SJIS::Ascii("0.05");
        p.fields[kCoverField + 6] = Number(rng.Between(1, 10));
    }
}

void SetSite(Rng& rng, long long n, bool forest, int plants, PanelTexts& p) {
    const SjisTables& t = Tables();
    // One index picks both the Locality data and its Shift-JIS name.
    const std::size_t where = rng.Next() % std::size(kLocalities);
    const Locality& at = kLocalities[where];
    const int year = rng.Between(1975, 2012);
    // Example: record 42 at 高尾山 becomes "TK000042". Numbers are taken modulo a million.
    p.fields[kRN] = SJIS::Ascii(at.code + Digits(n % 1000000, 6).bytes());
    p.fields[kLC] = t.localities[where];
    // The date is yyyymmdd, with a month from 5 to 10 and a day from 1 to 28, for example
    // 19870715.
    p.fields[kDT] = Digits(year * 10000 + rng.Between(5, 10) * 100 + rng.Between(1, 28), 8);
    // Surveys before 2002 are marked 'T' and later ones 'W'.
    SetPosition(rng, at, year < 2002 ? 'T' : 'W', p);
    p.fields[kEL] = Number(rng.Between(at.lowM, at.highM));
    p.fields[9] = SJIS::Ascii(rng.Pick(kAspects));
    p.fields[10] = Number(rng.Between(0, 40));
    p.fields[11] = rng.Pick(t.positions);
    p.fields[12] = rng.Pick(t.micro);
    p.fields[13] = rng.Pick(t.geology);
    p.fields[14] = SJIS::Ascii(rng.Pick(kSoils));
    p.fields[15] = SJIS::Ascii(forest ? rng.Pick(kAreas) : rng.Pick(kSmallAreas));
    SetLayers(rng, forest, p);
    // The plant count is the number of table rows actually built, which can fall below the target.
    p.fields[kNS] = Number(plants);
    p.fields[kST] = SJIS::Ascii("5");
    p.fields[kDM] = SJIS::Ascii("2");
    p.fields[kEX] = rng.Pick(t.surveyors);
    p.fields[kRM] = rng.Pick(t.remarks);
    // Typed in within a few years of the survey.
    const int entered = std::min(2015, year + rng.Between(0, 3));
    p.fields[kCR] = Digits(entered * 10000 + rng.Between(1, 12) * 100 + rng.Between(1, 28), 8);
    p.fields[kED] = p.fields[kCR];
}

bool SameReleve(const Releve& a, const Releve& b) {
    // Plants are compared from index 1 through plantCount.
    if (a.plantCount != b.plantCount || a.site.bytes != b.site.bytes) return false;
    for (int i = 1; i <= a.plantCount; ++i) {
        if (a.plants[i].nam != b.plants[i].nam || a.plants[i].dom != b.plants[i].dom) return false;
    }
    return true;
}

}  // namespace

GeneratedTexts GenerateReleveTexts(long long n, std::uint64_t seed) {
    // Mixing n into the seed gives each record its own stream, so no record depends on the ones
    // before it. The order of the calls below fixes every value, and reordering them changes the
    // whole database.
    Rng rng(seed ^ (static_cast<std::uint64_t>(n) * 0xd1b54a32d192ed03ULL));
    GeneratedTexts out;
    // 80% of relevés are forest.
    const bool forest = rng.Chance(0.8);
    out.rows = PlantTable(rng, forest);
    SetSite(rng, n, forest, static_cast<int>(out.rows.size()), out.panel);
    return out;
}

void GenerateReleve(long long n, Releve& r, std::uint64_t seed) {
    GeneratedTexts texts = GenerateReleveTexts(n, seed);
    GetDataFromPanel(texts.panel, texts.rows, texts.layerCount, r);
}

StoreError AppendGenerated(Database& db, long long first, long long count, std::uint64_t seed) {
    // A single Releve on the heap is filled again for each record.
    auto r = std::make_unique<Releve>();
    // Writes are not synced one by one; callers must call Sync afterwards, as GenerateDatabase
    // does.
    db.SetSyncEachWrite(false);
    for (long long n = first; n < first + count; ++n) {
        GenerateReleve(n, *r, seed);
        // Each relevé is appended after the current last record. The first error stops the loop
        // and leaves the earlier records written.
        StoreError e = db.WriteReleve(db.RecordCount() + 1, *r);
        if (e != StoreError::None) return e;
    }
    return StoreError::None;
}

GenerateResult GenerateDatabase(const std::string& path, long long count, std::uint64_t seed) {
    GenerateResult result;
    Database db;
    if (!db.CreateDatabase(path, ItemNames::Defaults())) {
        result.error = "ファイルを作成できません: " + path;
        return result;
    }
    if (StoreError e = AppendGenerated(db, 1, count, seed); e != StoreError::None) {
        result.error = StoreErrorMessage(e);
        return result;
    }
    if (!db.Sync()) {
        result.error = StoreErrorMessage(StoreError::IoError);
        return result;
    }
    // A few relevés read back must be exactly the ones generated.
    auto expected = std::make_unique<Releve>();
    auto read = std::make_unique<Releve>();
    // With count 200, records 1, 100 and 200 are checked. With count 1, record 1 is checked three
    // times.
    for (long long n : {1LL, (count + 1) / 2, count}) {
        if (n < 1) continue;
        GenerateReleve(n, *expected, seed);
        // A negative result from ReadReleve counts as a read failure.
        if (db.ReadReleve(n, *read) < 0 || !SameReleve(*expected, *read)) {
            result.error = "生成したレコードを読み戻せません: " + std::to_string(n);
            return result;
        }
    }
    result.ok = true;
    // The counts are read from the database after writing, not taken from count.
    result.records = db.RecordCount();
    result.subRecords = db.SubRecordCount();
    return result;
}

std::vector<std::string_view> GeneratorPlantNames() {
    std::vector<std::string_view> all;
    // Names are listed in the order trees, shrubs, herbs, mosses.
    for (auto list : {TreeNames(), ShrubNames(), HerbNames(), MossNames()}) {
        all.insert(all.end(), list.begin(), list.end());
    }
    return all;
}

std::vector<std::string_view> GeneratorLocalityNames() {
    std::vector<std::string_view> all;
    // Names are listed in kLocalities order.
    for (const auto& l : kLocalities) all.push_back(l.name);
    return all;
}

}  // namespace kep
