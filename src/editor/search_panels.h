#pragma once

#include <QString>
#include <array>

#include "search/extraction_condition.h"
#include "search/extraction_line.h"

namespace kep {

// The search panel SearchPanel as the view shows it: the label by search kind and the word
// box EditSearchWord, which keeps its text between searches.
struct SearchPanelState {
    static constexpr int kMaxWordChars = 28;
    bool visible = false;
    QString label;  // LabelSearchWord: "植物" or "地名"
    QString word;
};

// One row of the extraction panel: EditName1..3, EditCov1..3, RG_Retr1..3.
struct ExtractionRowState {
    QString name;
    QString cover = QStringLiteral("+");
    PlantOperator op = PlantOperator::And;
};

// The extraction panel Panel_ToExtract: three rows, the form group ExractFormGroup, the
// counters LabSerachN and LabFitN.
struct ExtractionPanelState {
    bool visible = false;
    std::array<ExtractionRowState, 3> rows;
    int form = 0;  // 0 grid codes, 1 coordinates, 2 GPS POT
    QString searched = QStringLiteral("0");
    QString found = QStringLiteral("0");
    ExtractionKind Kind() const { return static_cast<ExtractionKind>(form + 4); }
};

// The detail items Extract1..3 of the extraction menu: a radio group whose clicked item
// inverts its mark, so every item can be off.
struct ExtractionDetail {
    bool extract1 = false;
    bool extract2 = true;
    bool extract3 = false;
    int Level() const { return extract3 ? 3 : (extract2 ? 2 : 1); }
    void Click(int item);
};

}  // namespace kep
