#include "textio/text_writer.h"

#include "text/fixed_width.h"
#include "textio/import_messages.h"
#include "textio/layer_names.h"
#include "textio/text_rules.h"

namespace kep {
namespace {

constexpr std::string_view kCrLf = "\r\n";

void Line(std::string& out, std::string_view text) {
    out.append(text);
    out.append(kCrLf);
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

std::vector<SJIS> NameFindings(const Releve& r, long long record, bool tagged) {
    std::vector<SJIS> lines;
    for (int i = 1; i <= r.plantCount; ++i) {
        std::string_view name = TrimBytes(r.plants[i].Name());
        bool unsafe =
            tagged ? name.find_first_of(",:") != std::string_view::npos
                   : name.find(',') != std::string_view::npos || (!name.empty() && name[0] == '"');
        if (!unsafe) continue;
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

void AppendTaggedReleve(const Releve& r, std::string& out) {
    Line(out, "#S");
    for (int field = kCR; field <= kNS; ++field) {
        std::string_view value = TrimBytes(r.site.Field(field));
        if (value.empty()) continue;
        out.append(kFieldCodeList + 3 * field, 3);
        Line(out, value);
    }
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
        std::string_view name = TrimBytes(r.plants[i].Name());
        for (int p = 1; p <= kLayerPositions; ++p) {
            std::string_view code = TrimBytes(r.plants[i].Code(p));
            if (code.empty()) continue;
            out.append(name);
            out += ',';
            out.append(LayerNameFor(layers, p));
            out += ':';
            Line(out, code);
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
