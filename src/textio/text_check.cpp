// The import check of untagged text.
#include <unordered_map>

#include "store/releve.h"
#include "text/fixed_width.h"
#include "textio/import_messages.h"
#include "textio/layer_names.h"
#include "textio/reader_common.h"
#include "textio/split_check.h"
#include "textio/tagged_lines.h"
#include "textio/text_reader.h"
#include "textio/text_rules.h"
#include "textio/text_section.h"

namespace kep {
namespace {

// substr clamps to the text's size, so a text shorter than the prefix compares unequal instead of
// throwing.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The layout a first line opens a header section in; none when it opens none.
std::optional<UntaggedLayout> HeaderLayout(const SJIS& firstLine) {
    // Only an exact match opens a header: "#T" or "#N" followed by anything else opens none.
    if (firstLine.view() == "#T") return UntaggedLayout::Old;
    if (firstLine.view() == "#N") return UntaggedLayout::Current;
    return std::nullopt;
}

// The layout the relevés of the file at path are read in. Only the header section sets it,
// so the second half of a split check learns it from the first line, without waiting for
// the first half to read that section.
UntaggedLayout LayoutOfFile(const std::string& path, UntaggedLayout before) {
    // Reads through a reader of its own, so the caller's reader does not move; an empty file, or a
    // first line that opens no header, keeps the layout passed in.
    LineReader in(path);
    SJIS first;
    return in.ReadLine(first) ? HeaderLayout(first).value_or(before) : before;
}

// Checks one stretch of a file in one pass: each relevé SkipToSection finds is listed and its
// findings are appended to r_. r_ and counts_ are two views of one CheckPartResult. layout_ is a
// reference, so a header read in Opening sets the layout for every relevé after it.
class TextCheck {
  public:
    TextCheck(LineReader& in, CheckPartResult& result, UntaggedLayout& layout)
        : in_(in), r_(result.check), counts_(result), layout_(layout) {}

    // A relevé is checked only while the offset after SkipToSection is below part.stopAt; the rest
    // is left to the next stretch. Opening and CloseCheck run only for the stretch that has them.
    void Run(const CheckPart& part) {
        if (part.opening) Opening();
        while (SkipToSection(in_) && in_.LineOffset() < part.stopAt) Releve();
        if (part.closing) CloseCheck(r_);
    }

  private:
    // Only the first line can open a header; its layout is set before the header is read, so every
    // relevé of the pass uses it.
    void Opening() {
        SJIS line;
        if (!in_.ReadLine(line)) return;
        if (auto layout = HeaderLayout(line)) {
            r_.headerFound = true;
            layout_ = *layout;
            Header();
            SkipHeaderEnd();
        } else {
            // No header section: the first relevé is listed like every other.
            in_.Unread(line);
        }
    }

    // Each finding is one line and counts once in findings; the listing lines Releve pushes
    // directly add lines without counting.
    void Finding(SJIS line) {
        r_.lines.push_back(std::move(line));
        ++r_.findings;
    }

    // Reads a header line; false (and the line left for the next step) at the end of the
    // header or of the file.
    bool HeaderLine(SJIS& line) {
        if (!in_.ReadLine(line)) return false;
        // The line is unread so that SkipHeaderEnd sees the "#E" or the section start itself.
        if (line.view() == "#E" || IsSectionStart(line.view())) {
            in_.Unread(line);
            return false;
        }
        return true;
    }

    // The first 31 lines name fields by position, the first two left out. The third line after
    // them decides the layout: "K=" means the two lines before it are EX and RM; otherwise they
    // are ST and DM and this line should be "#P", carrying K= and D= anywhere in it.
    void Header() {
        SJIS line;
        for (int i = 0; i < 31; ++i) {
            if (!HeaderLine(line)) return;
            if (i >= 2) r_.header.names[i] = line;
        }
        SJIS first, second;
        // A header that ends early stops here; SkipHeaderEnd reports a missing "#E" only when none
        // follows.
        if (!HeaderLine(first) || !HeaderLine(second) || !HeaderLine(line)) return;
        if (StartsWith(line.view(), "K=")) {
            r_.header.names[kEX] = first;
            r_.header.names[kRM] = second;
            HeaderLayer(line.Sub(2, 1), line);
            if (!HeaderLine(line)) return;
            if (StartsWith(line.view(), "D=")) {
                r_.header.domText = line.Sub(2, 1);
            } else {
                // Not a "D=" line: left for SkipHeaderEnd.
                in_.Unread(line);
            }
            return;
        }
        r_.header.names[kST] = first;
        r_.header.names[kDM] = second;
        if (!StartsWith(line.view(), "#P")) return;
        auto k = line.view().find("K="), d = line.view().find("D=");
        if (k != std::string_view::npos) HeaderLayer(line.Sub(k + 2, 1), line);
        if (d != std::string_view::npos) r_.header.domText = line.Sub(d + 2, 1);
    }

