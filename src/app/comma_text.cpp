/*
 * Joins and splits comma texts byte by byte on SJIS strings. Any byte up to space counts as a
 * blank, so control characters separate items too. CommaText quotes only the items that need it,
 * and SplitCommaText reads that form back. For example, the items a b and x give "a b",x, which
 * splits into the same two items.
 */
#include "app/comma_text.h"

namespace kep {
namespace {

bool NeedsQuotes(const SJIS& item) {
    for (char c : item.bytes()) {
        auto b = static_cast<unsigned char>(c);
        if (b <= ' ' || c == ',' || c == '"') return true;
    }
    return false;
}

bool IsSeparatorBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

}  // namespace

SJIS CommaText(const std::vector<SJIS>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ',';
        const std::string& item = items[i].bytes();
        if (!NeedsQuotes(items[i])) {
            out += item;
            continue;
        }
        out += '"';
        // Inner quotes are doubled. For example, say "hi" is written as "say ""hi""".
        for (char c : item) out += c == '"' ? std::string("\"\"") : std::string(1, c);
        out += '"';
    }
    return SJIS::FromBytes(out);
}

std::vector<SJIS> SplitCommaText(const SJIS& text) {
    const std::string& s = text.bytes();
    std::vector<SJIS> items;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < s.size() && IsSeparatorBlank(s[i])) ++i;
    };
    skipBlanks();
    while (i < s.size()) {
        std::string item;
        if (s[i] == '"') {
            ++i;
            while (i < s.size()) {
                // A doubled quote gives one quote, and a lone quote closes the item. A quote that
                // is never closed runs to the end of the text.
                if (s[i] == '"' && i + 1 < s.size() && s[i + 1] == '"') {
                    item += '"';
                    i += 2;
                } else if (s[i] == '"') {
                    ++i;
                    break;
                } else {
                    item += s[i++];
                }
            }
        } else {
            while (i < s.size() && s[i] != ',' && !IsSeparatorBlank(s[i])) item += s[i++];
        }
        items.push_back(SJIS::FromBytes(item));
        skipBlanks();
        // Only one comma is taken here. For ",," the next pass reads an empty unquoted item.
        if (i < s.size() && s[i] == ',') {
            ++i;
            skipBlanks();
            if (i >= s.size()) items.emplace_back();  // a final comma ends with an empty item
        }
    }
    return items;
}

}  // namespace kep
