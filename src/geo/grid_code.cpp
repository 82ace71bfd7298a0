#include "geo/grid_code.h"

#include <cmath>

#include "text/fixed_width.h"
#include "text/numbers.h"
#include "text/sjis.h"

namespace kep {
namespace {

// trunc and frac as the code steps use them: toward zero, and what trunc left over.
int Trunc(long double x) {
    return static_cast<int>(std::trunc(x));
}
long double Frac(long double x) {
    return x - std::trunc(x);
}

// One axis of the code: the first-mesh number, the second-mesh and third-mesh indices.
struct Axis {
    int first;
    int second;
    int third;
};

// `value` is already the 32-bit float the first step keeps; the ×8 step is rounded to
// 32 bits again, the ×10 step is not.
Axis SplitAxis(float value) {
    float second = static_cast<float>(Frac(value) * 8);
    return {Trunc(value), Trunc(second), Trunc(Frac(second) * 10)};
}

long double DecimalDegrees(const Dms& dms) {
    return dms.degrees + dms.minutes / 60.0L + dms.seconds / 3600.0L;
}

int Digit(char c) {
    return c - '0';
}

// The code text without the tail a distribution file may add.
std::string_view CodeDigits(std::string_view code) {
    code = TrimBytes(code);
    std::size_t n = code.find('N');
    if (n != std::string_view::npos && n >= 6) code = code.substr(0, n);
    std::size_t point = code.find('.');
    if (point != std::string_view::npos && point >= 1) code = code.substr(0, point);
    return code;
}

// Degrees, minutes and tenths of seconds as the fields write them.
std::string TenthsText(long long tenths) {
    std::string minutes = std::to_string(tenths / 600 % 60);
    std::string rest = std::to_string(tenths % 600);
    return std::to_string(tenths / 36000) + std::string(2 - minutes.size(), '0') + minutes +
           std::string(3 - rest.size(), '0') + rest;
}

std::string BadCode(std::string_view code, const char* why) {
    return "区画コード「" + FromSjis(code) + "」" + why;
}

GeoResult<GridPoint> CheckCode(std::string_view code, std::string_view s) {
    for (char c : s) {
        if (c < '0' || c > '9')
            return GeoResult<GridPoint>::Fail(ConversionErrorMessage(FromSjis(code)));
    }
    if (s.size() < 6 || s.size() > 8)
        return GeoResult<GridPoint>::Fail(BadCode(code, "は6～8桁ではありません"));
    int row = Digit(s[0]) * 10 + Digit(s[1]);
    int column = Digit(s[2]) * 10 + Digit(s[3]);
    if (row < kMeshSouthDegrees * 3 / 2 || row >= kMeshNorthDegrees * 3 / 2 ||
        column < kMeshWestDegrees - 100 || column >= kMeshEastDegrees - 100) {
        return GeoResult<GridPoint>::Fail(BadCode(code, "は地域メッシュの範囲の外です"));
    }
    if (Digit(s[4]) > 7 || Digit(s[5]) > 7) {
        return GeoResult<GridPoint>::Fail(BadCode(code, "の二次区画の番号は0～7です"));
    }
    if (s.size() == 7 && (Digit(s[6]) < 1 || Digit(s[6]) > 4)) {
        return GeoResult<GridPoint>::Fail(BadCode(code, "の５倍区画の番号は1～4です"));
    }
    return GridPoint{};
}

}  // namespace

std::string GridFromIkei(const Dms& latitude, const Dms& longitude) {
    Axis p = SplitAxis(static_cast<float>(DecimalDegrees(latitude) * 1.5L));
    Axis u = SplitAxis(static_cast<float>(DecimalDegrees(longitude) - 100));
    std::string code;
    for (int part : {p.first, u.first, p.second, u.second, p.third, u.third}) {
        code += std::to_string(part).substr(0, 2);
    }
    return code;
}

GeoResult<std::string> GridFromIkei(std::string_view latitudeField,
                                    std::string_view longitudeField) {
    auto latitude = ReadLatitude(latitudeField);
    if (!latitude) return GeoResult<std::string>::Fail(latitude.error());
    auto longitude = ReadLongitude(longitudeField);
    if (!longitude) return GeoResult<std::string>::Fail(longitude.error());
    return GridFromIkei(latitude->dms, *longitude);
}

GeoResult<GridPoint> GridToLatLong(std::string_view code) {
    std::string_view digits = CodeDigits(code);
    auto checked = CheckCode(code, digits);
    if (!checked) return checked;
    std::string s = std::string(digits) + "0000";
    int pp = Digit(s[0]) * 10 + Digit(s[1]);
    int uu = Digit(s[2]) * 10 + Digit(s[3]);
    // Whole tenths of seconds: every corner and centre of the mesh is one, so the position
    // is exact and lies inside its own cell (degrees as binary fractions would fall a tenth
    // short of a corner and land in the neighbouring cell).
    long long latitude = pp * 24000LL + Digit(s[4]) * 3000LL;
    long long longitude = (uu + 100) * 36000LL + Digit(s[5]) * 4500LL;
    if (digits.size() == 7) {
        if (s[6] == '3' || s[6] == '4') latitude += 1500;
        if (s[6] == '2' || s[6] == '4') longitude += 2250;
    } else if (digits.size() == 8) {
        latitude += Digit(s[6]) * 300LL + 150;
        longitude += Digit(s[7]) * 450LL + 225;
    }
    return GridPoint{TenthsText(latitude), TenthsText(longitude), latitude / 36000.0L,
                     longitude / 36000.0L};
}

}  // namespace kep
