// Reading one relevé of untagged text.
#include "textio/text_reader.h"

#include "store/releve.h"
#include "text/fixed_width.h"
#include "textio/import_messages.h"
#include "textio/reader_common.h"
#include "textio/tagged_lines.h"
#include "textio/text_rules.h"
#include "textio/text_section.h"

namespace kep {
namespace {

// Rows past kMaxPlants and lines without a name are dropped without a note. Each row gets one cell
// per column of TextCodeFields, empty where the line has fewer fields.
void AddPlantLine(const SJIS& line, UntaggedLayout layout, ImportedReleve& r) {
    if (r.rows.size() >= static_cast<std::size_t>(kMaxPlants)) return;
    std::vector<std::string> fields = SplitPlantLine(line.view());
    PlantRow row{TextPlantName(fields, r.layerCount, layout), {}};
    if (row.name.empty()) return;
    for (int f : TextCodeFields(r.layerCount, layout)) {
        row.cells.push_back(static_cast<std::size_t>(f) < fields.size()
                                ? SJIS::FromBytes(fields[static_cast<std::size_t>(f)])
                                : SJIS());
    }
    r.rows.push_back(std::move(row));
}

}  // namespace

// Site lines fill fields by TextSiteField even when the section turns out short or truncated, but
// such a relevé is then skipped with a note. K= and D= replace ST and DM; without a valid layer
// count the read stops, quoting the K= line or a line rebuilt from ST.
ReadResult TextReader::ReadOneText(LineReader& in, const ReaderStart& start) {
    if (!SkipToSection(in)) return {};
    ImportedReleve r = ClearedPanel(start, in.LineNumber());
    std::vector<SJIS> site;
    PartEnd end = ReadTextSiteLines(in, site);
    for (std::size_t i = 0; i < site.size(); ++i) {
        r.panel.fields[TextSiteField(static_cast<int>(i))] = site[i];
    }
    TextLayerLines layers;
    if (end == PartEnd::Complete) end = ReadTextLayerLines(in, layout_, layers);
    if (end == PartEnd::EndOfFile) return SkippedRead(Note(msg::kTruncated, IdentifierOf(r)));
    if (end == PartEnd::Short) return SkippedRead(Note(msg::kShortSite, IdentifierOf(r)));
    if (layers.layerText) r.panel.fields[kST] = *layers.layerText;
    if (layers.domText) r.panel.fields[kDM] = *layers.domText;
    auto count = LayerCountOf(r.panel.fields[kST].view());
    if (!count) {
        SJIS line = layers.layerText ? layers.layerLine : SJIS::Ascii("K=") + r.panel.fields[kST];
        return StoppedRead(BadLayerCountNote(r.panel.fields[kST], line));
    }
    r.layerCount = *count;
    SJIS line;
    for (;;) {
        // A file ending before "#E" skips the whole relevé, rows already read included.
        if (!in.ReadLine(line)) return SkippedRead(Note(msg::kTruncated, IdentifierOf(r)));
        if (line.view() == "#E") break;
        // A following "#S" ends the plant part without "#E" and is left for the next read.
        if (IsSectionStart(line.view())) {
            in.Unread(line);
            break;
        }
        if (line.empty() || line.at(0) == '#') continue;
        AddPlantLine(line, layout_, r);
    }
    return Finished(std::move(r));
}

}  // namespace kep
