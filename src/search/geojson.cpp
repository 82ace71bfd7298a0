/*
 * Turns an extraction's matched relevés into GeoJSON FeatureCollection text named after the
 * extraction title. Each match's position is read again through PositionOf, and matches without a
 * readable position are counted in skipped. The others become Point features, shifted from Tokyo
 * datum to WGS84 when the latitude says Tokyo, with record, id, date and remarks properties.
 */
#include "search/geojson.h"

#include <cstdio>

#include "geo/datum_shift.h"
#include "text/fixed_width.h"

namespace kep {
namespace {

std::string JsonString(const std::string& utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Property(const char* key, const SiteBlock& site, int field) {
    return JsonString(key) + ": " + JsonString(DisplayText(site.Field(field)));
}

std::string Feature(const ExtractedReleve& m, const ReadPosition& p) {
    LatLong point{p.latitude, p.longitude};
    if (p.tokyo) point = TokyoToWgs84(point);
    // GeoJSON puts longitude before latitude.
    return "{\"type\": \"Feature\", \"geometry\": {\"type\": \"Point\", \"coordinates\": [" +
           FixedSix(point.longitude) + ", " + FixedSix(point.latitude) +
           "]}, \"properties\": {\"record\": " + std::to_string(m.record) + ", " +
           Property("id", m.site, kRN) + ", " + Property("date", m.site, kDT) + ", " +
           Property("remarks", m.site, kRM) + "}}";
}

}  // namespace

GeoJsonText ExtractionGeoJson(const ExtractionResult& result) {
    GeoJsonText out;
    out.text = "{\"type\": \"FeatureCollection\", \"name\": " + JsonString(FromSjis(result.title)) +
               ", \"features\": [";
    for (const ExtractedReleve& m : result.matches) {
        auto position = PositionOf(m.site);
        if (!position) {
            ++out.skipped;
            continue;
        }
        // Features are separated by commas placed before every feature but the first, so the array
        // never ends in a comma.
        out.text += (out.points == 0 ? "\n" : ",\n") + Feature(m, *position);
        ++out.points;
    }
    out.text += "\n]}\n";
    return out;
}

}  // namespace kep
