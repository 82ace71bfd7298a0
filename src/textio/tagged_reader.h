#pragma once

#include "textio/import_format.h"

namespace kep {

// Tagged text: "#S", site lines "RN:..." by field code, "#P", plant lines
// "name,layer:code", "#E".
class TaggedReader : public ImportFormat {
  public:
    // The import check: lists each relevé by its RN line and reports every line the
    // reader would not take as it stands.
    ImportCheck ReadTaggedHeader(LineReader& in, int currentLayerCount);
    // Reads the next relevé; plant lines of one name merge into one table row.
    ReadResult ReadOneTagged(LineReader& in, const ReaderStart& start);
    // The same into out, reusing the memory of the relevé it holds.
    void ReadOneTagged(LineReader& in, const ReaderStart& start, ReadResult& out);

    // A tagged relevé reads the same whatever the check found.
    bool ReadingNeedsCheck() const override { return false; }

    ImportCheck Check(LineReader& in, int currentLayerCount) override {
        return ReadTaggedHeader(in, currentLayerCount);
    }
    ReadResult ReadOne(LineReader& in, const ReaderStart& start) override {
        return ReadOneTagged(in, start);
    }
    void ReadInto(LineReader& in, const ReaderStart& start, ReadResult& out) override {
        ReadOneTagged(in, start, out);
    }
};

}  // namespace kep
