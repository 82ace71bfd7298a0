#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "geo/geo_result.h"

namespace kep {

// The two items of the datum selector; the first letter of each heads a latitude.
inline constexpr std::string_view kDatumWgs84 = "WGS84";
inline constexpr std::string_view kDatumTokyo = "Tokyo";

// The area of the regional mesh of Japan: first-mesh rows 30..68 and columns 22..53.
// Outside it a grid code is not one of the national codes, so no routine makes one.
inline constexpr int kMeshSouthDegrees = 20;  // inclusive
inline constexpr int kMeshNorthDegrees = 46;  // exclusive
inline constexpr int kMeshWestDegrees = 122;  // inclusive
inline constexpr int kMeshEastDegrees = 154;  // exclusive

// Degrees, minutes, whole seconds and the tenths digit, as the field digits say.
struct Dms {
    int degrees = 0;
    int minutes = 0;
    int seconds = 0;
    int tenths = 0;
};

struct Latitude {
    char letter = 0;  // 'T', 'W', or 0 when the text has none (the "0" placeholder included)
    Dms dms;
};

// A latitude field ("W3540305", "T354030", "3540305"; Shift-JIS bytes, blanks around are
// ignored). Short texts are filled with zeros ("W354030" is W3540300). Fails with a message
// for an empty text, a letter other than T or W, a character that is not a digit, more than
// 7 digits, minutes or seconds of 60 or more, or a latitude outside the mesh area.
GeoResult<Latitude> ReadLatitude(std::string_view field);

// A longitude field ("13945123", dddmmsss); the same rules with 8 digits.
GeoResult<Dms> ReadLongitude(std::string_view field);

// The datum selector text a stored latitude stands for: "Tokyo" for a leading "T", "WGS84"
// for a leading "W", none otherwise (the selector then keeps what it shows).
std::optional<std::string_view> DatumOfLatitude(std::string_view field);

// The latitude box after the user typed `typed`: the letter of the datum in force (first
// character of the selector text) in front of the digits. A letter or the "0" placeholder
// already in front is replaced; an empty box stays empty.
std::string LatitudeWithDatum(std::string_view typed, std::string_view datumSelector);

}  // namespace kep
