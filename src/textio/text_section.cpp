/*
 * Reads the parts of an untagged relevé section and lays out its plant lines, for the check and
 * the reader alike. ReadTextSiteLines runs first, from the line after "#S"; ReadTextLayerLines
 * then reads on to the "#P" line, leaving the reader at the first plant line. Both unread a "#S"
 * that ends a part early so the next section search finds it, while "#E" and "#P" are consumed.
 * The other functions derive a split plant line's name and layer columns from the layer count and
 * layout, so the check and the reader agree on every line.
 */
#include "textio/text_section.h"

#include "store/releve.h"
#include "text/fixed_width.h"
#include "textio/text_rules.h"

namespace kep {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// After a character that starts "K=" or "D=" somewhere in the line.
std::optional<SJIS> CharacterAfter(const SJIS& line, std::string_view key) {
    // Only the first occurrence of the key counts.
    auto at = line.view().find(key);
    if (at == std::string_view::npos) return std::nullopt;
    return line.Sub(at + key.size(), 1);
}

bool EndsSection(const SJIS& line) {
    return IsSectionStart(line.view()) || line.view() == "#E";
}

bool FieldHasText(const std::string& field) {
    return !TrimBytes(TildesToBlanks(field)).empty();
}

}  // namespace

PartEnd ReadTextSiteLines(LineReader& in, std::vector<SJIS>& lines) {
    lines.clear();
    SJIS line;
    while (static_cast<int>(lines.size()) < kTextSiteLines) {
        if (!in.ReadLine(line)) return PartEnd::EndOfFile;
        // A "#P" among the site lines is consumed like "#E"; only "#S" goes back.
        if (EndsSection(line) || StartsWith(line.view(), "#P")) {
            if (IsSectionStart(line.view())) in.Unread(line);
            return PartEnd::Short;
        }
        lines.push_back(line);
    }
    return PartEnd::Complete;
}

PartEnd ReadTextLayerLines(LineReader& in, UntaggedLayout layout, TextLayerLines& out) {
    SJIS line;
    for (int i = 0;; ++i) {
        if (!in.ReadLine(line)) return PartEnd::EndOfFile;
        if (EndsSection(line)) {
            if (IsSectionStart(line.view())) in.Unread(line);
            return PartEnd::Short;
        }
        bool plants = StartsWith(line.view(), "#P");
        // The old layout takes K= and D= from the "#P" line itself; the current one only from the
        // first and second lines after the site lines, other lines before "#P" being passed over.
        if (layout == UntaggedLayout::Old && plants) {
            if (auto k = CharacterAfter(line, "K=")) {
                out.layerText = k;
                out.layerLine = line;
            }
            if (auto d = CharacterAfter(line, "D=")) out.domText = d;
        }
        if (plants) return PartEnd::Complete;
        if (layout == UntaggedLayout::Current && i == 0 && StartsWith(line.view(), "K=")) {
            out.layerText = line.Sub(2, 1);
            out.layerLine = line;
        }
        if (layout == UntaggedLayout::Current && i == 1 && StartsWith(line.view(), "D=")) {
            out.domText = line.Sub(2, 1);
        }
    }
}

// The old layout numbers its columns 1 upward, one per layer position: three positions give 1, 2,
// 3 whatever positions they are.
std::vector<int> TextCodeFields(int layerCount, UntaggedLayout layout) {
    if (layout == UntaggedLayout::Current) return LayerPositionsFor(layerCount);
    std::vector<int> fields;
    for (int i = 1; i <= static_cast<int>(LayerPositionsFor(layerCount).size()); ++i) {
        fields.push_back(i);
    }
    return fields;
}

int AppendedFieldsToName(int layerCount, UntaggedLayout layout) {
    if (layout != UntaggedLayout::Current) return 0;
    // For one, two and three layers the current layout appends 6, 5 and 4 fields.
    return layerCount == 1 || layerCount == 2 || layerCount == 3 ? 7 - layerCount : 0;
}

bool HasUnusedText(const std::vector<std::string>& fields, int layerCount, UntaggedLayout layout) {
    std::vector<bool> used(fields.size(), false);
    // Field 0 is the name and is never unused text.
    if (!used.empty()) used[0] = true;
    for (int f : TextCodeFields(layerCount, layout)) {
        if (static_cast<std::size_t>(f) < used.size()) used[f] = true;
    }
    // Without layer columns every plant is present in position 7: "+" there is expected.
    if (layerCount == 0 && layout == UntaggedLayout::Current && fields.size() > 7 &&
        TrimBytes(fields[7]) == "+") {
        used[7] = true;
    }
    for (std::size_t f = 1; f < fields.size(); ++f) {
        if (!used[f] && FieldHasText(fields[f])) return true;
    }
    return false;
}

SJIS TextPlantName(const std::vector<std::string>& fields, int layerCount, UntaggedLayout layout) {
    std::string name = fields.empty() ? std::string() : TildesToBlanks(fields[0]);
    int appended = AppendedFieldsToName(layerCount, layout);
    // Appended fields are joined without separator and keep their "~"; only field 0 has them
    // turned back to blanks.
    for (int f = 1; f <= appended && static_cast<std::size_t>(f) < fields.size(); ++f) {
        name += fields[f];
    }
    return SJIS::FromBytes(TrimBytes(name));
}

}  // namespace kep
