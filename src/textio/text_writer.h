#pragma once

#include <string>
#include <vector>

#include "store/item_header.h"
#include "store/releve.h"
#include "text/sjis.h"

namespace kep {

// What the header section of an export is made of: the item names in force and the texts
// of the layer and dominance selectors (the untagged header carries those two).
struct ExportHeader {
    ItemNames items = ItemNames::Defaults();
    SJIS layerText = SJIS::Ascii("5");
    SJIS domText = SJIS::Ascii("2");
};

// Tagged text: the header section and one relevé section, each line ending in CR LF,
// appended to out.
void AppendTaggedHeader(const ExportHeader& header, std::string& out);
void AppendTaggedReleve(const Releve& r, std::string& out);

// Untagged text, the same way.
void AppendTextHeader(const ExportHeader& header, std::string& out);
void AppendTextReleve(const Releve& r, std::string& out);

// Plant names of r that the format cannot carry intact, as notebook lines: tagged text
// splits a plant line at its first "," and ":", untagged text at every "," and at a
// leading double quote. The file keeps its layout; the user learns which names to fix.
std::vector<SJIS> TaggedNameFindings(const Releve& r, long long record);
std::vector<SJIS> TextNameFindings(const Releve& r, long long record);

}  // namespace kep
