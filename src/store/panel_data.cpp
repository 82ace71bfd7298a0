#include "store/panel_data.h"

#include <algorithm>

#include "text/fixed_width.h"

namespace kep {
namespace {

// First byte of the trimmed selector text; a blank selector stores a space.
SJIS FirstCharacter(const SJIS& text) {
    SJIS t = Trimmed(text);
    return t.empty() ? SJIS::Ascii(" ") : t.Sub(0, 1);
}

void FillSiteBlock(const PanelTexts& panel, SiteBlock& site) {
    for (int field = 0; field < kFieldCount; ++field) {
        if (field == kST || field == kDM) {
            site.SetField(field, FirstCharacter(panel.fields[field]));
        } else {
            site.SetField(field, panel.fields[field]);
        }
    }
}

int PlantRowsInUse(const std::vector<PlantRow>& rows) {
    int count = std::min<int>(static_cast<int>(rows.size()), kPlantArraySize - 1);
    while (count > 0 && rows[count - 1].name.empty()) --count;
    return count;
}

void StoreRow(PlantRow& row, const std::vector<int>& positions, int layerCount, Onesp& entry) {
    PadRightTo(row.name, entry.nam);
    if (row.cells.size() < positions.size()) row.cells.resize(positions.size());
    for (std::size_t j = 0; j < positions.size(); ++j) {
        // A code of two bytes is stored as it stands, the usual case.
        if (row.cells[j].size() != 2) row.cells[j] = NormalizedCode(row.cells[j]);
        entry.SetCode(positions[j], row.cells[j].view());
    }
    if (layerCount == 0) entry.SetCode(7, " +");
}

}  // namespace

void GetDataFromPanel(const PanelTexts& panel, std::vector<PlantRow>& rows, int layerCount,
                      Releve& r) {
    FillSiteBlock(panel, r.site);
    r.ClearPlantArray();
    r.plantCount = PlantRowsInUse(rows);
    r.NoteFilled(r.plantCount);
    const std::vector<int> positions = LayerPositionsFor(layerCount);
    for (int i = 1; i <= r.plantCount; ++i) {
        StoreRow(rows[i - 1], positions, layerCount, r.plants[i]);
    }
}

}  // namespace kep
