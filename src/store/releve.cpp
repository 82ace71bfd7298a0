/*
 * Defines the fixed layout of the 248-byte site block: each of the 35 fields has a two-letter
 * code, an offset, a width and an alignment, and field numbers follow the table's order. Codes map
 * back to numbers through a 4096-entry table built at compile time, with the colon-separated code
 * list as the general fallback. Dominance codes are normalised to two bytes, and layer counts map
 * to the storage positions and titles of their columns. Releve keeps a high-water mark, filled, so
 * clearing the plant array touches only entries that may hold text.
 */
#include "store/releve.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "text/fixed_width.h"

namespace kep {
namespace {

// Fields follow one another without gaps, each starting where the previous one ends, and RM ends
// at byte 248, the site block size.
constexpr FieldSpec kFields[kFieldCount] = {
    {"CR", 0, 8, Align::Left},    {"ED", 8, 8, Align::Left},    {"RN", 16, 8, Align::Left},
    {"LC", 24, 8, Align::Left},   {"DT", 32, 8, Align::Left},   {"LA", 40, 8, Align::Left},
    {"LO", 48, 8, Align::Left},   {"GR", 56, 8, Align::Left},   {"EL", 64, 4, Align::Right},
    {"DR", 68, 4, Align::Right},  {"IC", 72, 4, Align::Right},  {"PO", 76, 4, Align::Right},
    {"MT", 80, 4, Align::Right},  {"GE", 84, 4, Align::Right},  {"SO", 88, 4, Align::Right},
    {"AR", 92, 4, Align::Right},  {"H1", 96, 4, Align::Right},  {"H2", 100, 4, Align::Right},
    {"H3", 104, 4, Align::Right}, {"H4", 108, 4, Align::Right}, {"H5", 112, 4, Align::Right},
    {"H6", 116, 4, Align::Right}, {"H7", 120, 4, Align::Right}, {"C1", 124, 4, Align::Right},
    {"C2", 128, 4, Align::Right}, {"C3", 132, 4, Align::Right}, {"C4", 136, 4, Align::Right},
    {"C5", 140, 4, Align::Right}, {"C6", 144, 4, Align::Right}, {"C7", 148, 4, Align::Right},
    {"NS", 152, 4, Align::Right}, {"ST", 156, 1, Align::Char},  {"DM", 157, 1, Align::Char},
    {"EX", 158, 10, Align::Left}, {"RM", 168, 80, Align::Left},
};

// Captions by field number; fields 0 and 1 have none.
constexpr std::string_view kDefaultNames[kFieldCount] = {
    "",
    "",
    "識別記号",
    "調査地名",
    "調査日付",
    "地点緯度",
    "地点経度",
    "地理区画",
    "標高 (m)",
    "傾斜方位",
    "傾斜角度",
    "地形位置",
    "微 地 形",
    "表層地質",
    "土 壌 型",
    "面積(㎡)",
    "高 木 層高さ(m)",
    "亜高木層高さ(m)",
    "低 木 層高さ(m)",
    "低木２層高さ(m)",
    "草 本 層高さ(m)",
    "草本２層高さ(m)",
    "コ ケ 層高さ(m)",
    "高 木 層植被率(%)",
    "亜高木層植被率(%)",
    "低 木 層植被率(%)",
    "低木２層植被率(%)",
    "草 本 層植被率(%)",
    "草本２層植被率(%)",
    "コ ケ 層植被率(%)",
    "出現種数",
    "階層数",
    "優占度桁",
    "調 査 者",
    "備　考",
};

// Field numbers by the two letters of their code, for the lookup of every site line read.
constexpr std::size_t LettersKey(char a, char b) {
    // Keeps the six low bits of each byte, giving a 12-bit key: 'C' gives 3 and 'R' gives 18, so
    // CR has key 3 * 64 + 18 = 210.
    return (static_cast<std::size_t>(static_cast<unsigned char>(a) & 0x3F) << 6) |
           (static_cast<unsigned char>(b) & 0x3F);
}

constexpr auto kCodeLetters = [] {
    std::array<std::array<char, 2>, kFieldCount> letters{};
    for (int field = 0; field < kFieldCount; ++field) {
        letters[field] = {kFields[field].code[0], kFields[field].code[1]};
    }
    return letters;
}();

constexpr auto kFieldByLetters = [] {
    std::array<signed char, 1 << 12> table{};
    // Keys that no code uses stay -1, which FieldCodeIndex reads as absent.
    for (auto& entry : table) entry = -1;
    for (int field = 0; field < kFieldCount; ++field) {
        table[LettersKey(kFields[field].code[0], kFields[field].code[1])] =
            static_cast<signed char>(field);
    }
    return table;
}();

// Fails the build if two codes land on one key, since the later one would overwrite the earlier.
static_assert([] {
    for (int field = 0; field < kFieldCount; ++field) {
        if (kFieldByLetters[LettersKey(kFields[field].code[0], kFields[field].code[1])] != field)
            return false;  // two codes share a key
    }
    return true;
}());

}  // namespace

const char* const kFieldCodeList =
    "CR:ED:RN:LC:DT:LA:LO:GR:EL:DR:IC:PO:MT:GE:SO:AR:H1:H2:H3:H4:H5:H6:H7:C1:C2:C3:C4:C5:C6:C7:"
    "NS:ST:DM:EX:RM:$";

const FieldSpec& FieldInfo(int field) {
    return kFields[field];
}

int FieldCodeIndex(std::string_view code) {
    if (code.size() == 3 && code[2] == ':') {
        // Every ":" of the list follows a whole code, so "XY:" can only match one: find it
        // by its two letters (every site line of an import comes here).
        const int field = kFieldByLetters[LettersKey(code[0], code[1])];
        // The table is keyed by six bits of each letter; the code itself decides.
        if (field < 0 || kCodeLetters[field][0] != code[0] || kCodeLetters[field][1] != code[1]) {
            return -1;
        }
        return field;
    }
    if (code.empty()) return -1;
    // Any other code is searched for as a substring of the list: "ST" is found at 93, giving 31,
    // and "$" gives 35, one past the last field.
    auto pos = std::string_view(kFieldCodeList).find(code);
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos / 3);
}

