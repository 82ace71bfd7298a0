// Pieces of untagged lines that the check and the reader read alike.
#include "store/releve.h"
#include "textio/text_reader.h"

namespace kep {
namespace {

// Every byte up to and including the space counts; spaces have already become "~" in
// SplitPlantLine, so there only control bytes separate.
bool IsSeparatorControl(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

// A field that starts with a double quote runs to the matching one; "" inside is one ".
std::string QuotedField(std::string_view text, std::size_t& i) {
    std::string field;
    ++i;
    while (i < text.size()) {
        if (text[i] == '"') {
            if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                i += 2;
                continue;
            }
            ++i;
            return field;
        }
        field += text[i++];
    }
    return field;
}

}  // namespace

// Empty fields between commas are kept, and a comma at the very end adds one: "x,1," gives x, 1
// and an empty field.
std::vector<std::string> SplitPlantLine(std::string_view line) {
    std::string text(line);
    for (char& c : text) {
        if (c == ' ') c = '~';
    }
    std::vector<std::string> fields;
    std::size_t i = 0;
    auto skipControls = [&] {
        while (i < text.size() && IsSeparatorControl(text[i])) ++i;
    };
    skipControls();
    while (i < text.size()) {
        if (text[i] == '"') {
            fields.push_back(QuotedField(text, i));
        } else {
            std::size_t start = i;
            while (i < text.size() && text[i] != ',' && !IsSeparatorControl(text[i])) ++i;
            fields.push_back(text.substr(start, i - start));
        }
        skipControls();
        if (i < text.size() && text[i] == ',') {
            if (i + 1 == text.size()) fields.emplace_back();
            ++i;
            skipControls();
        }
    }
    return fields;
}

std::string TildesToBlanks(std::string_view field) {
    std::string out(field);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (IsLeadByte(static_cast<unsigned char>(out[i]))) {
            ++i;
        } else if (out[i] == '~') {
            out[i] = ' ';
        }
    }
    return out;
}

// Lines up to kNS give the field of the same number; the next line is EX, every later one RM.
int TextSiteField(int i) {
    return i <= kNS ? i : (i == kNS + 1 ? kEX : kRM);
}

}  // namespace kep
