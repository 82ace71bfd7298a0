/*
 * Joins values into comma text and splits such text back into values. SplitCommaText moves one
 * index through the text: it skips blanks, reads a quoted or plain value, which moves the index
 * past that value, then skips blanks and at most one comma. CommaText quotes any value holding a
 * blank, control byte, comma or quote.
 */
#include "text/comma_text.h"

namespace kep {
namespace {

bool IsBlank(char c) {
    // The unsigned cast keeps Shift-JIS bytes of 0x80 and above from counting as blanks.
    return static_cast<unsigned char>(c) <= 32;
}

std::size_t SkipBlanks(std::string_view text, std::size_t i) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    return i;
}

// A quoted value starting at the opening quote; i ends after the closing quote.
std::string QuotedValue(std::string_view text, std::size_t& i) {
    std::string value;
    // Steps over the opening quote; without a closing quote the value runs to the end of the text.
    ++i;
    while (i < text.size()) {
        if (text[i] != '"') {
            value += text[i++];
        } else if (i + 1 < text.size() && text[i + 1] == '"') {
            value += '"';
            i += 2;
        } else {
            ++i;
            break;
        }
    }
    return value;
}

std::string PlainValue(std::string_view text, std::size_t& i) {
    std::size_t start = i;
    while (i < text.size() && !IsBlank(text[i]) && text[i] != ',') ++i;
    return std::string(text.substr(start, i - start));
}

bool NeedsQuotes(std::string_view value) {
    for (char c : value) {
        if (IsBlank(c) || c == ',' || c == '"') return true;
    }
    return false;
}

}  // namespace

std::string CommaText(const std::vector<std::string>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ',';
        if (!NeedsQuotes(values[i])) {
            out += values[i];
            continue;
        }
        out += '"';
        for (char c : values[i]) out += c == '"' ? std::string("\"\"") : std::string(1, c);
        out += '"';
    }
    return out;
}

std::vector<std::string> SplitCommaText(std::string_view text) {
    std::vector<std::string> values;
    std::size_t i = SkipBlanks(text, 0);
    while (i < text.size()) {
        // The first byte picks the reader; at a comma PlainValue returns an empty value, so "a,,b"
        // yields a, an empty value and b.
        values.push_back(text[i] == '"' ? QuotedValue(text, i) : PlainValue(text, i));
        i = SkipBlanks(text, i);
        if (i < text.size() && text[i] == ',') {
            i = SkipBlanks(text, i + 1);
            // A final comma adds an empty value, so "a," yields a and an empty value.
            if (i == text.size()) values.emplace_back();
        }
    }
    return values;
}

}  // namespace kep
