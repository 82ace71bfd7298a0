#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "text/sjis.h"

namespace kep {

// Left-aligned field: spaces appended up to width, then exactly width bytes
// (a longer text is cut at the width, even inside a double-byte character).
SJIS PadRightTo(const SJIS& text, std::size_t width);
void PadRightTo(const SJIS& text, std::span<char> field);

// Right-aligned field: spaces prepended up to width, then the first width bytes.
SJIS PadLeftTo(const SJIS& text, std::size_t width);
void PadLeftTo(const SJIS& text, std::span<char> field);

// Six-digit record link: "000123" for 123; a longer number keeps its first six digits.
std::string RecordIndexText(long long n);

// Decimal digits of n with spaces in front up to width characters ("   1").
SJIS RightAlignedNumber(long long n, int width);

// Leading and trailing bytes of value 32 or less removed (spaces, controls, NUL).
// Inline: every field and plant of every relevé of a range passes through here.
inline std::string_view TrimBytes(std::string_view bytes) {
    std::size_t begin = 0, end = bytes.size();
    // Fields are padded with spaces: drop them eight at a time first.
    constexpr std::uint64_t kEightSpaces = 0x2020202020202020ULL;
    for (std::uint64_t word; end >= 8; end -= 8) {
        std::memcpy(&word, bytes.data() + end - 8, 8);
        if (word != kEightSpaces) break;
    }
    while (begin < end && static_cast<unsigned char>(bytes[begin]) <= 32) ++begin;
    while (end > begin && static_cast<unsigned char>(bytes[end - 1]) <= 32) --end;
    return bytes.substr(begin, end - begin);
}
SJIS Trimmed(const SJIS& text);

// A field as the screen shows it: decoded, then trimmed.
std::string DisplayText(std::string_view fieldBytes);

}  // namespace kep
