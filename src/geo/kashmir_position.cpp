/*
 * Turns the map viewer's clipboard text into the site panel's datum, latitude, longitude, grid
 * code and elevation. ReadKashmirPosition strips blanks, splits the comma text and takes the datum
 * from value 5 or 6. CoordinateDigits then cuts each coordinate to its digits around one separator
 * character of any byte length, which CharLength measures. The grid code comes from GridFromIkei
 * on the finished latitude and longitude texts, and its failure fails the whole read. The
 * elevation passes through RoundHalfEven and can be dropped on its own.
 */
#include "geo/kashmir_position.h"

#include <charconv>
#include <limits>
#include <vector>

#include "geo/coordinate_text.h"
#include "geo/digits.h"
#include "geo/grid_code.h"
#include "text/comma_text.h"

namespace kep {
namespace {

using geo_detail::AllDigits;

// Byte length of the UTF-8 character at the start of text (1 for a stray byte).
std::size_t CharLength(std::string_view text) {
    unsigned char c = static_cast<unsigned char>(text[0]);
    // The lead byte decides the length, so 0xE3 gives 3. A continuation byte (0x80 to 0xBF) or
    // ASCII gives 1, and a length running past the text falls back to 1.
    std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return n <= text.size() ? n : 1;
}

// The digits of a coordinate value: `degreeWidth` digits, one separator character of any
// kind, then minutes, seconds and tenths (5 digits); what follows is ignored.
std::optional<std::string> CoordinateDigits(std::string_view value, std::size_t degreeWidth) {
    // Requiring more than degreeWidth bytes keeps rest non-empty, so CharLength never reads past
    // its end.
    if (value.size() <= degreeWidth || !AllDigits(value.substr(0, degreeWidth))) return {};
    std::string_view rest = value.substr(degreeWidth);
    rest.remove_prefix(CharLength(rest));
    // Example: "35.40305" with width 2 gives "35" + "40305" = "3540305", while "35.4030" fails for
    // lack of a fifth digit.
    if (rest.size() < 5 || !AllDigits(rest.substr(0, 5))) return {};
    return std::string(value.substr(0, degreeWidth)) + std::string(rest.substr(0, 5));
}

std::string RemoveSpaces(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c != ' ') out += c;
    }
    return out;
}

std::optional<std::string> ElevationText(std::string_view value) {
    auto metres = RoundHalfEven(value);
    // -999 to 9999 are the values that take at most four characters.
    if (!metres || *metres < -999 || *metres > 9999) return std::nullopt;
    return std::to_string(*metres);
}

using Result = GeoResult<KashmirPosition>;

Result BadValue(const char* what, std::string_view value, const char* shape) {
    return Result::Fail("クリップボードの" + std::string(what) + "「" + std::string(value) +
                        "」が正しくありません（" + shape + "）");
}

}  // namespace

std::optional<long long> RoundHalfEven(std::string_view decimal) {
    // The sign is noted and dropped, and only the magnitude is rounded, so -2.5 gives -2 just as
    // 2.5 gives 2.
    bool negative = !decimal.empty() && decimal[0] == '-';
    if (!decimal.empty() && (decimal[0] == '-' || decimal[0] == '+')) decimal.remove_prefix(1);
    std::size_t point = decimal.find('.');
    std::string_view whole = decimal.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? "" : decimal.substr(point + 1);
    if ((whole.empty() && fraction.empty()) || !AllDigits(whole) || !AllDigits(fraction)) return {};
    long long value = 0;
    if (!whole.empty()) {
        auto [end, ec] = std::from_chars(whole.data(), whole.data() + whole.size(), value);
        if (ec != std::errc()) return {};
    }
    // half means a 5 followed only by zeros: "2.50" is half, "2.501" is above. Example: "120.5"
    // stays 120, "121.5" becomes 122 and ".5" gives 0.
    bool half = !fraction.empty() && fraction[0] == '5' &&
                fraction.find_first_not_of('0', 1) == std::string_view::npos;
    bool above = !fraction.empty() && (fraction[0] > '5' || (fraction[0] == '5' && !half));
    if (above || (half && value % 2 == 1)) {
        // Rounding up the largest long long would overflow, so that input gives none.
        if (value == std::numeric_limits<long long>::max()) return {};
        ++value;
    }
    return negative ? -value : value;
}

GeoResult<KashmirPosition> ReadKashmirPosition(std::string_view clipboardText) {
    // Blanks are removed before splitting, so spaces around commas or inside values never count.
    std::vector<std::string> values = SplitCommaText(RemoveSpaces(clipboardText));
    // Counted from 1 as the map viewer writes them; value 1 is its point name.
    auto v = [&values](std::size_t n) -> const std::string& { return values[n - 1]; };
    // An empty value 5 moves the datum to value 6, so six values are then needed.
    bool datumInSixth = values.size() >= 5 && v(5).empty();
    if (values.size() < 5 || (datumInSixth && values.size() < 6)) {
        return Result::Fail("クリップボードに位置情報がありません（値が足りません）");
    }
    std::string datum = datumInSixth ? v(6) : v(5);
    if (datum != kDatumTokyo && datum != kDatumWgs84) {
        return Result::Fail("クリップボードの測地系「" + datum +
                            "」は Tokyo でも WGS84 でもありません");
    }
    auto latitude = CoordinateDigits(v(2), 2);
    if (!latitude) return BadValue("緯度", v(2), "dd.mmsss");
    auto longitude = CoordinateDigits(v(3), 3);
    if (!longitude) return BadValue("経度", v(3), "ddd.mmsss");

    KashmirPosition position{
        datum, datum.substr(0, 1) + *latitude, *longitude, {}, ElevationText(v(4))};
    // GridFromIkei reads the lettered latitude text, and its message is the one passed on.
    auto grid = GridFromIkei(position.latitude, position.longitude);
    if (!grid) return Result::Fail(grid.error());
    position.grid = *grid;
    return position;
}

}  // namespace kep
