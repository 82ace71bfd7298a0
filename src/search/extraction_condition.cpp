/*
 * Tests relevés against up to three plant rows of an extraction panel, and builds those rows and
 * the title from what was typed. MakePlantCondition checks and converts the panel's texts, and
 * ActiveRows decides how many rows take part. ConditionMet asks ReleveHasPlant about each active
 * row and folds the answers left to right with Fold, without precedence. When a minimum above "+"
 * is set, ReleveHasPlant reads the layer count to know which cover positions to check. An
 * unreadable count turns the whole answer into none.
 */
#include "search/extraction_condition.h"

#include <algorithm>

#include "search/record_match.h"
#include "search/search_word.h"
#include "text/fixed_width.h"
#include "text/numbers.h"

namespace kep {
namespace {

// Folds one further row into the result so far.
bool Fold(bool previous, bool has, PlantOperator op) {
    switch (op) {
        case PlantOperator::Or:
            return has || previous;
        case PlantOperator::And:
            return has && previous;
        case PlantOperator::Not:
            // NOT keeps the result only where the plant is absent: "A NOT B" holds for relevés
            // with A and without B.
            return !has && previous;
    }
    // Reached only for a value outside the three operators; the result so far then stands.
    return previous;
}

// The cover character of a stored code: its first byte after leading blanks.
std::optional<char> CoverCharacter(std::string_view code) {
    // find_first_not_of gives npos for an all-blank code, and clamping it to the size leaves rest
    // empty.
    std::string_view rest = code.substr(std::min(code.find_first_not_of(' '), code.size()));
    if (rest.empty()) return std::nullopt;
    return rest.front();
}

bool MeetsCover(std::string_view code, int minCover) {
    auto c = CoverCharacter(code);
    // Digits are compared by value, so with minimum 5 a "5" or "6" meets it and "4" does not.
    return c && *c >= '1' && *c <= '6' && *c - '0' >= minCover;
}

}  // namespace

std::optional<int> CoverIndex(std::string_view coverText) {
    std::string_view t = TrimBytes(coverText);
    if (t == "+") return 0;
    if (t.size() == 1 && t[0] >= '1' && t[0] <= '5') return t[0] - '0';
    return std::nullopt;
}

char OperatorSign(PlantOperator op) {
    switch (op) {
        case PlantOperator::Or:
            return 'x';
        case PlantOperator::And:
            return '+';
        case PlantOperator::Not:
            return '-';
    }
    return '+';
}

std::optional<PlantOperator> OperatorFromText(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        // Only ASCII letters are folded, so "or" and "Or" both give OR.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    if (upper == "OR") return PlantOperator::Or;
    if (upper == "AND") return PlantOperator::And;
    if (upper == "NOT") return PlantOperator::Not;
    return std::nullopt;
}

PlantConditionInput MakePlantCondition(std::string_view nameUtf8, std::string_view coverUtf8,
                                       PlantOperator op) {
    PlantConditionInput in;
    in.row.op = op;
    // The checks run in order and the first failure returns its message, with the row only partly
    // filled.
    if (!HasSjisForm(nameUtf8)) {
        in.error = "植物名に Shift-JIS で表せない文字があります: " + std::string(nameUtf8);
        return in;
    }
    in.row.name = ToSjis(nameUtf8);
    // The length limit counts Shift-JIS bytes, not characters.
    if (in.row.name.size() > kNameWidth) {
        in.error = "植物名が長すぎます（28バイトまで）: " + std::string(nameUtf8);
        return in;
    }
    auto cover = CoverIndex(coverUtf8);
    if (!cover) {
        in.error = "最低値は +, 1, 2, 3, 4, 5 のいずれかです: " + std::string(coverUtf8);
        return in;
    }
    in.row.minCover = *cover;
    // The cover text is kept trimmed, so " 2 " shows as "(2)" in the title.
    in.row.coverText = SJIS::Ascii(TrimBytes(coverUtf8));
    return in;
}

std::string CheckExtractionCondition(const ExtractionCondition& condition) {
    bool anyName = std::any_of(condition.begin(), condition.end(),
                               [](const PlantCondition& c) { return !c.name.empty(); });
    return anyName ? std::string() : std::string("植物名を入力してください");
}

int ActiveRows(const ExtractionCondition& condition) {
    // An empty row 2 ends the list even when row 3 has a name.
    if (condition[1].name.empty()) return 1;
    return condition[2].name.empty() ? 2 : 3;
}

SJIS ExtractionTitle(const SJIS& databaseName, const ExtractionCondition& condition) {
    SJIS title = databaseName + SJIS::Ascii(" ");
    for (int i = 0; i < ActiveRows(condition); ++i) {
        const PlantCondition& c = condition[static_cast<std::size_t>(i)];
        // Rows 2 and 3 are preceded by their operator's sign; row 1's operator is never shown.
        if (i > 0) title += SJIS::Ascii(std::string(1, OperatorSign(c.op)));
        title += c.name + SJIS::Ascii("(") + c.coverText + SJIS::Ascii(")");
    }
    return title;
}

std::optional<bool> ReleveHasPlant(const Releve& r, const SJIS& name, int minCover) {
    const std::string_view plants = PlantEntries(r);
    // Each row holding the name in turn, until one has the cover.
    for (std::size_t i = 0;;) {
        // PlantRowIn gives the 1-based row of the first match in the slice, or 0. Adding it to i
        // makes i the plant's own index, and the next slice starts just after that plant. For a
        // name at plants 2 and 5, the first call gives 2 (i=2) and the second gives 3 (i=5).
        const int row = PlantRowIn(plants.substr(kOnespSize * i), name.view());
        if (row == 0) return false;
        i += static_cast<std::size_t>(row);
        const Onesp& plant = r.plants[i];
        // At minimum "+" the first row holding the name is enough, and the layer count is never
        // read.
        if (minCover <= 0) return true;
        auto layers = StrictInt(r.site.Field(kST));
        if (!layers) return std::nullopt;
        for (int position : LayerPositionsFor(static_cast<int>(*layers))) {
            if (MeetsCover(plant.Code(position), minCover)) return true;
        }
    }
}

std::optional<bool> ConditionMet(const Releve& r, const ExtractionCondition& condition) {
    bool matched = false;
    for (int i = 0; i < ActiveRows(condition); ++i) {
        const PlantCondition& c = condition[static_cast<std::size_t>(i)];
        auto has = ReleveHasPlant(r, c.name, c.minCover);
        // None from any row stops the fold, and later rows are not tested.
        if (!has) return std::nullopt;
        // Row 1 has nothing to fold into: OR and AND both just ask for the plant.
        matched = i == 0 ? (*has != (c.op == PlantOperator::Not)) : Fold(matched, *has, c.op);
    }
    return matched;
}

}  // namespace kep
