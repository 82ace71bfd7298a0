#include "textio/text_rules.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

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

// Whether a character decodes, asked of the codec once per code and thread and then
// remembered: the codec works one character at a time and keeps no state between them, so a
// line decodes cleanly exactly when each of its characters does.
class CharacterTable {
  public:
    bool Single(unsigned char b) {
        return Known(single_[b], std::string_view(reinterpret_cast<const char*>(&b), 1));
    }
    bool Pair(const char* at) {
        const std::size_t code = static_cast<std::size_t>(static_cast<unsigned char>(at[0])) << 8 |
                                 static_cast<unsigned char>(at[1]);
        return Known(pair_[code], {at, 2});
    }

  private:
    enum : std::uint8_t { kUnknown, kValid, kInvalid };
    static bool Known(std::uint8_t& state, std::string_view bytes) {
        if (state == kUnknown) state = IsValidSjis(bytes) ? kValid : kInvalid;
        return state == kValid;
    }
    std::array<std::uint8_t, 256> single_{};
    std::array<std::uint8_t, 1 << 16> pair_{};
};

// The first byte from p on that is not ASCII, or end: eight bytes at a time.
const char* SkipAscii(const char* p, const char* end) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
        for (std::uint64_t w; end - p >= 8; p += 8) {
            std::memcpy(&w, p, 8);
            if (const std::uint64_t high = w & kHigh; high != 0) {
                return p + std::countr_zero(high) / 8;
            }
        }
    }
    while (p < end && static_cast<unsigned char>(*p) < 0x80) ++p;
    return p;
}

// Runs of ASCII and runs of other characters in turn: within a run, whether the next byte
// starts a pair is seldom a surprise to the processor.
bool IsValidSjisLine(std::string_view line) {
    thread_local auto table = std::make_unique<CharacterTable>();
    CharacterTable& known = *table;
    const char* p = line.data();
    const char* end = p + line.size();
    while (p < end) {
        if (static_cast<unsigned char>(*p) < 0x80) {
            p = SkipAscii(p + 1, end);
            continue;
        }
        do {
            const auto b = static_cast<unsigned char>(*p);
            if (IsLeadByte(b) && end - p >= 2) {
                if (!known.Pair(p)) return false;
                p += 2;
            } else {
                if (!known.Single(b)) return false;
                ++p;
            }
        } while (p < end && static_cast<unsigned char>(*p) >= 0x80);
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
    if (remarks.find('\r') == std::string_view::npos &&
        remarks.find('\n') == std::string_view::npos) {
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
