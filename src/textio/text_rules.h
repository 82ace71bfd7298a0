#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "text/sjis.h"

namespace kep {

// Small rules on file lines that both formats share. Positions and cuts count bytes of
// the Shift-JIS text except where a rule says characters.

// The first n characters (a double-byte character counts as one).
SJIS FirstCharacters(std::string_view bytes, std::size_t n);

// True when the two first bytes are "#S": a relevé section starts.
inline bool IsSectionStart(std::string_view line) {
    return line.substr(0, 2) == "#S";
}

// The layer count a selector text stands for: its first byte as a digit of a count the
// plant table can show (0, 1, 2, 3, 5, 7); none otherwise.
std::optional<int> LayerCountOf(std::string_view selectorText);

// Findings about the encoding of one line: none, or the notebook line that reports it.
std::optional<SJIS> EncodingFinding(const SJIS& line);
std::optional<SJIS> EncodingFinding(std::string_view line);

// A latitude is written with its datum letter first.
inline bool HasDatumLetter(std::string_view latitude) {
    return !latitude.empty() && (latitude[0] == 'W' || latitude[0] == 'T');
}

// Remarks on one line: CR written as "$", LF left out.
std::string RemarksOnOneLine(std::string_view remarks);

}  // namespace kep