    // An invalid count is reported as fatal and leaves r_.layerCount as it was; a valid one lays
    // out the plant lines that follow.
    void HeaderLayer(const SJIS& text, const SJIS& line) {
        r_.header.layerText = text;
        LayerFinding(text, line);
        if (auto count = LayerCountOf(text.view())) SetLayerCount(*count);
    }

    void SetLayerCount(int count) {
        r_.layerCount = count;
        counts_.setOwnCount = true;
    }

    // The count that lays out a plant line: until a relevé of this pass states one, the
    // count the pass was started with.
    int LayerCount() {
        // Marks that a plant line of this stretch was laid out with the count the stretch began
        // with, not one it read.
        if (!counts_.setOwnCount) counts_.usedCarriedCount = true;
        return r_.layerCount;
    }

    // Any layer text LayerCountOf rejects marks the check fatal, as ReadOneText stops on the same
    // text.
    void LayerFinding(const SJIS& text, const SJIS& line) {
        if (LayerCountOf(text.view())) return;
        r_.fatal = true;
        Finding(BadLayerCountNote(text, line));
    }

    // Everything up to "#E" is passed over; reaching a section start or the file's end first
    // reports the missing end, and a section start is unread for Run.
    void SkipHeaderEnd() {
        SJIS line;
        while (in_.ReadLine(line)) {
            if (line.view() == "#E") return;
            if (IsSectionStart(line.view())) {
                in_.Unread(line);
                break;
            }
        }
        Finding(Note(msg::kNoHeaderEnd));
    }

    void Releve() {
        ++r_.releves;
        std::vector<SJIS> site;
        PartEnd end = ReadTextSiteLines(in_, site);
        identifier_ = site.size() > 2 ? site[2] : SJIS();
        SJIS stated = site.size() > static_cast<std::size_t>(kNS) ? site[kNS] : SJIS();
        r_.lines.push_back(ShortText(identifier_) + SJIS::Ascii(" ns=") + ShortText(stated));
        for (std::size_t i = 0; i < site.size(); ++i) SiteLine(static_cast<int>(i), site[i]);
        if (end != PartEnd::Complete) return Incomplete(end);
        TextLayerLines layers;
        end = ReadTextLayerLines(in_, layout_, layers);
        if (end != PartEnd::Complete) return Incomplete(end);
        if (layers.layerText) {
            LayerFinding(*layers.layerText, layers.layerLine);
            if (auto count = LayerCountOf(layers.layerText->view())) SetLayerCount(*count);
        }
        // Only the digits 1 and 2 pass; a section without D= is not reported.
        if (layers.domText && layers.domText->view() != "1" && layers.domText->view() != "2") {
            Finding(Note(msg::kBadDomDigits, SJIS::Ascii("D=") + *layers.domText));
        }
        PlantPart();
    }

    void Incomplete(PartEnd end) {
        // EndOfFile means the file ended inside the section; Short means a "#P", "#S" or "#E" came
        // first.
        Finding(Note(end == PartEnd::EndOfFile ? msg::kTruncated : msg::kShortSite, Id()));
    }

    void SiteLine(int i, const SJIS& line) {
        if (auto bad = EncodingFinding(line)) Finding(*bad);
        int field = TextSiteField(i);
        // The width is in bytes against the field's stored width: a 10-byte line for an 8-byte
        // field is reported.
        if (line.size() > static_cast<std::size_t>(FieldInfo(field).width)) {
            Finding(Note(msg::kTooLong, line));
        }
        // A blank latitude is allowed; one with text must start with W or T.
        if (field == kLA && !TrimBytes(line.view()).empty() && !HasDatumLetter(line.view())) {
            Finding(Note(msg::kNoDatum, line));
        }
    }

