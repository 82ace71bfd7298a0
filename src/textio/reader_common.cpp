#include "textio/reader_common.h"

#include "text/numbers.h"
#include "textio/import_messages.h"
#include "textio/text_rules.h"

namespace kep {

ImportedReleve ClearedPanel(const ReaderStart& start, long long line) {
    ImportedReleve r;
    r.panel.fields[kCR] = SJIS::Ascii(start.today);
    r.panel.fields[kED] = SJIS::Ascii(start.today);
    r.panel.fields[kNS] = SJIS::Ascii("0");
    r.panel.fields[kST] = start.layerText;
    r.panel.fields[kDM] = start.domText;
    r.line = line;
    return r;
}

ReadResult SkippedRead(SJIS note) {
    ReadResult result;
    result.status = ReadStatus::Skipped;
    result.notes.push_back(std::move(note));
    return result;
}

ReadResult StoppedRead(SJIS note) {
    ReadResult result;
    result.status = ReadStatus::Stopped;
    result.notes.push_back(std::move(note));
    result.notes.push_back(Note(msg::kImportStopped));
    return result;
}

SJIS BadLayerCountNote(const SJIS& selectorText, const SJIS& line) {
    if (!StrictInt(selectorText.view())) {
        return ToSjis("　" + ConversionErrorMessage(FromSjis(selectorText))) + SJIS::Ascii(" ") +
               QuotedLine(line);
    }
    return Note(msg::kBadLayerCount, line);
}

SJIS IdentifierOf(const ImportedReleve& r) {
    return SJIS::Ascii("RN:") + r.panel.fields[kRN];
}

ReadResult Finished(ImportedReleve&& r) {
    if (r.rows.empty()) return SkippedRead(Note(msg::kNoPlants, IdentifierOf(r)));
    r.statedSpecies = StrictInt(r.panel.fields[kNS].view()).value_or(0);
    r.speciesMismatch = static_cast<long long>(r.rows.size()) != r.statedSpecies;
    ReadResult result;
    result.status = ReadStatus::Releve;
    result.releve = std::move(r);
    return result;
}

}  // namespace kep

namespace kep {

void HeaderSection::ApplyTo(ItemNames& items) const {
    for (int field = kRN; field < kFieldCount; ++field) {
        if (names[field]) items.names[field] = *names[field];
    }
    if (layerText) {
        if (auto count = LayerCountOf(layerText->view())) items.layerCount = *count;
    }
    if (domText && (domText->view() == "1" || domText->view() == "2")) {
        items.domDigits = domText->at(0) - '0';
    }
}

}  // namespace kep
