#include "store/panel_data.h"

#include <algorithm>
#include <array>

#include "text/fixed_width.h"

namespace kep {
namespace {

// First byte of the trimmed selector text; a blank selector stores a space.
char FirstCharacter(const SJIS& text) {
    std::string_view t = TrimBytes(text.view());
    return t.empty() ? ' ' : t[0];
}

void FillSiteBlock(const PanelTexts& panel, SiteBlock& site) {
    for (int field = 0; field < kFieldCount; ++field) {
        if (field == kST || field == kDM) {
            site.FieldSpan(field)[0] = FirstCharacter(panel.fields[field]);  // one byte wide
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
        // NormalizedCode in place: a row has a code in one or two of its layers, the other
        // cells are empty and become two spaces.
        SJIS& cell = row.cells[j];
        if (cell.size() == 0) {
            cell.Assign("  ");
        } else if (cell.size() == 1) {
            const char two[2] = {' ', cell.data()[0]};
            cell.Assign({two, 2});
        } else if (cell.size() > 2) {
            cell.Assign(cell.view().substr(0, 2));
        }
        entry.SetCode(positions[j], row.cells[j].view());
    }
    if (layerCount == 0) entry.SetCode(7, " +");
}

// The layer positions by layer count, laid out once: an import runs this for every relevé.
const std::vector<int>& PositionsFor(int layerCount) {
    static const auto table = [] {
        std::array<std::vector<int>, kLayerPositions + 1> byCount;
        for (int count = 0; count <= kLayerPositions; ++count)
            byCount[count] = LayerPositionsFor(count);
        return byCount;
    }();
    return table[layerCount >= 0 && layerCount <= kLayerPositions ? layerCount : 0];
}

}  // namespace

void GetDataFromPanel(const PanelTexts& panel, std::vector<PlantRow>& rows, int layerCount,
                      Releve& r) {
    FillSiteBlock(panel, r.site);
    r.ClearPlantArray();
    r.plantCount = PlantRowsInUse(rows);
    r.NoteFilled(r.plantCount);
    const std::vector<int>& positions = PositionsFor(layerCount);
    for (int i = 1; i <= r.plantCount; ++i) {
        StoreRow(rows[i - 1], positions, layerCount, r.plants[i]);
    }
}

}  // namespace kep
