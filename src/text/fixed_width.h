#pragma once

#include <cstddef>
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
std::string_view TrimBytes(std::string_view bytes);
SJIS Trimmed(const SJIS& text);

// A field as the screen shows it: decoded, then trimmed.
std::string DisplayText(std::string_view fieldBytes);

}  // namespace kep