std::string_view DefaultItemName(int field) {
    return field >= 0 && field < kFieldCount ? kDefaultNames[field] : std::string_view();
}

std::string_view SiteBlock::Field(int field) const {
    // There is no range check, so field must lie in 0..34.
    const FieldSpec& f = kFields[field];
    return {bytes.data() + f.offset, static_cast<std::size_t>(f.width)};
}

std::span<char> SiteBlock::FieldSpan(int field) {
    const FieldSpec& f = kFields[field];
    return {bytes.data() + f.offset, static_cast<std::size_t>(f.width)};
}

void SiteBlock::SetField(int field, const SJIS& text) {
    // Right-aligned numbers are padded on the left; Left and Char fields are padded on the right.
    if (kFields[field].align == Align::Right) {
        PadLeftTo(text, FieldSpan(field));
    } else {
        PadRightTo(text, FieldSpan(field));
    }
}

SJIS NormalizedCode(const SJIS& cell) {
    // An empty cell becomes two spaces, "+" becomes " +", and "12a" keeps "12".
    if (cell.size() >= 2) return cell.Sub(0, 2);
    return SJIS::FromBytes(cell.empty() ? std::string("  ") : " " + cell.bytes());
}

// Column j of the table is stored at positions[j - 1]: with 5 layers, column 4 (" H") goes to
// position 5, and positions 4 and 6 stay unused.
std::vector<int> LayerPositionsFor(int layerCount) {
    switch (layerCount) {
        case 7:
            return {1, 2, 3, 4, 5, 6, 7};
        case 5:
            return {1, 2, 3, 5, 7};
        case 3:
            return {5, 6, 7};
        case 2:
            return {6, 7};
        case 1:
            return {7};
        default:
            return {};
    }
}

std::vector<std::string_view> LayerTitlesFor(int layerCount) {
    switch (layerCount) {
        case 7:
            return {"T1", "T2", "S1", "S2", "H1", "H2", " M"};
        case 5:
            return {"T1", "T2", " S", " H", " M"};
        case 3:
            return {"V1", "V2", "V3"};
        case 2:
            return {"V1", "V2"};
        case 1:
            return {"V1"};
        default:
            return {};
    }
}

bool IsKnownLayerCount(int layerCount) {
    // 0 is accepted although it has no layer columns; LayerPositionsFor(0) is empty.
    return layerCount == 0 || layerCount == 1 || layerCount == 2 || layerCount == 3 ||
           layerCount == 5 || layerCount == 7;
}

void Releve::ClearPlantArray() {
    // One fill of the used block (entries are 42 bytes of text without padding).
    static_assert(sizeof(plants) == kPlantArraySize * kOnespSize);
    if (filled > 0) {
        // The fill starts at entry 1 and never touches entry 0. filled starts at 719, so the first
        // clear blanks the whole used range.
        std::memset(static_cast<void*>(plants.data() + 1), ' ', kOnespSize * filled);
    }
    filled = 0;
}

int Releve::CountPlants(int limit) const {
    int n = 0;
    while (n < limit && n + 1 < kPlantArraySize && !plants[n + 1].IsBlankName()) ++n;
    return n;
}

}  // namespace kep
