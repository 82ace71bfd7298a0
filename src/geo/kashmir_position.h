#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "geo/geo_result.h"

namespace kep {

// What a position copied from the map viewer fills in the site panel.
struct KashmirPosition {
    std::string datum;                     // selector text: "Tokyo" or "WGS84"
    std::string latitude;                  // letter and 7 digits ("W3540305")
    std::string longitude;                 // 8 digits ("13945123")
    std::string grid;                      // GridFromIkei of the two
    std::optional<std::string> elevation;  // whole metres; none leaves the elevation box as is
};

// Reads the clipboard text (UTF-8) of the map viewer: blanks removed, then values split as
// comma text (line breaks separate too): 2 latitude dd?mmsst, 3 longitude ddd?mmsst,
// 4 elevation in metres, 5 the datum (or 6 when 5 is empty). Checked whole: any fault gives
// a message and no position, so no box changes. An elevation that is not a decimal number,
// or does not fit the 4-character field, gives no elevation and the rest is still filled.
GeoResult<KashmirPosition> ReadKashmirPosition(std::string_view clipboardText);

// A decimal number ("120.5", "-3", ".5") rounded to the nearest integer, a half to the even
// neighbour, on the decimal digits themselves (no binary fraction in between). None for
// anything that is not such a number or does not fit a long long.
std::optional<long long> RoundHalfEven(std::string_view decimal);

}  // namespace kep
