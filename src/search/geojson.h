#pragma once

#include <string>

#include "search/extraction.h"

namespace kep {

struct GeoJsonText {
    std::string text;       // UTF-8 GeoJSON FeatureCollection
    long long points = 0;   // features written
    long long skipped = 0;  // matches without a readable position
};

// The matches of an extraction as points in WGS84 (a relevé whose latitude says Tokyo datum
// is shifted first), each with its record number, identifier, date and remarks.
GeoJsonText ExtractionGeoJson(const ExtractionResult& result);

}  // namespace kep
