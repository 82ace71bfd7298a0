#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "store/releve.h"
#include "text/sjis.h"

namespace kep {

enum class PlantOperator { Or = 0, And = 1, Not = 2 };

// One row of the extraction panel: plant name box, minimum cover box, operator group.
struct PlantCondition {
    SJIS name;                          // the name box as typed, not trimmed
    SJIS coverText = SJIS::Ascii("+");  // the cover box text, shown in the title
    int minCover = 0;                   // 0 for "+", 1..5 for "1".."5"
    PlantOperator op = PlantOperator::And;
};

using ExtractionCondition = std::array<PlantCondition, 3>;

// Index of a minimum cover text: "+" is 0, "1".."5" are 1..5 (blanks around ignored); none
// for anything else.
std::optional<int> CoverIndex(std::string_view coverText);

// The sign of an operator in the title: OR "x", AND "+", NOT "-".
char OperatorSign(PlantOperator op);
// "OR", "AND", "NOT" (any letter case); none for anything else.
std::optional<PlantOperator> OperatorFromText(std::string_view text);

// Builds a row from the panel's texts (UTF-8). Fails with a message for a name or cover
// text outside Shift-JIS, a name of more than 28 bytes, or a cover that is not an item.
struct PlantConditionInput {
    PlantCondition row;
    std::string error;
};
PlantConditionInput MakePlantCondition(std::string_view nameUtf8, std::string_view coverUtf8,
                                       PlantOperator op);

// The message for a condition no relevé could meet by itself (every name box empty),
// or empty when the condition can run.
std::string CheckExtractionCondition(const ExtractionCondition& condition);

// Rows that take part: row 1 always, row 2 when its name is not empty, row 3 only when
// rows 2 and 3 both have names.
int ActiveRows(const ExtractionCondition& condition);

// "kanto アカマツ(2)+コナラ(+)": database name, then the taking part rows.
SJIS ExtractionTitle(const SJIS& databaseName, const ExtractionCondition& condition);

// Does the relevé just read hold a plant named `name` (compared with the trimmed stored
// names) with a cover of at least minCover in a layer of its own layer set? Only the
// cover digits "1".."6" meet a minimum above "+"; "+", "*", "r", "c", "e", a blank and
// anything else never do. None when minCover is above 0, the plant is there and the
// relevé's layer count byte is not a number.
std::optional<bool> ReleveHasPlant(const Releve& r, const SJIS& name, int minCover);

// The rows folded left to right without precedence. None: see ReleveHasPlant.
std::optional<bool> ConditionMet(const Releve& r, const ExtractionCondition& condition);

}  // namespace kep
