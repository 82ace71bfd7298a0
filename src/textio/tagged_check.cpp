// The import check of tagged text.
#include "store/releve.h"
#include "text/fixed_width.h"
#include "text/numbers.h"
#include "textio/import_messages.h"
#include "textio/layer_names.h"
#include "textio/reader_common.h"
#include "textio/split_check.h"
#include "textio/tagged_lines.h"
#include "textio/tagged_reader.h"
#include "textio/text_rules.h"

namespace kep {
namespace {

// Item names are the characters 4..33 of a header line.
constexpr std::size_t kItemNameChars = 30;

// Checks one stretch of a tagged file without building a relevé: it walks the sections as the
// reader does and adds each finding as a line of the ImportCheck, counting it. Each instance has
// its own RowIndex, so the two halves of a split check share no state.
class TaggedCheck {
  public:
    // Both r_ and counts_ refer into result, which must outlive the check.
    TaggedCheck(LineReader& in, CheckPartResult& result)
        : in_(in), r_(result.check), counts_(result) {}

    void Run(const CheckPart& part) {
        std::string_view line;
        // Only a stretch that opens the file may start with a "#T" header; any other first line is
        // put back for the section loop.
        if (part.opening && in_.ReadLine(line)) {
            if (line == "#T") {
                r_.headerFound = true;
                Header();
            } else {
                in_.UnreadLast();
            }
        }
        while (SkipToSection(in_) && in_.LineOffset() < part.stopAt) Releve();
        if (part.closing) CloseCheck(r_);
    }

  private:
    void Finding(SJIS line) {
        r_.lines.push_back(std::move(line));
        ++r_.findings;
    }

    // Item names from the lines up to "#P"; then on to "#E".
    void Header() {
        std::string_view line;
        bool names = true;
        while (in_.ReadLine(line)) {
            if (line == "#E") return;
            if (IsSectionStart(line)) {
                in_.UnreadLast();
                break;
            }
            if (line == "#P") names = false;
            int field = FieldCodeIndex(line.substr(0, 3));
            // Names come only before "#P" and only for codes kRN to kRM, cut to 30 characters.
            if (names && field >= kRN && field <= kRM) {
                r_.header.names[field] =
                    FirstCharacters(line.size() > 3 ? line.substr(3) : "", kItemNameChars);
            }
        }
        // Reached at a section line, which is put back, or at the end of the file.
        Finding(Note(msg::kNoHeaderEnd));
    }

    void Releve() {
        ++r_.releves;
        identifier_ = SJIS();
        bool listed = false;
        std::string_view line;
        for (;;) {
            if (!in_.ReadLine(line)) return Finding(Note(msg::kTruncated, Id()));
            std::string_view trimmed = TrimBytes(line);
            if (trimmed == "#P") break;
            if (IsSectionStart(line) || trimmed == "#E") {
                if (IsSectionStart(line)) in_.UnreadLast();
                // Keeps one listing line per relevé even without an RN line.
                if (!listed) r_.lines.push_back(SJIS::Ascii("RN:"));
                return Finding(Note(msg::kNoPlants, Id()));
            }
            // SiteLine comes first so that every site line is checked, also after the RN line.
            listed = SiteLine(line) || listed;
        }
        if (!listed) r_.lines.push_back(SJIS::Ascii("RN:"));
        PlantPart();
    }

    // Returns true for the RN line, which lists the relevé.
    bool SiteLine(std::string_view line) {
        if (auto bad = EncodingFinding(line)) Finding(*bad);
        if (line.empty()) return false;
        TaggedSiteLine site = ParseTaggedSite(line);
        // The code as the line starts: the parsed one when trimming leaves its first three
        // bytes alone.
        const bool plain = line.size() >= 3 && static_cast<unsigned char>(line[0]) > 32 &&
                           static_cast<unsigned char>(line[1]) > 32 &&
                           static_cast<unsigned char>(line[2]) > 32;
        const int code = plain ? site.field : FieldCodeIndex(line.substr(0, 3));
        if (code < 0) {
            Finding(Note(msg::kBadSiteLine, SJIS::FromBytes(line)));
            return false;
        }
        if (site.field < 0 || site.field >= kFieldCount) return false;
        if (site.value.size() > static_cast<std::size_t>(FieldInfo(site.field).width)) {
            Finding(Note(msg::kTooLong, SJIS::FromBytes(line)));
        }
        const std::string_view first = site.value.substr(0, 1);
        // ST is judged by its first byte, the byte the reader keeps.
        if (site.field == kST) LayerLine(SJIS::FromBytes(first), SJIS::FromBytes(line));
        if (site.field == kDM && first != "1" && first != "2") {
            Finding(Note(msg::kBadDomDigits, SJIS::FromBytes(line)));
        }
        if (site.field == kLA && !site.value.empty() && !HasDatumLetter(site.value)) {
            Finding(Note(msg::kNoDatum, SJIS::FromBytes(line)));
        }
        if (site.field != kRN) return false;
        identifier_ = SJIS::FromBytes(site.value);
        r_.lines.push_back(ShortText(SJIS::FromBytes(line)));
        return true;
    }

