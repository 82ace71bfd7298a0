#include "textio/text_rules.h"

#include <string>
#include <unordered_set>

#include "store/releve.h"
#include "textio/import_messages.h"

namespace kep {
namespace {

// Well-formed UTF-8 with at least one multi-byte sequence: a file saved in the wrong code.
bool LooksLikeUtf8(std::string_view bytes) {
    bool multiByte = false;
    for (std::size_t i = 0; i < bytes.size();) {
        auto b = static_cast<unsigned char>(bytes[i]);
        std::size_t len = b < 0x80           ? 1
                          : (b >> 5) == 0x6  ? 2
                          : (b >> 4) == 0xE  ? 3
                          : (b >> 3) == 0x1E ? 4
                                             : 0;
        if (len == 0 || i + len > bytes.size()) return false;
        for (std::size_t k = 1; k < len; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        }
        multiByte = multiByte || len > 1;
        i += len;
    }
    return multiByte;
}

// Pieces of a line cut before each byte below 0x40 (such a byte never continues a
// double-byte character, so validity is decided piece by piece). Import files repeat the
// same plant names thousands of times; pieces already found valid are remembered, up to a
// bound, so the codec sees each name once.
bool IsValidSjisLine(std::string_view line) {
    thread_local std::unordered_set<std::string> valid;
    constexpr std::size_t kRemembered = 1 << 16;
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t end = start;
        bool ascii = true;
        do {
            ascii = ascii && static_cast<unsigned char>(line[end]) < 0x80;
            ++end;
        } while (end < line.size() && static_cast<unsigned char>(line[end]) >= 0x40);
        std::string_view piece = line.substr(start, end - start);
        start = end;
        if (ascii || valid.count(std::string(piece)) > 0) continue;
        if (!IsValidSjis(piece)) return false;
        if (valid.size() < kRemembered) valid.emplace(piece);
    }
    return true;
}

}  // namespace

SJIS FirstCharacters(std::string_view bytes, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t count = 0; count < n && i < bytes.size(); ++count) {
        i += IsLeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
    }
    return SJIS::FromBytes(bytes.substr(0, std::min(i, bytes.size())));
}

std::optional<int> LayerCountOf(std::string_view selectorText) {
    if (selectorText.size() != 1) return std::nullopt;
    char c = selectorText[0];
    if (c < '0' || c > '9' || !IsKnownLayerCount(c - '0')) return std::nullopt;
    return c - '0';
}

std::optional<SJIS> EncodingFinding(const SJIS& line) {
    if (IsValidSjisLine(line.view())) return std::nullopt;
    return Note(LooksLikeUtf8(line.view()) ? msg::kUtf8 : msg::kNotSjis, line);
}

std::string RemarksOnOneLine(std::string_view remarks) {
    if (remarks.find('\r') == std::string_view::npos && remarks.find('\n') == std::string_view::npos) {
        return std::string(remarks);  // the usual case
    }
    std::string out;
    out.reserve(remarks.size());
    for (char c : remarks) {
        if (c == '\r') {
            out += '$';
        } else if (c != '\n') {
            out += c;
        }
    }
    return out;
}

}  // namespace kep
