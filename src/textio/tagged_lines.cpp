/*
 * Splits tagged site and plant lines into pieces and finds section lines, so that the check and
 * the reader take a line apart the same way; every piece is a view into the caller's line.
 */
#include "textio/tagged_lines.h"

#include "store/releve.h"
#include "text/fixed_width.h"
#include "textio/text_rules.h"

namespace kep {

TaggedSiteLine ParseTaggedSite(std::string_view line) {
    std::string_view text = TrimBytes(line);
    TaggedSiteLine site;
    site.field = FieldCodeIndex(text.substr(0, 3));
    site.value = text.size() > 3 ? text.substr(3) : std::string_view();
    return site;
}

TaggedPlantLine ParseTaggedPlant(std::string_view text) {
    TaggedPlantLine plant;
    auto comma = text.find(',');
    auto colon = text.find(':');
    if (comma == std::string_view::npos || comma == 0) return plant;
    plant.name = TrimBytes(text.substr(0, comma));
    // Example: "Acer, sp.,B1:3" has a second "," before the ":", and "Acer:x,B1" has a ":" before
    // the first ",", so both are flagged; with no ":", the length runs to the end of the line.
    plant.separatorInName = (colon != std::string_view::npos && colon < comma) ||
                            text.substr(comma + 1, colon - std::min(colon, comma + 1)).find(',') !=
                                std::string_view::npos;
    if (colon == std::string_view::npos || colon < comma) return plant;
    plant.wellFormed = true;
    plant.layerName = TrimBytes(text.substr(comma + 1, colon - comma - 1));
    plant.code = TrimBytes(text.substr(colon + 1, 2));
    plant.codeText = TrimBytes(text.substr(colon + 1));
    return plant;
}

bool SkipToSection(LineReader& in) {
    std::string_view line;
    while (in.ReadLine(line)) {
        if (IsSectionStart(line)) return true;
    }
    return false;
}

}  // namespace kep
