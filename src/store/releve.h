#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "text/sjis.h"

namespace kep {

constexpr std::size_t kSiteBlockSize = 248;
constexpr std::size_t kNameWidth = 28;
constexpr std::size_t kDomWidth = 14;
constexpr std::size_t kOnespSize = kNameWidth + kDomWidth;
constexpr int kFieldCount = 35;
constexpr int kLayerPositions = 7;
constexpr int kPlantsPerSubRecord = 12;
constexpr int kMaxChainRecords = 30;
constexpr int kMaxPlants = kPlantsPerSubRecord * kMaxChainRecords;  // 360
constexpr int kPlantArraySize = 720;                                // used from entry 1
// Entries 1..30 hold the chain; entry 31 is the always-zero link after a full chain.
constexpr int kChainArraySize = kMaxChainRecords + 2;

// Field numbers of the site block that other code names directly.
enum Field : int {
    kCR = 0,
    kED = 1,
    kRN = 2,
    kLC = 3,
    kDT = 4,
    kLA = 5,
    kLO = 6,
    kGR = 7,
    kEL = 8,
    kNS = 30,
    kST = 31,
    kDM = 32,
    kEX = 33,
    kRM = 34
};

enum class Align { Left, Right, Char };

struct FieldSpec {
    const char* code;
    int offset;
    int width;
    Align align;
};

// Layout of the 35 site fields, in field-number order.
const FieldSpec& FieldInfo(int field);

// "CR:ED:...:RM:$": the field-code list; a code's number is its position / 3.
extern const char* const kFieldCodeList;
// Position of code in the field-code list divided by 3, or -1 if absent.
int FieldCodeIndex(std::string_view code);

// Default label captions (UTF-8) of field numbers 2..34.
std::string_view DefaultItemName(int field);

// The 248 bytes stored first in a main record.
struct SiteBlock {
    std::array<char, kSiteBlockSize> bytes;

    SiteBlock() { bytes.fill(' '); }
    std::string_view Field(int field) const;
    std::span<char> FieldSpan(int field);
    // Stores text by the field's alignment rule (cut or padded to its width).
    void SetField(int field, const SJIS& text);
};

// One plant: 28-byte name, then seven 2-byte dominance codes (layer positions 1..7).
struct Onesp {
    std::array<char, kNameWidth> nam;
    std::array<char, kDomWidth> dom;

    Onesp() { Clear(); }
    void Clear() {
        nam.fill(' ');
        dom.fill(' ');
    }
    std::string_view Name() const { return {nam.data(), nam.size()}; }
    std::string_view Code(int position) const { return {dom.data() + 2 * (position - 1), 2}; }
    void SetCode(int position, std::string_view twoBytes) {
        std::copy_n(twoBytes.begin(), 2, dom.begin() + 2 * (position - 1));
    }
    bool IsBlankName() const {
        for (char c : nam) {
            if (static_cast<unsigned char>(c) > ' ') return false;
        }
        return true;
    }
};
static_assert(sizeof(Onesp) == kOnespSize);

// Dominance code storage rule: empty -> two spaces, one byte -> space + byte,
// longer -> first two bytes.
SJIS NormalizedCode(const SJIS& cell);

// Layer positions (1..7) that the layer columns 1..count are stored in;
// empty for a count without layer columns.
std::vector<int> LayerPositionsFor(int layerCount);
// Column titles of the layer columns (ASCII).
std::vector<std::string_view> LayerTitlesFor(int layerCount);
// True for the layer counts the table can show: 0, 1, 2, 3, 5 and 7.
bool IsKnownLayerCount(int layerCount);

// The current relevé: site block, plant array (entries 1..719) and chain array (1..30).
struct Releve {
    SiteBlock site;
    std::array<Onesp, kPlantArraySize> plants;
    std::array<long long, kChainArraySize> chain{};
    int plantCount = 0;

    // Every read clears the array first, so clearing must be cheap on a walk over many
    // relevés: only entries up to `filled` can hold anything. Code that writes entries
    // directly, other than ReadReleve and GetDataFromPanel, notes it with NoteFilled.
    int filled = kPlantArraySize - 1;
    void ClearPlantArray();
    void NoteFilled(int lastEntry) {
        filled = std::max(filled, std::min(lastEntry, kPlantArraySize - 1));
    }
    void ClearChain() { chain.fill(0); }
    // Leading entries from 1 whose trimmed name is not empty, at most limit.
    int CountPlants(int limit = kPlantArraySize - 1) const;
};

}  // namespace kep
