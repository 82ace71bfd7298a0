#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kep {

// Strict decimal conversion: optional blanks around an optionally signed run of digits.
// Anything else, or a value beyond the range of long long, gives no value.
std::optional<long long> StrictInt(std::string_view text);

// Lenient conversion of a record link: text that is not a valid integer counts as 0.
long long LenientInt(std::string_view text);

// The one message for a text that should have been a number and is not; it names the text
// (UTF-8, as the user saw it).
std::string ConversionErrorMessage(std::string_view shownText);

}  // namespace kep
