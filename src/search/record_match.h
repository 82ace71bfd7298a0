#pragma once

#include <array>
#include <string_view>

#include "store/releve.h"
#include "text/sjis.h"

namespace kep {

// Site fields the place search looks at, in the order it looks: identifier to number of
// species, then surveyor and remarks. Dates, layer count and dominance digits are left out.
inline constexpr std::array<int, 31> kPlaceSearchFields = {
    2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
    18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 33, 34};

// Byte position of the first occurrence of word in field that starts on a character of the
// field (never on the second byte of a double-byte character), or npos. The field's bytes
// are taken as stored, filling blanks included.
std::size_t FindAtCharacter(std::string_view field, std::string_view word);

// Field number of the first searched field holding word, or 0. A word never matches across
// the end of one field into the next. The second form takes the 248 site bytes as stored.
int PlaceHitField(const SiteBlock& site, const SJIS& word);
int PlaceHitField(std::string_view siteBytes, std::string_view word);

// Row (1-based) of the first plant of 1..plantCount whose trimmed 28-byte name equals word
// byte for byte, or 0.
int PlantHitRow(const Releve& r, const SJIS& word);
// The same over plant entries as stored, 42 bytes each (the plants of a relevé, 1..count).
int PlantRowIn(std::string_view entries, std::string_view word);
// Plants 1..plantCount of r as such entries.
std::string_view PlantEntries(const Releve& r);

}  // namespace kep
