/*
 * Parses the latitude and longitude fields from Shift-JIS bytes into degrees, minutes, seconds and
 * tenths, checks them against the mesh bounds, and builds the latitude text with its datum letter.
 * Both readers trim the field; only the latitude strips a leading T, W or "0". Both then share
 * ReadDigits, which pads with zeros to a fixed width and splits the digits by position. Failures
 * return GeoResult messages that quote the field.
 */
#include "geo/coordinate_text.h"

#include "geo/digits.h"
#include "text/fixed_width.h"
#include "text/numbers.h"
#include "text/sjis.h"

namespace kep {
namespace {

using geo_detail::AllDigits;
using geo_detail::DigitsValue;

std::string Quoted(std::string_view field) {
    return "「" + FromSjis(field) + "」";
}

// Digits of ddmmsss / dddmmsss, checked and filled with zeros to their full width.
GeoResult<Dms> ReadDigits(std::string_view field, std::string_view digits, std::size_t degreeWidth,
                          const char* what, const char* longHint) {
    if (!AllDigits(digits)) return GeoResult<Dms>::Fail(ConversionErrorMessage(FromSjis(field)));
    // Degrees plus two minute digits, two second digits and one tenths digit: 7 for a latitude, 8
    // for a longitude.
    std::size_t width = degreeWidth + 5;
    if (digits.size() > width) {
        return GeoResult<Dms>::Fail(std::string(what) + Quoted(field) + "は長すぎます（" +
                                    longHint + "）");
    }
    // Zeros are added on the right; for example, "35403" becomes "3540300", which is 35 degrees,
    // 40 minutes, 30 seconds and 0 tenths.
    std::string full = std::string(digits) + std::string(width - digits.size(), '0');
    std::string_view d = full;
    Dms dms{DigitsValue(d.substr(0, degreeWidth)), DigitsValue(d.substr(degreeWidth, 2)),
            DigitsValue(d.substr(degreeWidth + 2, 2)), DigitsValue(d.substr(degreeWidth + 4, 1))};
    // The degrees are not checked here; each caller checks them against the mesh range.
    if (dms.minutes >= 60 || dms.seconds >= 60) {
        return GeoResult<Dms>::Fail(std::string(what) + Quoted(field) + "の分か秒が60以上です");
    }
    return dms;
}

}  // namespace

GeoResult<Latitude> ReadLatitude(std::string_view field) {
    std::string_view text = TrimBytes(field);
    if (text.empty()) return GeoResult<Latitude>::Fail("緯度が入力されていません");
    Latitude latitude;
    std::string_view digits = text;
    // The "0" placeholder is stripped like a letter but leaves letter at 0; any other first byte
    // stays among the digits and fails AllDigits.
    if (text[0] == 'T' || text[0] == 'W' || text[0] == '0') {
        latitude.letter = text[0] == '0' ? 0 : text[0];
        digits.remove_prefix(1);
    }
    // A lone "W", "T" or "0" counts as an empty latitude.
    if (digits.empty()) return GeoResult<Latitude>::Fail("緯度が入力されていません");
    auto dms = ReadDigits(field, digits, 2, "緯度", "測地系の文字と数字7桁まで");
    if (!dms) return GeoResult<Latitude>::Fail(dms.error());
    // 20 is accepted and 46 is rejected, because the north bound is exclusive.
    if (dms->degrees < kMeshSouthDegrees || dms->degrees >= kMeshNorthDegrees) {
        return GeoResult<Latitude>::Fail("緯度" + Quoted(field) +
                                         "は地域メッシュの範囲（北緯20度～46度）の外です");
    }
    latitude.dms = *dms;
    return latitude;
}

GeoResult<Dms> ReadLongitude(std::string_view field) {
    std::string_view text = TrimBytes(field);
    if (text.empty()) return GeoResult<Dms>::Fail("経度が入力されていません");
    auto dms = ReadDigits(field, text, 3, "経度", "数字8桁まで");
    // A parse failure passes through unchanged; the range is checked only when the digits parsed.
    if (dms && (dms->degrees < kMeshWestDegrees || dms->degrees >= kMeshEastDegrees)) {
        return GeoResult<Dms>::Fail("経度" + Quoted(field) +
                                    "は地域メッシュの範囲（東経122度～154度）の外です");
    }
    return dms;
}

std::optional<std::string_view> DatumOfLatitude(std::string_view field) {
    // Looks at the first byte of the field as given, without trimming.
    if (field.empty()) return std::nullopt;
    if (field[0] == 'T') return kDatumTokyo;
    if (field[0] == 'W') return kDatumWgs84;
    return std::nullopt;
}

std::string LatitudeWithDatum(std::string_view typed, std::string_view datumSelector) {
    std::string_view text = TrimBytes(typed);
    if (text.empty()) return {};
    // Only a one-byte first character can be a datum letter; a selector starting with a
    // double-byte character adds none rather than half of one.
    std::string letter;
    if (!datumSelector.empty() && static_cast<unsigned char>(datumSelector[0]) < 0x80) {
        letter = datumSelector.substr(0, 1);
    }
    // The old prefix is replaced, and at most 8 bytes after it are kept; for example, "T3540305"
    // with "WGS84" gives "W3540305".
    if (text[0] == '0' || text[0] == 'T' || text[0] == 'W') {
        return letter + std::string(text.substr(1, 8));
    }
    // For example, "3540305" with "Tokyo" gives "T3540305".
    return letter + std::string(text);
}

}  // namespace kep
