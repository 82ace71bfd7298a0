#pragma once

#include <string_view>

#include "text/sjis.h"
#include "textio/line_reader.h"

namespace kep {

// Pieces of tagged lines that the check and the reader read alike.

// A site line: the field number its first three bytes spell (FieldCodeIndex, -1 for
// none, 35 for a "$" line) and the value after the code, from the trimmed line. The value is
// a view into the line, which must outlive it.
struct TaggedSiteLine {
    int field = -1;
    std::string_view value;
};
TaggedSiteLine ParseTaggedSite(std::string_view line);

// A plant line "name,layer:code" split at its first "," and first ":". The pieces are
// views into the line, which must outlive them.
struct TaggedPlantLine {
    bool wellFormed = false;       // a name before the ",", and the ":" after it
    bool separatorInName = false;  // a "," or ":" that belongs to the name, by all signs
    std::string_view name;         // trimmed
    std::string_view layerName;    // trimmed, whole
    std::string_view code;         // the two bytes after ":", trimmed
    std::string_view codeText;     // everything after ":", trimmed
};
TaggedPlantLine ParseTaggedPlant(std::string_view line);

// Skips to the next line that starts "#S" and takes it; false at the end of the file.
bool SkipToSection(LineReader& in);

}  // namespace kep
