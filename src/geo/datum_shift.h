#pragma once

#include <string_view>

#include "geo/geo_result.h"
#include "geo/mesh_rounding.h"

namespace kep {

struct LatLong {
    long double latitude = 0;
    long double longitude = 0;
};

// The fixed linear shift from the Tokyo datum to WGS84, in decimal degrees; both results
// are computed from the unchanged inputs.
LatLong TokyoToWgs84(LatLong tokyo);

enum class DatumShiftKind {
    Shifted,          // position holds the new latitude ("W…"), longitude and grid code
    SelectorIsWgs84,  // the selector reads exactly "WGS84": nothing to do
    AlreadyWgs84,     // the latitude carries "W": it is never shifted a second time
};

struct DatumShift {
    DatumShiftKind kind = DatumShiftKind::SelectorIsWgs84;
    PositionTexts position;  // only with Shifted
};

// The datum command on the three texts of the site panel and the selector. It runs unless
// the selector is exactly "WGS84"; a latitude with "T", with no letter or with the "0"
// placeholder is taken as Tokyo. After a shift the selector is to read "WGS84". Fails with
// the message of ReadLatitude / ReadLongitude / GridFromIkei; then nothing is to change.
GeoResult<DatumShift> ShiftTokyoToWgs84(std::string_view latitudeField,
                                        std::string_view longitudeField,
                                        std::string_view datumSelector);

// Shown when the command finds the latitude already in WGS84 while the selector says otherwise.
inline constexpr std::string_view kAlreadyWgs84Message = "緯度はすでにWGS84です。変換しません";

}  // namespace kep
