#pragma once

#include <array>
#include <vector>

#include "store/releve.h"
#include "text/sjis.h"

namespace kep {

// The screen's texts as the site block takes them: status bar dates, Edit2..Edit30,
// the layer and dominance selectors, surveyor and remarks. Index = field number.
struct PanelTexts {
    std::array<SJIS, kFieldCount> fields;
};

// One plant table row: the name cell and the layer cells (column j at cells[j - 1]).
struct PlantRow {
    SJIS name;
    std::vector<SJIS> cells;
};

// Screen to memory. Fills site block and plant array of r from the panel texts and
// the table rows (data rows only, without the title row), sets r.plantCount, and writes
// each normalised dominance code back into its cell as the table shows it afterwards.
// Layer cells are stored by the layer set of layerCount.
void GetDataFromPanel(const PanelTexts& panel, std::vector<PlantRow>& rows, int layerCount,
                      Releve& r);

}  // namespace kep
