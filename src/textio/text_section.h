#pragma once

#include <optional>
#include <string>
#include <vector>

#include "text/sjis.h"
#include "textio/line_reader.h"
#include "textio/text_reader.h"

namespace kep {

// How a part of an untagged relevé section ended.
enum class PartEnd { Complete, Short, EndOfFile };

// The 33 site lines after "#S". A line that starts "#P", "#S" or is "#E" before all 33
// are read makes the section Short: its values would land in the wrong fields.
PartEnd ReadTextSiteLines(LineReader& in, std::vector<SJIS>& lines);

// The layer count and dominance digits of a section, read up to and including the line
// that starts "#P".
struct TextLayerLines {
    std::optional<SJIS> layerText;
    std::optional<SJIS> domText;
    SJIS layerLine;  // the line that gave the layer count, for messages
};
PartEnd ReadTextLayerLines(LineReader& in, UntaggedLayout layout, TextLayerLines& out);

// The field indices (1-based, after the name) that hold the layer columns, in column order.
std::vector<int> TextCodeFields(int layerCount, UntaggedLayout layout);
// The fields the current layout appends to the name for one, two and three layers.
int AppendedFieldsToName(int layerCount, UntaggedLayout layout);
// True when a field the layer count leaves unused holds text.
bool HasUnusedText(const std::vector<std::string>& fields, int layerCount, UntaggedLayout layout);
// The plant name of a split line: "~" back to blanks, the fields the layout appends, trimmed.
SJIS TextPlantName(const std::vector<std::string>& fields, int layerCount, UntaggedLayout layout);

}  // namespace kep
