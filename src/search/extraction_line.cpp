#include "search/extraction_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "geo/dms.h"
#include "geo/grid_code.h"
#include "text/fixed_width.h"
#include "text/numbers.h"

namespace kep {
namespace {

// A field as the extraction uses it: trimmed; a remark's line breaks and other control bytes
// become blanks, so every relevé stays on one line of the saved file.
void AppendValue(std::string& to, const SiteBlock& site, int field) {
    const std::size_t at = to.size();
    to += TrimBytes(site.Field(field));
    for (std::size_t i = at; i < to.size(); ++i) {
        if (static_cast<unsigned char>(to[i]) < 0x20) to[i] = ' ';
    }
}

std::string Value(const SiteBlock& site, int field) {
    std::string text;
    AppendValue(text, site, field);
    return text;
}

// Elevation / 100 in two digits, "99" when unknown: the digits of the quotient cut to two,
// a single one led by "0" ("-1" for -150, "12" for 12345).
void AppendElevationClass(std::string& to, std::string_view elevationField) {
    auto elevation = StrictInt(TrimBytes(elevationField));
    if (!elevation) {
        to += "99";
        return;
    }
    std::array<char, 24> digits{};
    const char* end =
        std::to_chars(digits.data(), digits.data() + digits.size(), *elevation / 100).ptr;
    const std::size_t length =
        std::min<std::size_t>(static_cast<std::size_t>(end - digits.data()), 2);
    if (length < 2) to += '0';
    to.append(digits.data(), length);
}

// Latitude and longitude texts without datum letter handling yet; derived from the grid code
// when the latitude is too short to be one.
struct PositionTexts {
    std::string latitude;
    std::string longitude;
};

std::optional<PositionTexts> PositionTextsOf(const SiteBlock& site) {
    PositionTexts p{Value(site, kLA), Value(site, kLO)};
    if (p.latitude.size() < 4) {
        auto derived = GridToLatLong(Value(site, kGR));
        if (!derived) return std::nullopt;
        p = {derived->latitude, derived->longitude};
    }
    return p;
}

std::optional<long double> DegreesOf(std::string text, std::size_t pointAfter) {
    if (text.size() < pointAfter) return std::nullopt;
    text.insert(pointAfter, ".");
    return ParseDms(text);
}

std::string WithoutLetter(std::string latitude) {
    if (!latitude.empty() && latitude.front() == 'W') latitude.erase(0, 1);
    if (!latitude.empty() && latitude.front() == 'T') latitude.erase(0, 1);
    return latitude;
}

struct Degrees {
    long double latitude;
    long double longitude;
};

std::optional<Degrees> DegreesOf(const PositionTexts& p) {
    auto lat = DegreesOf(WithoutLetter(p.latitude), 2);
    auto lon = DegreesOf(p.longitude, 3);
    if (!lat || !lon) return std::nullopt;
    return Degrees{*lat, *lon};
}

std::string CoordsLine(const SiteBlock& site, const Degrees& d) {
    return FixedSix(d.latitude) + "," + FixedSix(d.longitude) + "," + Value(site, kEL);
}

// ddd'mm'ss't of a field text: zeros appended up to eight digits.
std::string PotAngle(const std::string& digits) {
    std::string a = digits + "00000000";
    return a.substr(0, 3) + "'" + a.substr(3, 2) + "'" + a.substr(5, 2) + "'" + a.substr(7, 1);
}

std::string PotLine(const SiteBlock& site, const PositionTexts& p) {
    std::string a = p.latitude;
    if (!a.empty() && (a.front() == 'T' || a.front() == 'W')) a.front() = '0';
    if (a.empty() || a.front() != '0') a.insert(0, "0");
    return "ORD=POI/tex=" + Value(site, kRN) + "/ido=" + PotAngle(a) +
           "/kei=" + PotAngle(p.longitude) + "/alt=+" + Value(site, kEL) + "/col=12";
}

// Appends the position part of the line; false, appending nothing, when it cannot be read.
bool AppendPosition(std::string& line, const SiteBlock& site, ExtractionKind kind) {
    if (kind == ExtractionKind::Grid) {
        AppendValue(line, site, kGR);
        line += '.';
        AppendElevationClass(line, site.Field(kEL));
        return true;
    }
    auto texts = PositionTextsOf(site);
    if (!texts) return false;
    // The POT form writes the texts, but only for a position the coordinate form can read.
    auto degrees = DegreesOf(*texts);
    if (!degrees) return false;
    line += kind == ExtractionKind::Coords ? CoordsLine(site, *degrees) : PotLine(site, *texts);
    return true;
}

bool IsGridPosition(const std::string& grid) {
    return grid.size() >= 6 && GridToLatLong(grid).ok();
}

}  // namespace

std::string FixedSix(long double x) {
    long long scaled = std::llround(std::fabs(x) * 1000000.0L);
    std::string frac = std::to_string(scaled % 1000000);
    frac.insert(0, 6 - frac.size(), '0');
    return (x < 0 && scaled != 0 ? "-" : "") + std::to_string(scaled / 1000000) + "." + frac;
}

std::string ElevationClass(std::string_view elevationField) {
    std::string text;
    AppendElevationClass(text, elevationField);
    return text;
}

SJIS ExtractionHeading(ExtractionKind kind, int detail, bool tokyoDatum) {
    std::string heading;
    switch (kind) {
        case ExtractionKind::Grid:
            heading = "拡張地理区画(Grid Code)";
            break;
        case ExtractionKind::Coords:
            heading = "緯度dd.dddddd,経度ddd.dddddd,標高m";
            break;
        case ExtractionKind::Pot:
            return ToSjis(tokyoDatum ? "; DAT=Tokyo/Tokyo/0.000/0.00000000/0/0/0 "
                                     : "; DAT=WGS84/WGS84/0.000/0.00000000/0/0/0 ");
    }
    if (detail >= 2) heading += ", ID番号, 日付";
    if (detail >= 3) heading += ", 備考";
    return ToSjis("; " + heading);
}

ExtractionLineResult ExtractionLine(const SiteBlock& site, ExtractionKind kind, int detail) {
    std::string line;
    const bool added = AppendExtractionLine(line, site, kind, detail);
    return {SJIS::FromBytes(line), added};
}

bool AppendExtractionLine(std::string& line, const SiteBlock& site, ExtractionKind kind,
                          int detail) {
    // An extraction builds a line for every matching relevé: the pieces go straight into the
    // caller's buffer, which keeps its room from one line to the next.
    static const std::string kNoPosition = ToSjis(" 位置情報不正").bytes();
    const std::size_t start = line.size();
    const bool positioned = AppendPosition(line, site, kind);
    if (!positioned) {
        line += "; ";
        AppendValue(line, site, kRN);
        line += kNoPosition;
    }
    if (kind != ExtractionKind::Pot) {
        if (detail >= 2) {
            line += "; ";
            AppendValue(line, site, kRN);
            line += ", ";
            AppendValue(line, site, kDT);
        }
        if (detail >= 3) {
            line += ", ";
            AppendValue(line, site, kRM);
        }
    }
    // Short lines come from relevés without a position; a valid short grid code is one.
    return line.size() - start > 10 ||
           (kind == ExtractionKind::Grid && positioned && IsGridPosition(Value(site, kGR)));
}

std::optional<ReadPosition> PositionOf(const SiteBlock& site) {
    auto texts = PositionTextsOf(site);
    if (!texts) return std::nullopt;
    auto degrees = DegreesOf(*texts);
    if (!degrees) return std::nullopt;
    // A latitude of its own says the datum; one derived from the grid code is taken as the
    // datum of the letter that stood alone ("T").
    std::string letter = Value(site, kLA).substr(0, 1);
    return ReadPosition{degrees->latitude, degrees->longitude, letter == "T"};
}

}  // namespace kep