    // Plants are counted by lines that give a name, so kTooManyPlants is reported once, on the
    // line after the kMaxPlants-th. Empty and "#" lines are skipped only after their encoding is
    // checked.
    void PlantPart() {
        std::vector<SJIS> names;
        long long plants = 0;
        SJIS line;
        for (;;) {
            if (!in_.ReadLine(line)) {
                Finding(Note(msg::kTruncated, Id()));
                break;
            }
            if (line.view() == "#E") break;
            if (IsSectionStart(line.view())) {
                in_.Unread(line);
                Finding(Note(msg::kNoEndTag, Id()));
                break;
            }
            if (auto bad = EncodingFinding(line)) Finding(*bad);
            if (line.empty() || line.at(0) == '#') continue;
            if (!PlantLine(line, names)) continue;
            if (++plants == kMaxPlants + 1) Finding(Note(msg::kTooManyPlants, Id()));
        }
        Duplicates(names);
        if (plants == 0) Finding(Note(msg::kNoPlants, Id()));
    }

    // True when the line gives a plant.
    bool PlantLine(const SJIS& line, std::vector<SJIS>& names) {
        // name is the bare name field cut to kNameWidth, shown in findings and compared for
        // duplicates; fullName adds the fields the layout appends and decides whether the line
        // gives a plant.
        std::vector<std::string> fields = SplitPlantLine(line.view());
        SJIS name = SJIS::FromBytes(TrimBytes(TildesToBlanks(fields.empty() ? "" : fields[0])))
                        .Sub(0, kNameWidth);
        SJIS fullName = TextPlantName(fields, LayerCount(), layout_);
        if (fullName.empty()) {
            Finding(Note(msg::kNoName, line));
            return false;
        }
        if (fullName.size() > kNameWidth) Finding(Note(msg::kNameTooLong, line));
        for (std::size_t f = 1; f < fields.size(); ++f) {
            if (ValidDominance(fields[f])) continue;
            Finding(SJIS::Ascii("  ") + name + ToSjis("に不正優占度[") +
                    ShortText(SJIS::FromBytes(fields[f])) + SJIS::Ascii("]"));
        }
        if (HasUnusedText(fields, LayerCount(), layout_)) Finding(Note(msg::kUnusedFields, line));
        // Only the first kMaxPlants names are kept, so duplicates are looked for among those
        // alone.
        if (names.size() < static_cast<std::size_t>(kMaxPlants)) names.push_back(name);
        return true;
    }

    // Every pair of lines with one name, the earlier line first.
    void Duplicates(const std::vector<SJIS>& names) {
        // at maps each name to the indices it occurs at. A name on entries 0, 3 and 5 gives the
        // pairs (0,3), (0,5) and (3,5), one finding each: n copies give n(n-1)/2 findings.
        std::unordered_map<std::string, std::vector<std::size_t>> at;
        for (std::size_t i = 0; i < names.size(); ++i) at[names[i].bytes()].push_back(i);
        for (std::size_t i = 0; i < names.size(); ++i) {
            const auto& same = at[names[i].bytes()];
            for (std::size_t j : same) {
                if (j > i) Finding(SJIS::Ascii(" ") + names[i] + ToSjis("が重複"));
            }
        }
    }

    SJIS Id() const { return identifier_; }

    LineReader& in_;
    ImportCheck& r_;
    CheckPartResult& counts_;
    UntaggedLayout& layout_;
    SJIS identifier_;
};

}  // namespace

// Rewinds before and after, leaving the reader at the file's start. The layout from before the
// check is captured: the stretch with the opening writes layout_ itself, so a header's layout
// stays for the next import, while every other stretch starts from the file's first line or that
// captured layout, in a local copy.
ImportCheck TextReader::ReadTextHeader(LineReader& in, int currentLayerCount) {
    const UntaggedLayout before = layout_;
    in.Rewind();
    ImportCheck result = SplitCheck(
        in, currentLayerCount, checkSplit_,
        [this, before](LineReader& part, const CheckPart& stretch, int layerCount) {
            CheckPartResult r;
            r.check.layerCount = layerCount;
            if (stretch.opening) {
                TextCheck(part, r, layout_).Run(stretch);
            } else {
                UntaggedLayout layout = LayoutOfFile(part.Path(), before);
                TextCheck(part, r, layout).Run(stretch);
            }
            return r;
        },
        &lastSplit_);
    in.Rewind();
    return result;
}

}  // namespace kep
