#pragma once

#include <limits>

namespace kep {

// Values that land exactly on a tenth of a second are given for 80-bit extended arithmetic;
// with another long double a neighbouring tenth is equally right.
inline constexpr bool kExtendedLongDouble = std::numeric_limits<long double>::digits == 64;

}  // namespace kep
