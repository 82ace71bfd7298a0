/*
 * Shared steps of the text readers: setting up the panel a relevé is read into, adding plant rows
 * while keeping their memory from one relevé to the next, ending a read as a relevé, a skip or a
 * stop, and an index from plant names to rows. ClearPanel, AddRow and EndRows reuse the buffers of
 * one ImportedReleve kept across a file, while ClearedPanel builds a fresh one. RowIndex is an
 * open-addressed table whose slots carry a generation mark, so Clear empties it without touching
 * them.
 */
#include "textio/reader_common.h"

#include <cstring>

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

void ClearPanel(ImportedReleve& r, const ReaderStart& start, long long line) {
    for (SJIS& field : r.panel.fields) field.Assign({});
    r.panel.fields[kCR].Assign(start.today);
    r.panel.fields[kED].Assign(start.today);
    r.panel.fields[kNS].Assign("0");
    r.panel.fields[kST] = start.layerText;
    r.panel.fields[kDM] = start.domText;
    r.layerCount = 5;
    r.datum.reset();
    r.statedSpecies = 0;
    r.speciesMismatch = false;
    r.line = line;
}

PlantRow& AddRow(ImportedReleve& r, std::size_t& used, std::string_view name, std::size_t columns) {
    // used counts the rows filled for this relevé; past the end, a spare row from an earlier
    // relevé is taken before a new one is made, and its cells are resized and blanked below.
    if (used == r.rows.size()) {
        if (r.spareRows.empty()) {
            r.rows.emplace_back();
        } else {
            r.rows.push_back(std::move(r.spareRows.back()));
            r.spareRows.pop_back();
        }
    }
    PlantRow& row = r.rows[used++];
    row.name.Assign(name);
    row.cells.resize(columns);
    for (SJIS& cell : row.cells) cell.Assign({});
    return row;
}

void EndRows(ImportedReleve& r, std::size_t used) {
    // Rows past used move to spareRows instead of being destroyed, so that AddRow can reuse them
    // for the next relevé.
    while (r.rows.size() > used) {
        r.spareRows.push_back(std::move(r.rows.back()));
        r.rows.pop_back();
    }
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
    // A selector text that is not a whole number gets the conversion error, indented by a
    // full-width space and followed by the quoted line; otherwise the note is kBadLayerCount.
    if (!StrictInt(selectorText.view())) {
        return ToSjis("　" + ConversionErrorMessage(FromSjis(selectorText))) + SJIS::Ascii(" ") +
               QuotedLine(line);
    }
    return Note(msg::kBadLayerCount, line);
}

SJIS IdentifierOf(const ImportedReleve& r) {
    return SJIS::Ascii("RN:") + r.panel.fields[kRN];
}

void SetSkipped(ReadResult& out, SJIS note) {
    out.status = ReadStatus::Skipped;
    out.notes.push_back(std::move(note));
}

void SetStopped(ReadResult& out, SJIS note) {
    out.status = ReadStatus::Stopped;
    out.notes.push_back(std::move(note));
    out.notes.push_back(Note(msg::kImportStopped));
}

void Finish(ReadResult& out) {
    ImportedReleve& r = out.releve;
    if (r.rows.empty()) return SetSkipped(out, Note(msg::kNoPlants, IdentifierOf(r)));
    // An NS that is not a strict integer counts as 0, so 12 rows with NS "10" or with NS "x" both
    // set speciesMismatch.
    r.statedSpecies = StrictInt(r.panel.fields[kNS].view()).value_or(0);
    r.speciesMismatch = static_cast<long long>(r.rows.size()) != r.statedSpecies;
    out.status = ReadStatus::Releve;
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

namespace {
// Eight bytes at a time: plant names are short, and every plant line of a file is looked up.
std::uint64_t NameHash(std::string_view name) {
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ULL;
    std::uint64_t h = name.size() * kMul;
    std::size_t i = 0;
    for (std::uint64_t w; i + 8 <= name.size(); i += 8) {
        std::memcpy(&w, name.data() + i, 8);
        h = (h ^ w) * kMul;
        h ^= h >> 32;
    }
    // The last bytes: the last whole word again when there is one (no copy through memory,
    // which would stall the load right after it), else byte by byte.
    std::uint64_t tail = 0;
    // For a 10-byte name the loop mixes bytes 0..7 and tail loads bytes 2..9 again; a 3-byte name
    // packs its bytes into the low end of tail.
    if (name.size() >= 8) {
        std::memcpy(&tail, name.data() + name.size() - 8, 8);
    } else {
        for (std::size_t k = 0; k < name.size(); ++k) {
            tail |= std::uint64_t{static_cast<unsigned char>(name[k])} << (8 * k);
        }
    }
    h = (h ^ tail) * kMul;
    return h ^ (h >> 29);
}
}  // namespace

std::size_t RowIndex::SlotOf(std::string_view name) const {
    // The slot count is a power of two (Grow makes 1024, then doubles), so the mask wraps the
    // probe. A slot of another generation is empty; probing stops there or at the same name, and
    // it ends because the table is kept at most half full.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = NameHash(name) & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.generation != generation_) return i;
        if (slot.size == name.size() &&
            std::string_view(names_).substr(slot.offset, slot.size) == name) {
            return i;
        }
    }
}

int RowIndex::Find(std::string_view name) const {
    if (slots_.empty()) return -1;
    const Slot& slot = slots_[SlotOf(name)];
    return slot.generation == generation_ ? slot.row : -1;
}

int RowIndex::FindOrAdd(std::string_view name, int next) {
    // Grows before adding so that count_ stays at most half the slots: with 1024 slots, the 513th
    // name grows the table to 2048.
    if (2 * (count_ + 1) > slots_.size()) Grow();
    Slot& slot = slots_[SlotOf(name)];
    // A name already present gives its stored row; a new name is appended to names_, its slot
    // records next, and -1 says it was new.
    if (slot.generation == generation_) return slot.row;
    slot = {static_cast<std::uint32_t>(names_.size()), static_cast<std::uint32_t>(name.size()),
            next, generation_};
    names_.append(name);
    ++count_;
    return -1;
}

void RowIndex::Clear() {
    names_.clear();
    count_ = 0;
    // A new generation makes every slot look empty; after a wrap, slots still marked 0 would look
    // live, so all are reset and counting restarts at 1.
    if (++generation_ == 0) {  // after four billion relevés: start the marks afresh
        for (Slot& slot : slots_) slot.generation = 0;
        generation_ = 1;
    }
}

void RowIndex::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(1024, 2 * old.size()), Slot{});
    for (const Slot& slot : old) {
        // Slots of an older generation are dropped; names_ still holds each live slot's text at
        // its offset.
        if (slot.generation != generation_) continue;
        slots_[SlotOf(std::string_view(names_).substr(slot.offset, slot.size))] = slot;
    }
}

void HeaderSection::ApplyTo(ItemNames& items) const {
    // Only fields the header names are replaced; a layer text LayerCountOf cannot read, or a
    // dominance text other than "1" or "2", leaves the items unchanged.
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
