/*
 * Converts between decimal degrees and the packed degree, minute and tenths-of-seconds text of the
 * position fields. FormatDms truncates at each step and zero-pads minutes and tenths through
 * ZeroPadded. ParseDms pads the text with zeros so short inputs read as whole degrees, then checks
 * each part and sums them.
 */
#include "geo/dms.h"

#include <cmath>

#include "geo/digits.h"

namespace kep {
namespace {

using geo_detail::AllDigits;
using geo_detail::DigitsValue;

std::string ZeroPadded(long long value, std::size_t width) {
    std::string text = std::to_string(value);
    return std::string(width > text.size() ? width - text.size() : 0, '0') + text;
}

}  // namespace

std::string FormatDms(long double degrees) {
    if (!std::isfinite(degrees) || degrees < 0 || degrees >= 1000) return {};
    long double whole = std::trunc(degrees);
    long double m = (degrees - whole) * 60;
    long double minutes = std::trunc(m);
    // (m - minutes) * 600 gives tenths of seconds: 35.6751389 gives m = 40.508334, so minutes 40
    // and tenths 305.
    long double tenths = std::trunc((m - minutes) * 600);
    return std::to_string(static_cast<long long>(whole)) +
           ZeroPadded(static_cast<long long>(minutes), 2) +
           ZeroPadded(static_cast<long long>(tenths), 3);
}

std::optional<long double> ParseDms(std::string_view text) {
    std::string padded(text);
    // Appending zeros makes "139" read "139.000000" and "139.45" read "139.45000000", so the fixed
    // substrings below always find five digits after the point.
    padded += padded.find('.') != std::string::npos ? "000000" : ".000000";
    std::size_t point = padded.find('.');
    std::string_view whole = std::string_view(padded).substr(0, point);
    std::string_view rest = std::string_view(padded).substr(point + 1);
    if (whole.empty() || whole.size() > 3 || !AllDigits(whole) || !AllDigits(rest)) {
        return std::nullopt;
    }
    int minutes = DigitsValue(rest.substr(0, 2));
    int tenths = DigitsValue(rest.substr(2, 3));
    // Only the first five digits after the point are checked for range; any later digits are
    // ignored.
    if (minutes >= 60 || tenths >= 600) return std::nullopt;
    return minutes / 60.0L + DigitsValue(whole) + tenths / 36000.0L;
}

}  // namespace kep
