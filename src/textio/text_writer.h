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

// The tagged section of a relevé as stored: its 248-byte site block and its plant entries
// 1..count, 42 bytes each and back to back, as the sub records and the plant array hold
// them. Writes at most TaggedReleveBound(count) bytes from `at` and returns the end. A range
// export formats straight from the read-ahead windows this way, without a copy into a Releve.
// nameToCheck is set when a plant name holds a "," or ":" (TaggedNameFindings has more to say).
std::size_t TaggedReleveBound(int count);
char* WriteTaggedReleve(std::string_view site, const char* plants, int count, char* at,
                        bool& nameToCheck);

// Untagged text, the same way.
void AppendTextHeader(const ExportHeader& header, std::string& out);
void AppendTextReleve(const Releve& r, std::string& out);

// Plant names of r that the format cannot carry intact, as notebook lines: tagged text
// splits a plant line at its first "," and ":", untagged text at every "," and at a
// leading double quote. The file keeps its layout; the user learns which names to fix.
std::vector<SJIS> TaggedNameFindings(const Releve& r, long long record);
std::vector<SJIS> TextNameFindings(const Releve& r, long long record);
// The tagged findings for stored plant entries, appended to lines.
void TaggedNameFindings(const char* plants, int count, long long record, std::vector<SJIS>& lines);

}  // namespace kep
