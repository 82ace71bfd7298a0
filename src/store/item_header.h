#pragma once

#include <array>
#include <string_view>

#include "store/releve.h"
#include "text/sjis.h"

namespace kep {

constexpr int kFirstItem = 2;
constexpr int kLastHeaderItem = 30;
constexpr std::size_t kItemHeaderTextSize = 504;

// Item names (label captions) with their in-use flags, the database title and the
// layer count and dominance digits, as the sub file's header record carries them.
struct ItemNames {
    std::array<SJIS, kFieldCount> names;  // field numbers 2..34 used
    std::array<bool, kFieldCount> inUse{};
    SJIS title = SJIS::Ascii("VOSK");
    int layerCount = 5;
    int domDigits = 2;

    static ItemNames Defaults();
};

// "#30$VOSK$項目名$" + (flag + name + "$") x 29 + "K=5 D=2$", padded or cut to 504 bytes.
SJIS ItemHeaderText(const ItemNames& items);

// Applies a header record's first 504 bytes to items. A record that does not start
// with "#30$" changes nothing and gives false. A damaged header applies what could be read
// up to the damage and keeps the remaining values.
bool ApplyItemHeader(std::string_view headerBytes, ItemNames& items);

}  // namespace kep
