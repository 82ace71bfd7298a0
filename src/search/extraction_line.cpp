#include "search/extraction_line.h"

#include <cmath>

#include "geo/dms.h"
#include "geo/grid_code.h"
#include "text/fixed_width.h"
#include "text/numbers.h"

namespace kep {
namespace {

// A field as the extraction uses it: trimmed; a remark's line breaks and other control bytes
// become blanks, so every relevé stays on one line of the saved file.
std::string Value(const SiteBlock& site, int field) {
    std::string text(TrimBytes(site.Field(field)));
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    return text;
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

std::optional<std::string> PositionLine(const SiteBlock& site, ExtractionKind kind) {
    if (kind == ExtractionKind::Grid) {
        return Value(site, kGR) + "." + ElevationClass(site.Field(kEL));
    }
    auto texts = PositionTextsOf(site);
    if (!texts) return std::nullopt;
    // The POT form writes the texts, but only for a position the coordinate form can read.
    auto degrees = DegreesOf(*texts);
    if (!degrees) return std::nullopt;
    return kind == ExtractionKind::Coords ? CoordsLine(site, *degrees) : PotLine(site, *texts);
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
    auto elevation = StrictInt(TrimBytes(elevationField));
    if (!elevation) return "99";
    std::string text = std::to_string(*elevation / 100).substr(0, 2);
    if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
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
    auto position = PositionLine(site, kind);
    // Appended piece by piece: an extraction builds a line for every matching relevé.
    std::string line;
    line.reserve(64);
    if (position) {
        line += *position;
    } else {
        line += "; ";
        line += Value(site, kRN);
        line += ToSjis(" 位置情報不正").bytes();
    }
    if (kind != ExtractionKind::Pot) {
        if (detail >= 2) {
            line += "; ";
            line += Value(site, kRN);
            line += ", ";
            line += Value(site, kDT);
        }
        if (detail >= 3) {
            line += ", ";
            line += Value(site, kRM);
        }
    }
    // Short lines come from relevés without a position; a valid short grid code is one.
    bool added = line.size() > 10 ||
                 (kind == ExtractionKind::Grid && position && IsGridPosition(Value(site, kGR)));
    return {SJIS::FromBytes(line), added};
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
