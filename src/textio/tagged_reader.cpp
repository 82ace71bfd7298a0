// Reading one relevé of tagged text.
#include "textio/tagged_reader.h"

#include "store/releve.h"
#include "text/fixed_width.h"
#include "textio/import_messages.h"
#include "textio/layer_names.h"
#include "textio/reader_common.h"
#include "textio/tagged_lines.h"
#include "textio/text_rules.h"

namespace kep {
namespace {

enum class SiteEnd { Plants, NoPlants, EndOfFile };

SiteEnd ReadSitePart(LineReader& in, ImportedReleve& r, SJIS& stLine) {
    SJIS line;
    while (in.ReadLine(line)) {
        SJIS trimmed = Trimmed(line);
        if (trimmed.view() == "#P") return SiteEnd::Plants;
        if (IsSectionStart(line.view())) in.Unread(line);
        if (IsSectionStart(line.view()) || trimmed.view() == "#E") return SiteEnd::NoPlants;
        TaggedSiteLine site = ParseTaggedSite(line);
        if (site.field < 0 || site.field >= kFieldCount) continue;
        bool oneCharacter = site.field == kST || site.field == kDM;
        r.panel.fields[site.field] = oneCharacter ? site.value.Sub(0, 1) : site.value;
        if (site.field == kST) stLine = line;
    }
    return SiteEnd::EndOfFile;
}

// A latitude without datum letter is taken as Tokyo datum, as the file format has always
// done; the check has told the user about it.
void ApplyDatum(ImportedReleve& r) {
    SJIS& latitude = r.panel.fields[kLA];
    if (!latitude.empty() && latitude.at(0) == 'W') {
        r.datum = "WGS84";
        return;
    }
    r.datum = "Tokyo";
    if (latitude.empty() || latitude.at(0) != 'T') latitude = SJIS::Ascii("T") + latitude;
}

// Layer column (1-based) of a plant line, or 0 when the line names no layer of the relevé.
int ColumnOf(int layerCount, std::string_view layerName) {
    if (layerCount == 0 || layerCount == 1) return 1;
    return LayerIndex(layerCount, layerName.substr(0, 2));
}

void AddPlantLine(const SJIS& line, ImportedReleve& r, RowIndex& index) {
    TaggedPlantLine plant = ParseTaggedPlant(line.view());
    if (!plant.wellFormed || plant.name.empty()) return;
    int column = ColumnOf(r.layerCount, plant.layerName);
    if (column == 0) return;  // never into the name column
    int row = index.Find(plant.name);
    if (row < 0) {
        if (r.rows.size() >= static_cast<std::size_t>(kMaxPlants)) return;
        row = static_cast<int>(r.rows.size());
        r.rows.push_back({SJIS::FromBytes(plant.name),
                          std::vector<SJIS>(LayerPositionsFor(r.layerCount).size())});
        index.Add(plant.name, row);
    }
    auto& cells = r.rows[static_cast<std::size_t>(row)].cells;
    if (static_cast<std::size_t>(column) <= cells.size())
        cells[column - 1] = SJIS::FromBytes(plant.code);
}

}  // namespace

ReadResult TaggedReader::ReadOneTagged(LineReader& in, const ReaderStart& start) {
    if (!SkipToSection(in)) return {};
    ImportedReleve r = ClearedPanel(start, in.LineNumber());
    SJIS stLine = SJIS::Ascii("ST:") + start.layerText;
    SiteEnd end = ReadSitePart(in, r, stLine);
    if (end == SiteEnd::EndOfFile) return SkippedRead(Note(msg::kTruncated, IdentifierOf(r)));
    if (end == SiteEnd::NoPlants) return SkippedRead(Note(msg::kNoPlants, IdentifierOf(r)));
    ApplyDatum(r);
    auto count = LayerCountOf(r.panel.fields[kST].view());
    if (!count) return StoppedRead(BadLayerCountNote(r.panel.fields[kST], stLine));
    r.layerCount = *count;
    RowIndex index;
    SJIS line;
    for (;;) {
        if (!in.ReadLine(line)) return SkippedRead(Note(msg::kTruncated, IdentifierOf(r)));
        if (line.view() == "#E") break;
        if (IsSectionStart(line.view())) {
            in.Unread(line);
            break;
        }
        if (line.empty() || line.at(0) == '#') continue;
        AddPlantLine(line, r, index);
    }
    return Finished(std::move(r));
}

}  // namespace kep
