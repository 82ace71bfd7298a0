// The import check of tagged text.
#include <unordered_set>

#include "store/releve.h"
#include "text/fixed_width.h"
#include "text/numbers.h"
#include "textio/import_messages.h"
#include "textio/layer_names.h"
#include "textio/tagged_lines.h"
#include "textio/tagged_reader.h"
#include "textio/text_rules.h"

namespace kep {
namespace {

// Item names are the characters 4..33 of a header line.
constexpr std::size_t kItemNameChars = 30;

class TaggedCheck {
  public:
    TaggedCheck(LineReader& in, ImportCheck& result) : in_(in), r_(result) {}

    void Run() {
        SJIS line;
        if (in_.ReadLine(line)) {
            if (line.view() == "#T") {
                r_.headerFound = true;
                Header();
            } else {
                in_.Unread(line);
            }
        }
        while (SkipToSection(in_)) Releve();
        if (r_.releves == 0) Finding(Note(msg::kNoReleves));
        r_.lines.push_back(Note(msg::kCheckEnd));
    }

  private:
    void Finding(SJIS line) {
        r_.lines.push_back(std::move(line));
        ++r_.findings;
    }

    // Item names from the lines up to "#P"; then on to "#E".
    void Header() {
        SJIS line;
        bool names = true;
        while (in_.ReadLine(line)) {
            if (line.view() == "#E") return;
            if (IsSectionStart(line.view())) {
                in_.Unread(line);
                break;
            }
            if (line.view() == "#P") names = false;
            int field = FieldCodeIndex(line.view().substr(0, 3));
            if (names && field >= kRN && field <= kRM) {
                r_.header.names[field] = FirstCharacters(line.Sub(3).view(), kItemNameChars);
            }
        }
        Finding(Note(msg::kNoHeaderEnd));
    }

    void Releve() {
        ++r_.releves;
        identifier_ = SJIS();
        bool listed = false;
        SJIS line;
        for (;;) {
            if (!in_.ReadLine(line)) return Finding(Note(msg::kTruncated, Id()));
            SJIS trimmed = Trimmed(line);
            if (trimmed.view() == "#P") break;
            if (IsSectionStart(line.view()) || trimmed.view() == "#E") {
                if (IsSectionStart(line.view())) in_.Unread(line);
                if (!listed) r_.lines.push_back(SJIS::Ascii("RN:"));
                return Finding(Note(msg::kNoPlants, Id()));
            }
            listed = SiteLine(line) || listed;
        }
        if (!listed) r_.lines.push_back(SJIS::Ascii("RN:"));
        PlantPart();
    }

    // Returns true for the RN line, which lists the relevé.
    bool SiteLine(const SJIS& line) {
        if (auto bad = EncodingFinding(line)) Finding(*bad);
        if (line.empty()) return false;
        if (FieldCodeIndex(line.view().substr(0, 3)) < 0) {
            Finding(Note(msg::kBadSiteLine, line));
            return false;
        }
        TaggedSiteLine site = ParseTaggedSite(line);
        if (site.field < 0 || site.field >= kFieldCount) return false;
        if (site.value.size() > static_cast<std::size_t>(FieldInfo(site.field).width)) {
            Finding(Note(msg::kTooLong, line));
        }
        if (site.field == kST) LayerLine(site.value.Sub(0, 1), line);
        if (site.field == kDM && site.value.Sub(0, 1).view() != "1" &&
            site.value.Sub(0, 1).view() != "2") {
            Finding(Note(msg::kBadDomDigits, line));
        }
        if (site.field == kLA && !site.value.empty() && !HasDatumLetter(site.value.view())) {
            Finding(Note(msg::kNoDatum, line));
        }
        if (site.field != kRN) return false;
        identifier_ = site.value;
        r_.lines.push_back(ShortText(line));
        return true;
    }

    // A relevé whose layer count is no number ends the import before it starts.
    void LayerLine(const SJIS& digit, const SJIS& line) {
        if (auto count = LayerCountOf(digit.view())) {
            r_.layerCount = *count;
            return;
        }
        r_.fatal = true;
        if (!StrictInt(digit.view())) {
            Finding(ToSjis("　" + ConversionErrorMessage(FromSjis(digit))) + SJIS::Ascii(" ") +
                    QuotedLine(line));
        } else {
            Finding(Note(msg::kBadLayerCount, line));
        }
    }

    void PlantPart() {
        std::unordered_set<std::string> names;
        bool tooMany = false;
        SJIS line;
        for (;;) {
            if (!in_.ReadLine(line)) return Finding(Note(msg::kTruncated, Id()));
            if (line.view() == "#E") break;
            if (IsSectionStart(line.view())) {
                in_.Unread(line);
                Finding(Note(msg::kNoEndTag, Id()));
                break;
            }
            if (auto bad = EncodingFinding(line)) Finding(*bad);
            if (line.empty() || line.at(0) == '#') continue;
            std::string_view name;
            if (!PlantLine(line, name)) continue;
            if (names.size() <= static_cast<std::size_t>(kMaxPlants)) names.emplace(name);
            if (names.size() > static_cast<std::size_t>(kMaxPlants) && !tooMany) {
                tooMany = true;
                Finding(Note(msg::kTooManyPlants, Id()));
            }
        }
        if (names.empty()) Finding(Note(msg::kNoPlants, Id()));
    }

    // True when the reader will place the line in the table.
    bool PlantLine(const SJIS& line, std::string_view& name) {
        TaggedPlantLine plant = ParseTaggedPlant(line.view());
        name = plant.name;
        if (plant.separatorInName) {
            Finding(Note(msg::kNameSeparator, line));
        } else if (plant.wellFormed && plant.name.empty()) {
            Finding(Note(msg::kNoName, line));
            return false;
        } else if (!plant.wellFormed || plant.layerName.size() > 2 ||
                   LayerIndex(r_.layerCount, plant.layerName) == 0 ||
                   !ValidDominance(plant.codeText)) {
            Finding(Note(msg::kBadPlantLine, line));
        }
        if (plant.wellFormed && plant.name.size() > kNameWidth) {
            Finding(Note(msg::kNameTooLong, line));
        }
        return plant.wellFormed && !plant.name.empty() &&
               (r_.layerCount <= 1 || LayerIndex(r_.layerCount, plant.layerName) > 0);
    }

    SJIS Id() const { return SJIS::Ascii("RN:") + identifier_; }

    LineReader& in_;
    ImportCheck& r_;
    SJIS identifier_;
};

}  // namespace

ImportCheck TaggedReader::ReadTaggedHeader(LineReader& in, int currentLayerCount) {
    ImportCheck result;
    result.layerCount = currentLayerCount;
    in.Rewind();
    TaggedCheck(in, result).Run();
    in.Rewind();
    return result;
}

}  // namespace kep
