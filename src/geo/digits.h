#pragma once

#include <string_view>

namespace kep::geo_detail {

// Position texts are ASCII digits; these read them without locale or sign rules.
inline bool AllDigits(std::string_view text) {
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

inline int DigitsValue(std::string_view digits) {
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

}  // namespace kep::geo_detail
