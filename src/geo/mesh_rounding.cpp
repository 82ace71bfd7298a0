#include "geo/mesh_rounding.h"

#include "geo/digits.h"
#include "text/fixed_width.h"
#include "text/sjis.h"

namespace kep {
namespace {

using geo_detail::AllDigits;

// A latitude keeps its first character when that is the datum letter (or the "0" placeholder
// standing for it), so a latitude with or without its letter is cut to the same precision.
std::string CutLatitude(std::string_view latitude) {
    bool letter =
        !latitude.empty() && (latitude[0] == 'T' || latitude[0] == 'W' || latitude[0] == '0');
    return std::string(latitude.substr(0, letter ? 6 : 5));
}

PositionTexts CutToSecondMesh(const PositionTexts& position, std::string grid) {
    return {CutLatitude(TrimBytes(position.latitude)),
            std::string(TrimBytes(position.longitude).substr(0, 6)), std::move(grid)};
}

}  // namespace

GeoResult<PositionTexts> RoundTo2ndMesh(const PositionTexts& position) {
    std::string_view grid = TrimBytes(position.grid);
    if (grid.size() < 6 || !AllDigits(grid.substr(0, 6))) {
        return GeoResult<PositionTexts>::Fail("区画コード「" + FromSjis(grid) +
                                              "」は二次区画に丸められません（6桁以上の数字）");
    }
    return CutToSecondMesh(position, std::string(grid.substr(0, 6)));
}

GeoResult<PositionTexts> RoundTo5baiMesh(const PositionTexts& position) {
    std::string_view grid = TrimBytes(position.grid);
    if (grid.size() != 8 || !AllDigits(grid)) {
        return GeoResult<PositionTexts>::Fail("区画コード「" + FromSjis(grid) +
                                              "」は５倍区画に丸められません（8桁の数字）");
    }
    int r = grid[6] - '0';
    int w = grid[7] - '0';
    int quarter = (r >= 5 ? 3 : 1) + (w >= 5 ? 1 : 0);
    return CutToSecondMesh(position, std::string(grid.substr(0, 6)) + std::to_string(quarter));
}

}  // namespace kep
