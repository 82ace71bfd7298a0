/*
 * Turns text into an integer. The strict form trims blanks and needs std::from_chars to use up
 * every byte, and the lenient form gives 0 where the strict one fails.
 */
#include "text/numbers.h"

#include <charconv>

#include "text/fixed_width.h"

namespace kep {

std::optional<long long> StrictInt(std::string_view text) {
    text = TrimBytes(text);
    // from_chars takes no plus sign, so one is removed here, and "+-5" is refused.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects trailing bytes ("12a") and values out of range.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

long long LenientInt(std::string_view text) {
    return StrictInt(text).value_or(0);
}

std::string ConversionErrorMessage(std::string_view shownText) {
    return "'" + std::string(shownText) + "' は数値に変換できません";
}

}  // namespace kep
