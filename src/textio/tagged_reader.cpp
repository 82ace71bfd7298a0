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

// Fills the panel from site lines up to "#P". A section line or "#E" met first means a relevé
// without plants, and a section line is put back so that the next read starts at it. stLine keeps
// the raw ST line for a bad count note.
SiteEnd ReadSitePart(LineReader& in, ImportedReleve& r, SJIS& stLine) {
    std::string_view line;
    while (in.ReadLine(line)) {
        std::string_view trimmed = TrimBytes(line);
        if (trimmed == "#P") return SiteEnd::Plants;
        if (IsSectionStart(line)) in.UnreadLast();
        if (IsSectionStart(line) || trimmed == "#E") return SiteEnd::NoPlants;
        TaggedSiteLine site = ParseTaggedSite(line);
        if (site.field < 0 || site.field >= kFieldCount) continue;
        bool oneCharacter = site.field == kST || site.field == kDM;
        // ST and DM keep only their first byte; a repeated code overwrites the earlier value.
        r.panel.fields[site.field].Assign(oneCharacter ? site.value.substr(0, 1) : site.value);
        if (site.field == kST) stLine = SJIS::FromBytes(line);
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
    // Example: "35.5" becomes "T35.5", an empty latitude becomes "T", and "W35.5" stays as it is
    // under WGS84.
    if (latitude.empty() || latitude.at(0) != 'T') latitude = SJIS::Ascii("T") + latitude;
}

// Layer column (1-based) of a plant line, or 0 when the line names no layer of the relevé.
int ColumnOf(int layerCount, std::string_view layerName) {
    if (layerCount == 0 || layerCount == 1) return 1;
    return LayerIndex(layerCount, layerName.substr(0, 2));
}

void AddPlantLine(std::string_view line, ImportedReleve& r, RowIndex& index, std::size_t& used,
                  std::size_t columns) {
    TaggedPlantLine plant = ParseTaggedPlant(line);
    if (!plant.wellFormed || plant.name.empty()) return;
    int column = ColumnOf(r.layerCount, plant.layerName);
    if (column == 0) return;  // never into the name column
    // A full table takes no new name: the index is then only asked, not added to.
    const bool full = used >= static_cast<std::size_t>(kMaxPlants);
    // FindOrAdd returns -1 when it has just added the name with row used, so -1 here means a new
    // row; when the table is full, Find's -1 means the name is dropped.
    int row = full ? index.Find(plant.name) : index.FindOrAdd(plant.name, static_cast<int>(used));
    if (row < 0) {
        if (full) return;
        row = static_cast<int>(used);
        AddRow(r, used, plant.name, columns);
    }
    auto& cells = r.rows[static_cast<std::size_t>(row)].cells;
    // A later line with the same name and layer overwrites the cell; a column past the table's
    // layers is ignored.
    if (static_cast<std::size_t>(column) <= cells.size()) cells[column - 1].Assign(plant.code);
}

}  // namespace

ReadResult TaggedReader::ReadOneTagged(LineReader& in, const ReaderStart& start) {
    ReadResult result;
    ReadOneTagged(in, start, result);
    // out.releve may keep rows of an earlier or partial relevé, so any result other than a relevé
    // returns an empty one.
    if (result.status != ReadStatus::Releve) result.releve = ImportedReleve();
    return result;
}

void TaggedReader::ReadOneTagged(LineReader& in, const ReaderStart& start, ReadResult& out) {
    out.status = ReadStatus::End;
    out.notes.clear();
    if (!SkipToSection(in)) return;
    ImportedReleve& r = out.releve;
    ClearPanel(r, start, in.LineNumber());
    // The note's line when the relevé has no ST line of its own.
    SJIS stLine = SJIS::Ascii("ST:") + start.layerText;
    SiteEnd end = ReadSitePart(in, r, stLine);
    if (end == SiteEnd::EndOfFile) return SetSkipped(out, Note(msg::kTruncated, IdentifierOf(r)));
    if (end == SiteEnd::NoPlants) return SetSkipped(out, Note(msg::kNoPlants, IdentifierOf(r)));
    ApplyDatum(r);
    auto count = LayerCountOf(r.panel.fields[kST].view());
    if (!count) return SetStopped(out, BadLayerCountNote(r.panel.fields[kST], stLine));
    r.layerCount = *count;
    // One index per thread keeps its memory across relevés and keeps threads that read at the same
    // time apart.
    thread_local RowIndex index;
    index.Clear();
    const std::size_t columns = LayerPositionsFor(r.layerCount).size();
    std::size_t used = 0;
    std::string_view line;
    for (;;) {
        if (!in.ReadLine(line)) {
            EndRows(r, used);
            return SetSkipped(out, Note(msg::kTruncated, IdentifierOf(r)));
        }
        if (line == "#E") break;
        // A section line without a preceding "#E" ends the table and is put back for the next
        // read; the relevé is still finished.
        if (IsSectionStart(line)) {
            in.UnreadLast();
            break;
        }
        if (line.empty() || line[0] == '#') continue;
        AddPlantLine(line, r, index, used, columns);
    }
    EndRows(r, used);
    Finish(out);
}

}  // namespace kep
