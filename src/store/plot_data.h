#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "store/panel_data.h"
#include "store/releve.h"

namespace kep {

// What the screen shows of a relevé just read: the memory-to-screen direction.
struct PlotData {
    bool hasPlants = false;                // a relevé without plants shows an empty panel
    std::array<SJIS, kFieldCount> fields;  // trimmed bytes of every field
    int layerCount = 5;
    int domDigits = 2;
    bool layerCountRepaired = false;   // ST or DM held no usable digit
    std::optional<std::string> datum;  // "Tokyo" or "WGS84"; none leaves the selector
    std::vector<PlantRow> rows;        // name and layer cells, trimmed
};

// ST and DM that are not usable digits show as the start-up defaults, 5 layers and
// 2 dominance digits. The datum follows the first byte of a non-empty latitude.
PlotData PlotDataOf(const Releve& r);

}  // namespace kep
