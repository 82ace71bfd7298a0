#pragma once

#include <string>
#include <vector>

#include "textio/import_format.h"

namespace kep {

// Untagged text comes in two layouts: the current one ("#N" header, "K=" and "D=" lines
// after the remarks, plant fields by layer position) and an older one ("#T" header, "K="
// and "D=" inside the "#P" line, plant fields by table column).
enum class UntaggedLayout { Current, Old };

// A plant line split into its fields: blanks become "~", then the line is split at commas
// (double-quoted fields allowed) and control characters. "~" turns back into a blank in the
// name field only.
std::vector<std::string> SplitPlantLine(std::string_view line);
// "~" back to blanks, a double-byte character whose second byte is "~" left alone.
std::string TildesToBlanks(std::string_view field);

// Untagged text. The layout is set by the check from the file's header section and kept
// for the next import: a file without header section is read in the layout of the
// previous one. Keep one reader for the life of the window.
class TextReader : public ImportFormat {
  public:
    UntaggedLayout layout() const { return layout_; }
    void SetLayout(UntaggedLayout layout) { layout_ = layout; }

    // The import check: lists each relevé as "identifier ns=count" and reports invalid
    // dominance codes, duplicate names and every line the reader would not take as it stands.
    ImportCheck ReadTextHeader(LineReader& in, int currentLayerCount);
    ReadResult ReadOneText(LineReader& in, const ReaderStart& start);

    ImportCheck Check(LineReader& in, int currentLayerCount) override {
        return ReadTextHeader(in, currentLayerCount);
    }
    ReadResult ReadOne(LineReader& in, const ReaderStart& start) override {
        return ReadOneText(in, start);
    }

  private:
    UntaggedLayout layout_ = UntaggedLayout::Current;
};

// Number of site lines after "#S": fields 0..30, the surveyor and the remarks.
constexpr int kTextSiteLines = 33;
// The field number of site line i (0-based).
int TextSiteField(int i);

}  // namespace kep
