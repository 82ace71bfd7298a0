#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "text/sjis.h"

namespace kep {

// Told each record number of a report's range before it is read; false stops the report.
using ReportProgress = std::function<bool(long long record)>;

// Exactly width bytes: the text's whole characters that fit, blanks after them. A double-byte
// character the cut would split, or one already split in the stored bytes (a lone lead byte
// at the end), becomes a blank, so the next column starts where it should and the line
// stays valid text.
std::string FitBytes(std::string_view text, std::size_t width);
// The same without cutting or padding: only split characters blanked.
std::string WholeCharacters(std::string_view text);

// A rule of width bytes made of width / 2 copies of one double-byte character (UTF-8).
std::string Rule(std::string_view character, std::size_t width);

// The message for a range the reports cannot run, or none. count is RecordCount.
std::optional<std::string> CheckReportRange(long long first, long long last, long long count);

}  // namespace kep