    // A relevé whose layer count is no number ends the import before it starts.
    void LayerLine(const SJIS& digit, const SJIS& line) {
        if (auto count = LayerCountOf(digit.view())) {
            r_.layerCount = *count;
            counts_.setOwnCount = true;
            return;
        }
        // The reader stops the import at such a relevé; r_.layerCount keeps the count from before
        // it.
        r_.fatal = true;
        if (!StrictInt(digit.view())) {
            Finding(ToSjis("　" + ConversionErrorMessage(FromSjis(digit))) + SJIS::Ascii(" ") +
                    QuotedLine(line));
        } else {
            Finding(Note(msg::kBadLayerCount, line));
        }
    }

    void PlantPart() {
        RowIndex& names = names_;
        names.Clear();
        bool tooMany = false;
        std::string_view line;
        for (;;) {
            if (!in_.ReadLine(line)) return Finding(Note(msg::kTruncated, Id()));
            if (line == "#E") break;
            if (IsSectionStart(line)) {
                in_.UnreadLast();
                Finding(Note(msg::kNoEndTag, Id()));
                break;
            }
            if (auto bad = EncodingFinding(line)) Finding(*bad);
            if (line.empty() || line[0] == '#') continue;
            std::string_view name;
            if (!PlantLine(line, name)) continue;
            // Adding stops once the index holds more than kMaxPlants names, so one name past the
            // limit is seen and reported once; a repeated name never grows the index.
            if (names.size() <= static_cast<std::size_t>(kMaxPlants)) {
                names.FindOrAdd(name, static_cast<int>(names.size()));
            }
            if (names.size() > static_cast<std::size_t>(kMaxPlants) && !tooMany) {
                tooMany = true;
                Finding(Note(msg::kTooManyPlants, Id()));
            }
        }
        // Only names the reader would place were added, so a relevé made only of unplaceable lines
        // counts as one without plants.
        if (names.size() == 0) Finding(Note(msg::kNoPlants, Id()));
    }

    // True when the reader will place the line in the table.
    bool PlantLine(std::string_view text, std::string_view& name) {
        TaggedPlantLine plant = ParseTaggedPlant(text);
        auto line = [text] { return SJIS::FromBytes(text); };
        name = plant.name;
        // The returned value, not these findings, decides whether the line counts: a line can be
        // reported and still be placed.
        if (plant.separatorInName) {
            Finding(Note(msg::kNameSeparator, line()));
        } else if (plant.wellFormed && plant.name.empty()) {
            Finding(Note(msg::kNoName, line()));
            return false;
        } else if (!plant.wellFormed || plant.layerName.size() > 2 ||
                   LayerIndex(LayerCount(), plant.layerName) == 0 ||
                   !ValidDominance(plant.codeText)) {
            Finding(Note(msg::kBadPlantLine, line()));
        }
        if (plant.wellFormed && plant.name.size() > kNameWidth) {
            Finding(Note(msg::kNameTooLong, line()));
        }
        // As ColumnOf in the reader: with zero or one layer, any layer name goes to column 1.
        return plant.wellFormed && !plant.name.empty() &&
               (LayerCount() <= 1 || LayerIndex(LayerCount(), plant.layerName) > 0);
    }

    // The count that judges a plant line: until a relevé of this pass states one, the
    // count the pass was started with.
    int LayerCount() {
        // Reading the carried count marks the pass as depending on it, so SplitCheck reruns the
        // second half when the first half ends with another count.
        if (!counts_.setOwnCount) counts_.usedCarriedCount = true;
        return r_.layerCount;
    }

    SJIS Id() const { return SJIS::Ascii("RN:") + identifier_; }

    LineReader& in_;
    ImportCheck& r_;
    CheckPartResult& counts_;
    SJIS identifier_;
    RowIndex names_;  // the plant names of the relevé being checked
};

}  // namespace

// Rewound before, so that the check starts at the first line, and after, so that the read that
// follows does too.
ImportCheck TaggedReader::ReadTaggedHeader(LineReader& in, int currentLayerCount) {
    in.Rewind();
    ImportCheck result = SplitCheck(
        in, currentLayerCount, checkSplit_,
        [](LineReader& part, const CheckPart& stretch, int layerCount) {
            CheckPartResult r;
            // The pass starts from the count it is given: currentLayerCount, or the first half's
            // final count when SplitCheck reruns the second half.
            r.check.layerCount = layerCount;
            TaggedCheck(part, r).Run(stretch);
            return r;
        },
        &lastSplit_);
    in.Rewind();
    return result;
}

}  // namespace kep
