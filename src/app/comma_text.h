#pragma once

#include <vector>

#include "text/sjis.h"

namespace kep {

// A list as one comma text: items joined by commas; an item with a blank, a control
// character, a comma or a double quote is quoted, inner quotes doubled.
SJIS CommaText(const std::vector<SJIS>& items);

// Takes a comma text apart at commas and at blanks and controls outside quotes; an empty
// item between two commas, or after a final comma, is kept.
std::vector<SJIS> SplitCommaText(const SJIS& text);

}  // namespace kep
