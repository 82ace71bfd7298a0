#pragma once

#include <optional>
#include <string>

#include "store/releve.h"
#include "text/sjis.h"

namespace kep {

// The three forms of a distribution line; the values are the kinds the window keeps.
enum class ExtractionKind { Grid = 4, Coords = 5, Pot = 6 };

// 1 position only, 2 also identifier and date, 3 also remarks.
inline constexpr int kMinDetail = 1;
inline constexpr int kMaxDetail = 3;

// Line 2 of the output: "; " and the heading of the form (for grid codes and coordinates
// followed by the detail columns). The POT heading names the datum of the selector.
SJIS ExtractionHeading(ExtractionKind kind, int detail, bool tokyoDatum);

struct ExtractionLineResult {
    SJIS line;
    bool added = false;  // false: the line is counted but left out of the output
};

// The line of one matching relevé. Its site texts are trimmed before use; a relevé whose
// position cannot be read gets "; " + identifier + " 位置情報不正". Grid codes: a line of
// 10 bytes or fewer is left out unless its grid code is a valid position (a 6- or 7-digit
// code is). Coordinates and POT derive latitude and longitude from the grid code when the
// latitude has fewer than 4 characters, so a relevé without position never becomes a point
// at 0 degrees.
ExtractionLineResult ExtractionLine(const SiteBlock& site, ExtractionKind kind, int detail);
// The same line appended to `line`, for a caller that builds many in one buffer; true when
// the line is added to the output.
bool AppendExtractionLine(std::string& line, const SiteBlock& site, ExtractionKind kind,
                          int detail);

// Decimal latitude and longitude of a relevé's position as the coordinate form reads it
// (none when it cannot be read), and whether its latitude says Tokyo datum.
struct ReadPosition {
    long double latitude = 0;
    long double longitude = 0;
    bool tokyo = false;
};
std::optional<ReadPosition> PositionOf(const SiteBlock& site);

// x with exactly six decimals, halves rounded away from zero ("139.758333").
std::string FixedSix(long double x);

// Elevation class of the grid form: elevation / 100 in two digits, "99" when unknown.
std::string ElevationClass(std::string_view elevationField);

}  // namespace kep
