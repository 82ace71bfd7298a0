#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kep {

// Degrees as the fields write them: whole degrees without leading zeros, two digits of
// minutes, three of tenths of seconds ("3540305" for 35.6751389). Every step truncates.
// Gives "" for a value no field can hold (negative, not finite, 1000 degrees or more).
std::string FormatDms(long double degrees);

// "d.mmsss" (degrees, a point, minutes and tenths of seconds) to decimal degrees; missing
// digits count as zeros, so "139" is 139.0 and "139.4530" is 139.7583333. No value for
// anything else: no degrees, a character that is not a digit, minutes or seconds of 60 or more.
std::optional<long double> ParseDms(std::string_view text);

}  // namespace kep
