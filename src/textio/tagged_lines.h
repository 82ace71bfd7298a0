#pragma once

#include <string_view>

#include "text/sjis.h"
#include "textio/line_reader.h"

namespace kep {

// Pieces of tagged lines that the check and the reader read alike.

// A site line: the field number its first three bytes spell (FieldCodeIndex, -1 for
// none, 35 for a "$" line) and the value after the code, from the trimmed line.
struct TaggedSiteLine {
    int field = -1;
    SJIS value;
};
TaggedSiteLine ParseTaggedSite(const SJIS& line);

// A plant line "name,layer:code" split at its first "," and first ":".
struct TaggedPlantLine {
    bool wellFormed = false;       // a name before the ",", and the ":" after it
    bool separatorInName = false;  // a "," or ":" that belongs to the name, by all signs
    SJIS name;                     // trimmed
    SJIS layerName;                // trimmed, whole
    SJIS code;                     // the two bytes after ":", trimmed
    SJIS codeText;                 // everything after ":", trimmed
};
TaggedPlantLine ParseTaggedPlant(const SJIS& line);

// Skips to the next line that starts "#S" and takes it; false at the end of the file.
bool SkipToSection(LineReader& in);

}  // namespace kep
