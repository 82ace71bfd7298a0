#pragma once

#include <string>
#include <unordered_map>

#include "textio/imported_releve.h"

namespace kep {

// The cleared panel a relevé is read into: site boxes empty, NS "0", both dates today,
// the selectors as they were.
ImportedReleve ClearedPanel(const ReaderStart& start, long long line);

// Results of a read that does not yield a relevé.
ReadResult SkippedRead(SJIS note);
ReadResult StoppedRead(SJIS note);

// The notebook line for a layer count the table cannot be laid out for.
SJIS BadLayerCountNote(const SJIS& selectorText, const SJIS& line);

// "RN:" and the identifier read so far.
SJIS IdentifierOf(const ImportedReleve& r);

// Sets the species count, the mismatch colour, and says whether the relevé can be stored.
ReadResult Finished(ImportedReleve&& r);

// Table rows by plant name: plant lines of one name go into one row.
class RowIndex {
  public:
    // The row for name, or -1.
    int Find(std::string_view name) const {
        auto it = rows_.find(name);
        return it == rows_.end() ? -1 : it->second;
    }
    void Add(std::string_view name, int row) { rows_.emplace(name, row); }

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, int, Hash, std::equal_to<>> rows_;
};

}  // namespace kep
