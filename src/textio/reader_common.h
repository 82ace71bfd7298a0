#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "textio/imported_releve.h"

namespace kep {

// The cleared panel a relevé is read into: site boxes empty, NS "0", both dates today,
// the selectors as they were.
ImportedReleve ClearedPanel(const ReaderStart& start, long long line);
// The same in r, a relevé read before, keeping the memory of its texts; its rows are
// left for the reader to reuse (AddRow) and to cut to the rows read (EndRows).
void ClearPanel(ImportedReleve& r, const ReaderStart& start, long long line);

// A new table row with `columns` empty layer cells: the next of r's old rows when there
// is one. used counts the rows of the relevé being read.
PlantRow& AddRow(ImportedReleve& r, std::size_t& used, std::string_view name, std::size_t columns);
void EndRows(ImportedReleve& r, std::size_t used);

// Results of a read that does not yield a relevé.
ReadResult SkippedRead(SJIS note);
ReadResult StoppedRead(SJIS note);

// The notebook line for a layer count the table cannot be laid out for.
SJIS BadLayerCountNote(const SJIS& selectorText, const SJIS& line);

// "RN:" and the identifier read so far.
SJIS IdentifierOf(const ImportedReleve& r);

// Sets the species count, the mismatch colour, and says whether the relevé can be stored.
ReadResult Finished(ImportedReleve&& r);
// The same for the relevé in out, and the two other ends of a read into out.
void Finish(ReadResult& out);
void SetSkipped(ReadResult& out, SJIS note);
void SetStopped(ReadResult& out, SJIS note);

// Table rows by plant name: plant lines of one name go into one row. Cleared for each
// relevé, it keeps its memory, so that a file of many relevés reads without allocations.
class RowIndex {
  public:
    // The row for name, or -1.
    int Find(std::string_view name) const;
    // The row for name; when there is none, name is added with row `next` and -1 returned.
    int FindOrAdd(std::string_view name, int next);
    std::size_t size() const { return count_; }
    void Clear();

  private:
    struct Slot {
        std::uint32_t offset = 0;  // of the name in names_
        std::uint32_t size = 0;
        int row = 0;
        std::uint32_t generation = 0;  // the slot is in use when this is generation_
    };
    std::size_t SlotOf(std::string_view name) const;
    void Grow();

    std::vector<Slot> slots_;
    std::string names_;
    std::uint32_t generation_ = 1;
    std::size_t count_ = 0;
};

}  // namespace kep
