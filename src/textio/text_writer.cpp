#include "textio/text_writer.h"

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

int StoredLayerCount(const Releve& r) {
    char c = r.site.Field(kST)[0];
    return c >= '0' && c <= '9' ? c - '0' : -1;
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

std::vector<SJIS> NameFindings(const Releve& r, long long record, bool tagged) {
    std::vector<SJIS> lines;
    for (int i = 1; i <= r.plantCount; ++i) {
        std::string_view stored = r.plants[i].Name();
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
    return lines;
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

// Lines collected in a buffer on the stack and handed to the output string in one piece.
class LineBuffer {
  public:
    void Add(std::string_view a, std::string_view b = {}) {
        Put(a);
        Put(b);
        Put("\r\n");
    }
    std::string_view Text() const { return {bytes_, used_}; }

  private:
    void Put(std::string_view s) {
        if (s.empty()) return;  // an empty view may carry no pointer, and memcpy wants one
        std::memcpy(bytes_ + used_, s.data(), s.size());
        used_ += s.size();
    }
    char bytes_[kSiteBlockSize + 3 * kFieldCount * 2 + 16];  // every field with code and CR LF
    std::size_t used_ = 0;
};

void AppendTaggedReleve(const Releve& r, std::string& out) {
    LineBuffer site;
    site.Add("#S");
    for (int field = kCR; field <= kNS; ++field) {
        std::string_view value = TrimBytes(r.site.Field(field));
        if (!value.empty()) site.Add({kFieldCodeList + 3 * field, 3}, value);
    }
    out.append(site.Text());
    out.append("ST:");
    Line(out, r.site.Field(kST));
    out.append("DM:");
    Line(out, r.site.Field(kDM));
    out.append("EX:");
    Line(out, r.site.Field(kEX));
    out.append("RM:");
    Line(out, RemarksOnOneLine(r.site.Field(kRM)));
    Line(out, "#P");
    const int layers = StoredLayerCount(r);
    for (int i = 1; i <= r.plantCount; ++i) {
        // "name,layer:code" built in one piece per line: ranges of 100,000 relevés come here.
        std::string_view name = TrimBytes(r.plants[i].Name());
        char line[kNameWidth + 16];
        std::memcpy(line, name.data(), name.size());
        line[name.size()] = ',';
        const std::size_t prefix = name.size() + 1;
        for (int p = 1; p <= kLayerPositions; ++p) {
            std::string_view stored = r.plants[i].Code(p);
            if (static_cast<unsigned char>(stored[0]) <= 32 &&
                static_cast<unsigned char>(stored[1]) <= 32) {
                continue;  // the blank code, by far the most common
            }
            std::string_view code = TrimBytes(stored);
            std::string_view layer = LayerNameFor(layers, p);
            std::size_t at = prefix;
            std::memcpy(line + at, layer.data(), layer.size());
            at += layer.size();
            line[at++] = ':';
            std::memcpy(line + at, code.data(), code.size());
            at += code.size();
            line[at++] = '\r';
            line[at++] = '\n';
            out.append(line, at);
        }
    }
    Line(out, "#E");
    Line(out, "");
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
    return NameFindings(r, record, true);
}

std::vector<SJIS> TextNameFindings(const Releve& r, long long record) {
    return NameFindings(r, record, false);
}

}  // namespace kep
