#pragma once

#include <string>

#include "geo/geo_result.h"

namespace kep {

// The three position texts of the site panel (Shift-JIS bytes; valid values are ASCII).
struct PositionTexts {
    std::string latitude;
    std::string longitude;
    std::string grid;
};

// Coarsens a position to its second mesh: the grid code keeps its 6 digits, the longitude
// dddmms, the latitude its datum letter and ddmms (the tens digit of the seconds stays, the
// rest of the precision goes). Fails, changing nothing, when the code does not begin with
// 6 digits.
GeoResult<PositionTexts> RoundTo2ndMesh(const PositionTexts& position);

// Coarsens an 8-digit third-mesh code to the quarter of the second mesh it lies in (the
// 5-times mesh: 1 south-west, 2 south-east, 3 north-west, 4 north-east); latitude and
// longitude are cut as for the second mesh. Fails, changing nothing, unless the code is
// 8 digits.
GeoResult<PositionTexts> RoundTo5baiMesh(const PositionTexts& position);

}  // namespace kep
