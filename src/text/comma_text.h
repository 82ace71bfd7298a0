#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kep {

// Takes a comma text apart: values end at a comma, and also at blanks and control
// characters outside double quotes (a run of them counts as one separator, and merges with
// a comma next to it). Double quotes around a value are removed, "" inside them is one quote.
// An empty value between two commas, or after a final comma, is kept. Separators are ASCII,
// so the same routine serves Shift-JIS bytes and UTF-8.
std::vector<std::string> SplitCommaText(std::string_view text);

// The other way: values joined by commas; a value with a blank, a control character, a comma
// or a double quote is put in double quotes with inner quotes doubled.
std::string CommaText(const std::vector<std::string>& values);

}  // namespace kep
