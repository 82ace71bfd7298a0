#pragma once

#include <string>
#include <string_view>

#include "geo/coordinate_text.h"
#include "geo/geo_result.h"

namespace kep {

// Asked (Yes/No) before the grid code box is filled from latitude and longitude.
inline constexpr std::string_view kAskGridFromLatLong = "緯度経度から区画コードを計算しますか？";

// The 8-digit third-mesh code (JIS X 0410) of a latitude and longitude field. The running
// values are held as 32-bit floats at the same steps as the codes already stored in users'
// files, so a point on a cell edge falls in the same cell it always did. Fails with the
// message of ReadLatitude / ReadLongitude.
GeoResult<std::string> GridFromIkei(std::string_view latitudeField,
                                    std::string_view longitudeField);
std::string GridFromIkei(const Dms& latitude, const Dms& longitude);

struct GridPoint {
    std::string latitude;   // 7 characters, no datum letter ("3540450")
    std::string longitude;  // 8 characters ("13945225")
    long double latitudeDegrees = 0;
    long double longitudeDegrees = 0;
};

// The position a grid code names: a 6-digit code the south-west corner of its second mesh,
// a 7-digit code the south-west corner of its quarter (5-times mesh), an 8-digit code the
// centre of its third mesh. A tail after "N" (from the 7th character on) or after "." is
// dropped ("53394611.01" is 53394611). Fails for fewer than 6 or more than 8 digits, a
// character that is not a digit, a mesh row or column above 7, a quarter other than 1..4,
// or a first mesh outside the mesh area.
GeoResult<GridPoint> GridToLatLong(std::string_view code);

}  // namespace kep
