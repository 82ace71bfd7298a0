#include "textio/text_rules.h"

#include <cstdint>
#include <cstring>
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

// Remembered pieces are looked up by view, without a copy.
struct PieceHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Katakana (0x8340..0x8396 without 0x837F) and the long vowel mark 0x815B: what most plant
// names are written in, and every one of these codes is assigned.
inline bool IsKatakanaPair(unsigned char lead, unsigned char trail) {
    return (lead == 0x83 && trail >= 0x40 && trail <= 0x96 && trail != 0x7F) ||
           (lead == 0x81 && trail == 0x5B);
}

// Validity is decided piece by piece, a piece being cut before each byte below 0x40 (such a
// byte never continues a double-byte character). ASCII and katakana are taken as they come:
// before any other byte of a piece they decode as they are read here. A piece holding any
// other byte goes to the codec whole. Import files repeat the same names thousands of
// times; such pieces already found valid are remembered, up to a bound, so the codec sees
// each once.
bool IsValidSjisLine(std::string_view line) {
    thread_local std::unordered_set<std::string, PieceHash, std::equal_to<>> valid;
    constexpr std::size_t kRemembered = 1 << 16;
    const std::size_t size = line.size();
    std::size_t i = 0;
    // Eight ASCII bytes at a time first.
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    for (std::uint64_t w; i + 8 <= size; i += 8) {
        std::memcpy(&w, line.data() + i, 8);
        if ((w & kHigh) != 0) break;
    }
    while (i < size) {
        const auto b = static_cast<unsigned char>(line[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        if (i + 1 < size && IsKatakanaPair(b, static_cast<unsigned char>(line[i + 1]))) {
            i += 2;
            continue;
        }
        std::size_t start = i;
        while (start > 0 && static_cast<unsigned char>(line[start]) >= 0x40) --start;
        std::size_t end = start + 1;
        while (end < size && static_cast<unsigned char>(line[end]) >= 0x40) ++end;
        std::string_view piece = line.substr(start, end - start);
        i = end;
        if (valid.find(piece) != valid.end()) continue;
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

std::optional<SJIS> EncodingFinding(std::string_view line) {
    if (IsValidSjisLine(line)) return std::nullopt;
    return Note(LooksLikeUtf8(line) ? msg::kUtf8 : msg::kNotSjis, SJIS::FromBytes(line));
}

std::optional<SJIS> EncodingFinding(const SJIS& line) {
    return EncodingFinding(line.view());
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
