#include "textio/text_writer.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "text/fixed_width.h"
#include "textio/import_messages.h"
#include "textio/layer_names.h"
#include "textio/text_rules.h"

namespace kep {
namespace {

constexpr std::string_view kCrLf = "\r\n";

inline void Line(std::string& out, std::string_view text) {
    out.append(text).append(kCrLf);
}

std::string Sjis(std::string_view utf8) {
    return ToSjis(utf8).bytes();
}

std::string FieldCode(int field) {
    return std::string(kFieldCodeList + 3 * field, 3);
}

// True when the name holds a byte the format uses to split its lines. A trail byte of a
// double-byte character is never below 0x40, so a byte test is exact.
bool SplitsLine(std::string_view name, bool tagged) {
    if (!tagged && !name.empty() && name[0] == '"') return true;
    for (char c : name) {
        if (c == ',' || (tagged && c == ':')) return true;
    }
    return false;
}

const char* EntriesOf(const Releve& r) {
    return reinterpret_cast<const char*>(&r.plants[1]);
}

void NameFindings(const char* plants, int count, long long record, bool tagged,
                  std::vector<SJIS>& lines) {
    for (int i = 0; i < count; ++i) {
        std::string_view stored(plants + kOnespSize * static_cast<std::size_t>(i), kNameWidth);
        if (stored.find(',') == std::string_view::npos &&
            stored.find(tagged ? ':' : '"') == std::string_view::npos) {
            continue;  // the usual case, settled without trimming
        }
        std::string_view name = TrimBytes(stored);
        if (!SplitsLine(name, tagged)) continue;
        lines.push_back(
            Note(tagged ? msg::kNameSeparator : msg::kNameComma, SJIS::FromBytes(name)) +
            ToSjis(" (レコード " + std::to_string(record) + ")"));
    }
}

// Where each site field lies in the block, taken once from the layout.
struct FieldPlace {
    std::uint16_t offset;
    std::uint16_t width;
};

const std::array<FieldPlace, kFieldCount>& FieldPlaces() {
    static const std::array<FieldPlace, kFieldCount> places = [] {
        std::array<FieldPlace, kFieldCount> p{};
        for (int field = 0; field < kFieldCount; ++field) {
            p[field] = {static_cast<std::uint16_t>(FieldInfo(field).offset),
                        static_cast<std::uint16_t>(FieldInfo(field).width)};
        }
        return p;
    }();
    return places;
}

inline char* Put(char* at, std::string_view text) {
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

inline char* PutLine(char* at, std::string_view text) {
    at = Put(at, text);
    at[0] = '\r';
    at[1] = '\n';
    return at + 2;
}

// "XX:" and the field as stored, without trimming (ST, DM, EX and RM are written whole).
char* PutWholeField(char* at, std::string_view site, int field) {
    const FieldPlace place = FieldPlaces()[field];
    at = Put(at, {kFieldCodeList + 3 * field, 3});
    return PutLine(at, site.substr(place.offset, place.width));
}

// Remarks on one line: CR written as "$", LF left out.
char* PutRemarks(char* at, std::string_view site) {
    const FieldPlace place = FieldPlaces()[kRM];
    at = Put(at, "RM:");
    const std::string_view remarks = site.substr(place.offset, place.width);
    // Remarks without line breaks, the usual case, go in one copy.
    if (std::memchr(remarks.data(), '\r', remarks.size()) == nullptr &&
        std::memchr(remarks.data(), '\n', remarks.size()) == nullptr) {
        return PutLine(at, remarks);
    }
    for (char c : remarks) {
        if (c == '\r') {
            *at++ = '$';
        } else if (c != '\n') {
            *at++ = c;
        }
    }
    return PutLine(at, {});
}

// ",layer:" of each layer position, padded to four bytes so that it is copied in one move.
struct LayerPrefix {
    char bytes[4];
    std::size_t size;
};

std::array<LayerPrefix, kLayerPositions> LayerPrefixes(std::string_view site) {
    const char c = site[static_cast<std::size_t>(FieldPlaces()[kST].offset)];
    const int layers = c >= '0' && c <= '9' ? c - '0' : -1;
    std::array<LayerPrefix, kLayerPositions> prefixes{};
    for (int p = 1; p <= kLayerPositions; ++p) {
        LayerPrefix& prefix = prefixes[static_cast<std::size_t>(p - 1)];
        std::string_view layer = LayerNameFor(layers, p);
        prefix.bytes[0] = ',';
        std::memcpy(prefix.bytes + 1, layer.data(), layer.size());
        prefix.bytes[layer.size() + 1] = ':';
        prefix.size = layer.size() + 2;
    }
    return prefixes;
}

// A plant name as stored, read a word (eight bytes) at a time: every name of a range passes
// through here, seven times over for its layers.
struct NameBytes {
    std::string_view trimmed;  // TrimBytes of the 28 bytes
    bool separator = false;    // a "," or ":" among them
};

inline std::uint64_t Word(const char* at) {
    std::uint64_t w;
    std::memcpy(&w, at, 8);
    return w;
}

// High bit of each byte that is above 32 (TrimBytes keeps those), and of each byte equal to b.
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
inline std::uint64_t AboveSpace(std::uint64_t w) {
    return (((w & kLow7) + 0x5F5F5F5F5F5F5F5FULL) | w) & kHigh;
}
inline std::uint64_t Equal(std::uint64_t w, unsigned char b) {
    const std::uint64_t x = w ^ (kOnes * b);
    return ~(((x & kLow7) + kLow7) | x) & kHigh;  // exact: no carry crosses a byte
}

NameBytes ScanName(const char* entry) {
    static_assert(kNameWidth == 28 && kOnespSize >= 32);
    if constexpr (std::endian::native != std::endian::little) {
        bool separator = false;
        for (std::size_t k = 0; k < kNameWidth; ++k)
            separator |= entry[k] == ',' || entry[k] == ':';
        return {TrimBytes({entry, kNameWidth}), separator};
    }
    // Words 0..2 and the last four bytes, padded with spaces (neither kept nor separators).
    std::uint32_t tail;
    std::memcpy(&tail, entry + 24, 4);
    const std::uint64_t words[4] = {Word(entry), Word(entry + 8), Word(entry + 16),
                                    tail | (0x20202020ULL << 32)};
    NameBytes name;
    std::uint64_t separators = 0;
    int first = -1, last = -1;
    for (int k = 0; k < 4; ++k) {
        separators |= Equal(words[k], ',') | Equal(words[k], ':');
        const std::uint64_t kept = AboveSpace(words[k]);
        if (kept == 0) continue;
        if (first < 0) first = 8 * k + std::countr_zero(kept) / 8;
        last = 8 * k + (63 - std::countl_zero(kept)) / 8;
    }
    name.separator = separators != 0;
    if (first >= 0) {
        name.trimmed = {entry + first, static_cast<std::size_t>(last - first + 1)};
    } else {
        name.trimmed = {entry, 0};
    }
    return name;
}

// "XX:value" of each site field CR..NS that is not blank, trimmed. These fields are eight
// bytes wide or less: each is looked at as one word, and copied as one.
char* PutSiteFields(char* at, std::string_view site) {
    const auto& places = FieldPlaces();
    for (int field = kCR; field <= kNS; ++field) {
        const FieldPlace place = places[field];
        if (std::endian::native != std::endian::little || (place.width != 8 && place.width != 4)) {
            std::string_view value = TrimBytes(site.substr(place.offset, place.width));
            if (value.empty()) continue;
            at = Put(at, {kFieldCodeList + 3 * field, 3});
            at = PutLine(at, value);
            continue;
        }
        const char* bytes = site.data() + place.offset;
        std::uint64_t word = 0;
        if (place.width == 8) {
            std::memcpy(&word, bytes, 8);
        } else {
            std::uint32_t half;
            std::memcpy(&half, bytes, 4);
            word = half;  // the rest stays zero, as if blank
        }
        const std::uint64_t kept = AboveSpace(word);
        if (kept == 0) continue;
        const int first = std::countr_zero(kept) / 8;
        const int last = (63 - std::countl_zero(kept)) / 8;
        std::memcpy(at, kFieldCodeList + 3 * field, 4);  // the code and its ":"
        at += 3;
        std::memcpy(at, bytes + first, 8);  // the block goes on well past these fields
        at += last - first + 1;
        at[0] = '\r';
        at[1] = '\n';
        at += 2;
    }
    return at;
}

// One "name,layer:code" line.
inline char* PutPlantLine(char* at, std::string_view name, bool wholeCopy,
                          const LayerPrefix& prefix, unsigned char a, unsigned char b) {
    if (wholeCopy) {
        std::memcpy(at, name.data(), 32);
        at += name.size();
    } else {
        at = Put(at, name);
    }
    std::memcpy(at, prefix.bytes, 4);
    at += prefix.size;
    // The code trimmed: one byte when the other is blank.
    if (a > 32) *at++ = static_cast<char>(a);
    if (b > 32) *at++ = static_cast<char>(b);
    at[0] = '\r';
    at[1] = '\n';
    return at + 2;
}

// One "name,layer:code" line for each layer position with a code.
char* PutPlantLines(char* at, const char* entry, std::string_view name,
                    const std::array<LayerPrefix, kLayerPositions>& prefixes) {
    // Most names start at the entry's first byte: then 32 bytes can be copied at once
    // without reading past the entry, and the line goes on where the name ends.
    const bool wholeCopy = name.data() + 32 <= entry + kOnespSize;
    const char* codes = entry + kNameWidth;
    if constexpr (std::endian::native == std::endian::little) {
        // Layer positions with a code, found a word at a time: bit 16p of `used` is set for
        // position p (0-based) of the first four, of `usedHigh` for the other three.
        constexpr std::uint64_t kPairs = 0x0001000100010001ULL;
        std::uint64_t low, high;
        std::memcpy(&low, codes, 8);
        std::memcpy(&high, codes + 6, 8);  // positions 4..6 in its upper six bytes
        high >>= 16;
        const std::uint64_t lowBytes = AboveSpace(low) >> 7;
        const std::uint64_t highBytes = AboveSpace(high) >> 7;
        std::uint64_t used = (lowBytes | lowBytes >> 8) & kPairs;
        std::uint64_t usedHigh = (highBytes | highBytes >> 8) & kPairs;
        for (; used != 0; used &= used - 1) {
            const std::size_t p = static_cast<std::size_t>(std::countr_zero(used)) / 16;
            at = PutPlantLine(at, name, wholeCopy, prefixes[p],
                              static_cast<unsigned char>(codes[2 * p]),
                              static_cast<unsigned char>(codes[2 * p + 1]));
        }
        for (; usedHigh != 0; usedHigh &= usedHigh - 1) {
            const std::size_t p = 4 + static_cast<std::size_t>(std::countr_zero(usedHigh)) / 16;
            at = PutPlantLine(at, name, wholeCopy, prefixes[p],
                              static_cast<unsigned char>(codes[2 * p]),
                              static_cast<unsigned char>(codes[2 * p + 1]));
        }
        return at;
    }
    for (std::size_t p = 0; p < static_cast<std::size_t>(kLayerPositions); ++p) {
        const auto a = static_cast<unsigned char>(codes[2 * p]);
        const auto b = static_cast<unsigned char>(codes[2 * p + 1]);
        if (a <= 32 && b <= 32) continue;  // the blank code, by far the most common
        at = PutPlantLine(at, name, wholeCopy, prefixes[p], a, b);
    }
    return at;
}

}  // namespace

void AppendTaggedHeader(const ExportHeader& header, std::string& out) {
    Line(out, "#T");
    Line(out, Sjis("CR:作成日付"));
    Line(out, Sjis("ED:更新日付"));
    for (int field = kRN; field <= kRM; ++field) {
        Line(out, FieldCode(field) + header.items.names[field].bytes());
    }
    Line(out, "#P");
    Line(out, Sjis("ショクブツメイ$階:優占度"));
    Line(out, "#E");
    Line(out, "");
}

std::size_t TaggedReleveBound(int count) {
    // Site lines (at most the block, codes and line ends), the tags, and for each plant at
    // most seven lines of name, layer, code and line end; 32 more for the name copy.
    constexpr std::size_t kPlantLine = kNameWidth + 8;
    return 512 + static_cast<std::size_t>(count) * kLayerPositions * kPlantLine + 32;
}

char* WriteTaggedReleve(std::string_view site, const char* plants, int count, char* at,
                        bool& nameToCheck) {
    at = PutLine(at, "#S");
    at = PutSiteFields(at, site);
    at = PutWholeField(at, site, kST);
    at = PutWholeField(at, site, kDM);
    at = PutWholeField(at, site, kEX);
    at = PutRemarks(at, site);
    at = PutLine(at, "#P");
    const auto prefixes = LayerPrefixes(site);
    bool separator = false;
    for (int i = 0; i < count; ++i) {
        const char* entry = plants + kOnespSize * static_cast<std::size_t>(i);
        const NameBytes name = ScanName(entry);
        separator |= name.separator;
        at = PutPlantLines(at, entry, name.trimmed, prefixes);
    }
    nameToCheck = separator;
    at = PutLine(at, "#E");
    return PutLine(at, {});
}

void AppendTaggedReleve(const Releve& r, std::string& out) {
    const std::size_t old = out.size();
    out.resize(old + TaggedReleveBound(r.plantCount));
    bool nameToCheck = false;
    const char* end = WriteTaggedReleve({r.site.bytes.data(), kSiteBlockSize}, EntriesOf(r),
                                        r.plantCount, out.data() + old, nameToCheck);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

void AppendTextHeader(const ExportHeader& header, std::string& out) {
    Line(out, "#N");
    Line(out, Sjis("作成日付"));
    Line(out, Sjis("更新日付"));
    for (int field = kRN; field <= kNS; ++field) Line(out, header.items.names[field].bytes());
    Line(out, header.items.names[kEX].bytes());
    Line(out, header.items.names[kRM].bytes());
    Line(out, "K=" + header.layerText.bytes());
    Line(out, "D=" + header.domText.bytes());
    Line(out, "#P");
    Line(out, Sjis("ショクブツメイ,T1,T2,S1,S2,H1,H2,M"));
    Line(out, "#E");
    Line(out, "");
}

void AppendTextReleve(const Releve& r, std::string& out) {
    Line(out, "#S");
    for (int field = kCR; field <= kNS; ++field) Line(out, TrimBytes(r.site.Field(field)));
    Line(out, TrimBytes(r.site.Field(kEX)));
    Line(out, RemarksOnOneLine(TrimBytes(r.site.Field(kRM))));
    out.append("K=");
    Line(out, r.site.Field(kST));
    out.append("D=");
    Line(out, r.site.Field(kDM));
    Line(out, "#P");
    for (int i = 1; i <= r.plantCount; ++i) {
        out.append(TrimBytes(r.plants[i].Name()));
        for (int p = 1; p <= kLayerPositions; ++p) {
            out += ',';
            out.append(TrimBytes(r.plants[i].Code(p)));
        }
        out.append(kCrLf);
    }
    Line(out, "#E");
    Line(out, "");
}

std::vector<SJIS> TaggedNameFindings(const Releve& r, long long record) {
    std::vector<SJIS> lines;
    NameFindings(EntriesOf(r), r.plantCount, record, true, lines);
    return lines;
}

std::vector<SJIS> TextNameFindings(const Releve& r, long long record) {
    std::vector<SJIS> lines;
    NameFindings(EntriesOf(r), r.plantCount, record, false, lines);
    return lines;
}

void TaggedNameFindings(const char* plants, int count, long long record, std::vector<SJIS>& lines) {
    NameFindings(plants, count, record, true, lines);
}

}  // namespace kep
