/*
 * Fits Shift-JIS text into fixed-width fields, either as a new SJIS value or in place into a
 * caller's span, and turns numbers and field bytes into text. Cuts and padding count bytes, not
 * characters.
 */
#include "text/fixed_width.h"

#include <algorithm>

namespace kep {

SJIS PadRightTo(const SJIS& text, std::size_t width) {
    // A longer text keeps its first width bytes.
    std::string out = text.bytes().substr(0, width);
    out.resize(width, ' ');
    return SJIS::FromBytes(out);
}

void PadRightTo(const SJIS& text, std::span<char> field) {
    // In place: every field of every imported relevé comes here.
    const std::size_t n = std::min(text.size(), field.size());
    std::copy_n(text.data(), n, field.begin());
    // The rest of the field is filled with spaces.
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(n), field.end(), ' ');
}

SJIS PadLeftTo(const SJIS& text, std::size_t width) {
    std::string out = text.bytes();
    // "12" into width 5 becomes "   12".
    if (out.size() < width) out.insert(0, width - out.size(), ' ');
    return SJIS::FromBytes(out.substr(0, width));
}

void PadLeftTo(const SJIS& text, std::span<char> field) {
    if (text.size() >= field.size()) {
        std::copy_n(text.data(), field.size(), field.begin());  // the first bytes, as above
        return;
    }
    const std::size_t pad = field.size() - text.size();
    std::fill_n(field.begin(), pad, ' ');
    std::copy_n(text.data(), text.size(), field.begin() + static_cast<std::ptrdiff_t>(pad));
}

std::string RecordIndexText(long long n) {
    std::string digits = std::to_string(n);
    while (digits.size() <= 5) digits.insert(0, 1, '0');
    return digits.substr(0, 6);
}

SJIS RightAlignedNumber(long long n, int width) {
    std::string digits = std::to_string(n);
    // A number longer than width is not cut.
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), ' ');
    return SJIS::FromBytes(digits);
}

SJIS Trimmed(const SJIS& text) {
    return SJIS::FromBytes(TrimBytes(text.view()));
}

std::string DisplayText(std::string_view fieldBytes) {
    // Trims the raw bytes first, then decodes them.
    return FromSjis(TrimBytes(fieldBytes));
}

}  // namespace kep
