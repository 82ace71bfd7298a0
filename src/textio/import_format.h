#pragma once

#include "textio/imported_releve.h"
#include "textio/line_reader.h"
#include "textio/split_check.h"

namespace kep {

// A text format as the import sees it: the check over the whole file, then one relevé
// at a time. Both leave the window alone; the caller shows and stores what they return.
class ImportFormat {
  public:
    virtual ~ImportFormat() = default;
    // Runs over the whole file from its start and rewinds it for the first relevé.
    // currentLayerCount is the editor's layer count, which judges a relevé that states none.
    virtual ImportCheck Check(LineReader& in, int currentLayerCount) = 0;
    // The next relevé from the current position of the file.
    virtual ReadResult ReadOne(LineReader& in, const ReaderStart& start) = 0;

    // The same into out, which may hold the previous relevé of the file: a format can fill
    // its texts and rows again instead of allocating new ones (a whole-file import reads
    // every relevé this way). After a read that yields no relevé, out.releve holds whatever was
    // read of it.
    virtual void ReadInto(LineReader& in, const ReaderStart& start, ReadResult& out) {
        out = ReadOne(in, start);
    }

    // Whether the check sets how relevés are read (a layout, say); if not, a whole-file
    // import may read relevés while the check still runs.
    virtual bool ReadingNeedsCheck() const { return true; }

    // When the check of a file opened by path runs in two halves; the result is the same.
    void SetCheckSplit(const CheckSplit& split) { checkSplit_ = split; }
    const CheckSplit& checkSplit() const { return checkSplit_; }
    // Whether and where the last check split its file.
    const CheckSplitTrace& LastCheckSplit() const { return lastSplit_; }

  protected:
    CheckSplit checkSplit_;
    CheckSplitTrace lastSplit_;
};

}  // namespace kep
