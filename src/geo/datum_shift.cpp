/*
 * Converts a Tokyo-datum position from the site fields to WGS84. ShiftTokyoToWgs84 parses both
 * fields, turns them into numbers through DottedDms and ParseDms, and applies the linear formula
 * of TokyoToWgs84. It then formats the result with a "W" prefix and adds the grid code from
 * GridFromIkei. The result kind tells the caller whether the position was shifted or why nothing
 * was done.
 */
#include "geo/datum_shift.h"

#include <string>

#include "geo/coordinate_text.h"
#include "geo/dms.h"
#include "geo/grid_code.h"

namespace kep {
namespace {

// d.mmsss as the shift reads a field: the point goes after the degrees.
std::string DottedDms(const Dms& dms) {
    // Pads to two digits; for example, 35, 4, 3 and 5 give "35.04035".
    auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    return std::to_string(dms.degrees) + "." + two(dms.minutes) + two(dms.seconds) +
           std::to_string(dms.tenths);
}

}  // namespace

LatLong TokyoToWgs84(LatLong tokyo) {
    long double phi = tokyo.latitude;
    long double lambda = tokyo.longitude;
    return {phi - phi * 0.00010695L + lambda * 0.000017464L + 0.0046017L,
            lambda - phi * 0.000046038L - lambda * 0.000083043L + 0.01004L};
}

GeoResult<DatumShift> ShiftTokyoToWgs84(std::string_view latitudeField,
                                        std::string_view longitudeField,
                                        std::string_view datumSelector) {
    // A selector reading exactly "WGS84" returns before any parsing, so invalid fields do not fail
    // then.
    if (datumSelector == kDatumWgs84) return DatumShift{DatumShiftKind::SelectorIsWgs84, {}};
    auto latitude = ReadLatitude(latitudeField);
    if (!latitude) return GeoResult<DatumShift>::Fail(latitude.error());
    auto longitude = ReadLongitude(longitudeField);
    if (!longitude) return GeoResult<DatumShift>::Fail(longitude.error());
    // Checked after parsing, so a W latitude with bad digits still fails. Both T and no letter are
    // shifted as Tokyo.
    if (latitude->letter == 'W') return DatumShift{DatumShiftKind::AlreadyWgs84, {}};

    // Both texts were checked above, so ParseDms has a value for them.
    LatLong wgs =
        TokyoToWgs84({*ParseDms(DottedDms(latitude->dms)), *ParseDms(DottedDms(*longitude))});
    // The grid code is left empty until GridFromIkei succeeds.
    PositionTexts shifted{"W" + FormatDms(wgs.latitude), FormatDms(wgs.longitude), {}};
    auto grid = GridFromIkei(shifted.latitude, shifted.longitude);
    if (!grid) return GeoResult<DatumShift>::Fail(grid.error());
    shifted.grid = *grid;
    return DatumShift{DatumShiftKind::Shifted, shifted};
}

}  // namespace kep
