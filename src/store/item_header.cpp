/*
 * Writes and reads the item-name header record of the sub file. It holds a "#30$" tag, then
 * "$"-closed fields for the title, the word 項目名 and one flag-plus-name field for each item 2..30,
 * then a K= D= trailer, padded to 504 bytes. ApplyItemHeader parses this layout in the same order
 * and stops quietly at the first missing field, so each value the text holds replaces the one in
 * items and the rest stay.
 */
#include "store/item_header.h"

#include <optional>

#include "text/fixed_width.h"

namespace kep {
namespace {

const SJIS& ItemNamesWord() {
    static const SJIS word = ToSjis("項目名");
    return word;
}

// The digit after key in text, if there is one.
std::optional<int> DigitAfter(std::string_view text, std::string_view key) {
    auto at = text.find(key);
    // A character must follow the key: "K=" at the very end of the text gives none.
    if (at == std::string_view::npos || at + key.size() >= text.size()) return std::nullopt;
    char c = text[at + key.size()];
    if (c < '0' || c > '9') return std::nullopt;
    return c - '0';
}

}  // namespace

ItemNames ItemNames::Defaults() {
    ItemNames items;
    for (int field = kFirstItem; field < kFieldCount; ++field) {
        items.names[field] = ToSjis(DefaultItemName(field));
        items.inUse[field] = true;
    }
    return items;
}

SJIS ItemHeaderText(const ItemNames& items) {
    SJIS text =
        SJIS::Ascii("#30$") + items.title + SJIS::Ascii("$") + ItemNamesWord() + SJIS::Ascii("$");
    for (int field = kFirstItem; field <= kLastHeaderItem; ++field) {
        text += SJIS::Ascii(items.inUse[field] ? "1" : "0") + items.names[field] + SJIS::Ascii("$");
    }
    text += SJIS::Ascii("K=" + std::to_string(items.layerCount) +
                        " D=" + std::to_string(items.domDigits) + "$");
    return PadRightTo(text, kItemHeaderTextSize);
}

bool ApplyItemHeader(std::string_view headerBytes, ItemNames& items) {
    std::string_view text = headerBytes.substr(0, kItemHeaderTextSize);
    if (text.substr(0, 4) != "#30$") return false;
    std::size_t pos = 4;
    // Takes the next "$"-closed field; none when the text ends first.
    auto nextField = [&](std::string_view& field) {
        auto end = text.find('$', pos);
        if (end == std::string_view::npos) return false;
        field = text.substr(pos, end - pos);
        pos = end + 1;
        return true;
    };
    std::string_view field;
    if (!nextField(field)) return true;
    items.title = SJIS::FromBytes(field);
    if (!nextField(field)) return true;  // the word 項目名, not interpreted
    for (int item = kFirstItem; item <= kLastHeaderItem; ++item) {
        if (!nextField(field)) return true;
        // An empty field leaves that item's flag and name as they were; any first byte other than
        // '1' marks the item unused.
        if (field.empty()) continue;
        items.inUse[item] = field[0] == '1';
        items.names[item] = SJIS::FromBytes(field.substr(1));
    }
    // The trailer is searched from the '$' that closed the last item field. Only one digit is
    // read, so "K=12" gives layerCount 1.
    std::string_view trailer = text.substr(pos - 1);
    if (auto k = DigitAfter(trailer, "K=")) items.layerCount = *k;
    if (auto d = DigitAfter(trailer, "D=")) items.domDigits = *d;
    return true;
}

}  // namespace kep
