// Commands over the database pair: create, info, show, add, delete, inspect, merge.
#include <memory>
#include <sstream>

#include "cli/cli_io.h"
#include "store/database.h"
#include "store/inspect.h"
#include "store/merge.h"
#include "store/panel_data.h"
#include "text/fixed_width.h"
#include "text/numbers.h"
#include "textio/text_writer.h"

namespace kep::cli {
namespace {

// Each command that reads the pair calls this first, so a missing or unreadable pair stops it
// before any other work, with the main file's path in the message.
void OpenOrFail(Database& db, const std::string& path) {
    if (!db.OpenDatabase(path)) throw Failure{"Can not open data files: " + MainFilePath(path)};
}

// Starts from ItemNames::Defaults() and lets ReadItemHeader overwrite it; the read's result is not
// checked, so whatever the read leaves untouched keeps its default value.
ItemNames HeaderOf(const Database& db) {
    ItemNames items = ItemNames::Defaults();
    db.ReadItemHeader(items);
    return items;
}

// Turns any store result other than None into a Failure with the store's own message, so a store
// call can be wrapped in one line.
void Check(StoreError error) {
    if (error != StoreError::None) throw Failure{StoreErrorMessage(error)};
}

// A field as show prints it: trimmed, line breaks inside it as blanks.
SJIS ShownField(std::string_view bytes) {
    std::string text(TrimBytes(bytes));
    for (char& c : text) {
        // Only CR and LF are replaced, each by one blank, so a CRLF becomes two blanks and the
        // field always stays on a single output line.
        if (c == '\r' || c == '\n') c = ' ';
    }
    return SJIS::FromBytes(text);
}

// std::getline drops an empty piece after a final tab, so it is added back: "a\t" gives {"a",""},
// "a\t\tb" gives {"a","","b"}, and an empty line gives no parts.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> parts;
    std::stringstream in(line);
    std::string part;
    while (std::getline(in, part, '\t')) parts.push_back(part);
    if (!line.empty() && line.back() == '\t') parts.emplace_back();
    return parts;
}

// CR, LF and CRLF each end one line; the CRLF check skips the LF so "a\r\n\r\nb" gives
// {"a","","b"}. Blank lines inside are kept, and a last unterminated line is kept only if it is
// not empty.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Reads show's lines back: field lines "N<TAB>text" first, then plant lines.
struct ReleveLines {
    PanelTexts panel;
    std::vector<std::vector<std::string>> plants;  // name, code1..code7
};

ReleveLines ParseReleveLines(const std::string& text) {
    ReleveLines out;
    bool inPlants = false;
    for (const std::string& line : SplitLines(text)) {
        if (line.empty()) continue;
        // Blank lines were skipped above, and a non-empty line always splits into at least one
        // part, so parts[0] exists.
        auto parts = SplitTabs(line);
        auto field = StrictInt(parts[0]);
        // A field line needs a first part of digits only (so "+3" or "-1" are rejected) naming a
        // field from 0 to kFieldCount-1; once a plant line has been seen, later lines are never
        // taken as fields.
        if (!inPlants && parts.size() >= 1 && field && *field >= 0 && *field < kFieldCount &&
            parts[0].find_first_not_of("0123456789") == std::string::npos) {
            // The value is everything after the first tab, so tabs inside it survive: "5\tab\tc"
            // sets field 5 to "ab\tc", and "5" alone sets it empty. A repeated field number
            // overwrites the earlier value.
            std::string value = line.substr(parts[0].size() + (parts.size() > 1 ? 1 : 0));
            out.panel.fields[*field] = ToSjis(value);
            continue;
        }
        inPlants = true;
        // Pads short rows with empty cells and cuts longer ones, so every plant row holds a name
        // plus exactly kLayerPositions codes and Add can index any position in that range.
        parts.resize(1 + kLayerPositions);
        out.plants.push_back(parts);
    }
    return out;
}

// The options are applied to the defaults first and then validated, so a bad default would be
// caught just like a bad option.
int Create(const Args& args, Output&) {
    if (args.positional().size() != 1) throw Failure{"使い方: create DB [--layers N] [--dom N]"};
    ItemNames items = ItemNames::Defaults();
    if (auto v = args.Value("--layers"))
        items.layerCount = static_cast<int>(NumberArg(*v, "--layers"));
    if (auto v = args.Value("--dom")) items.domDigits = static_cast<int>(NumberArg(*v, "--dom"));
    if (!IsKnownLayerCount(items.layerCount)) throw Failure{"階層数は 0,1,2,3,5,7 のいずれかです"};
    if (items.domDigits != 1 && items.domDigits != 2) throw Failure{"優占度桁は 1 か 2 です"};
    Database db;
    if (!db.CreateDatabase(args.positional()[0], items)) throw Failure{"ファイルを作成できません"};
    return 0;
}

// Record counts come from the open pair; title, layers and dom come from the header read over the
// defaults.
int Info(const Args& args, Output& out) {
    if (args.positional().size() != 1) throw Failure{"使い方: info DB"};
    Database db;
    OpenOrFail(db, args.positional()[0]);
    ItemNames items = HeaderOf(db);
    out.Line("records=" + std::to_string(db.RecordCount()));
    out.Line("subrecords=" + std::to_string(db.SubRecordCount()));
    out.Line(SJIS::Ascii("title=") + items.title);
    out.Line("layers=" + std::to_string(items.layerCount));
    out.Line("dom=" + std::to_string(items.domDigits));
    return 0;
}

// The relevé as a section of tagged text, one output line per file line.
void ShowTagged(const Releve& r, Output& out) {
    std::string text;
    AppendTaggedReleve(r, text);
    // Each CRLF-terminated piece of the tagged text becomes one output line, without its
    // terminator.
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find("\r\n", at);
        out.Line(SJIS::FromBytes(std::string_view(text).substr(at, end - at)));
        at = end + 2;
    }
}

int Show(const Args& args, Output& out) {
    if (args.positional().size() != 2) throw Failure{"使い方: show DB N [--tagged]"};
    Database db;
    OpenOrFail(db, args.positional()[0]);
    long long n = NumberArg(args.positional()[1], "レコード番号");
    auto r = std::make_unique<Releve>();
    // A number outside 1..RecordCount and a relevé whose read returns a negative result both print
    // "deleted" and exit with 0.
    if (n < 1 || n > db.RecordCount() || db.ReadReleve(n, *r) < 0) {
        out.Line(std::string("deleted"));
        return 0;
    }
    if (args.Has("--tagged")) {
        ShowTagged(*r, out);
        return 0;
    }
    // Field lines "N<TAB>text" come first, then one line per plant (name and its kLayerPositions
    // codes, tab-separated), which is the layout ParseReleveLines reads back.
    for (int field = 0; field < kFieldCount; ++field) {
        out.Line(SJIS::Ascii(std::to_string(field) + "\t") + ShownField(r->site.Field(field)));
    }
    for (int i = 1; i <= r->plantCount; ++i) {
        SJIS line = ShownField(r->plants[i].Name());
        for (int p = 1; p <= kLayerPositions; ++p) {
            line += SJIS::Ascii("\t") + ShownField(r->plants[i].Code(p));
        }
        out.Line(line);
    }
    return 0;
}

int Add(const Args& args, Output& out) {
    if (args.positional().size() != 2) throw Failure{"使い方: add DB FILE"};
    Database db;
    OpenOrFail(db, args.positional()[0]);
    ReleveLines given = ParseReleveLines(ReadWholeFile(args.positional()[1]));
    ItemNames items = HeaderOf(db);
    PanelTexts& panel = given.panel;
    // Blank CR and ED fields get today's date, and blank ST and DM fields the header's layer count
    // and dominance digits, before ST is validated.
    for (int field : {kCR, kED}) {
        if (Trimmed(panel.fields[field]).empty()) panel.fields[field] = SJIS::Ascii(Today());
    }
    if (Trimmed(panel.fields[kST]).empty())
        panel.fields[kST] = SJIS::Ascii(std::to_string(items.layerCount));
    if (Trimmed(panel.fields[kDM]).empty())
        panel.fields[kDM] = SJIS::Ascii(std::to_string(items.domDigits));
    auto layers = StrictInt(Trimmed(panel.fields[kST]).view());
    if (!layers || !IsKnownLayerCount(static_cast<int>(*layers))) {
        throw Failure{"階層数は 0,1,2,3,5,7 のいずれかです: " + FromSjis(panel.fields[kST])};
    }
    // Only the code columns that LayerPositionsFor returns for this layer count are copied into
    // each row; the other codes of the input line are dropped.
    std::vector<int> positions = LayerPositionsFor(static_cast<int>(*layers));
    std::vector<PlantRow> rows;
    for (const auto& plant : given.plants) {
        PlantRow row{ToSjis(plant[0]), {}};
        for (int p : positions) row.cells.push_back(ToSjis(plant[static_cast<std::size_t>(p)]));
        rows.push_back(row);
    }
    auto r = std::make_unique<Releve>();
    GetDataFromPanel(panel, rows, static_cast<int>(*layers), *r);
    // A relevé with no plants is refused before anything is written.
    if (r->plantCount == 0) throw Failure{StoreErrorMessage(StoreError::EmptyAppend)};
    // Appends at RecordCount()+1; the message then prints the count read after the write.
    Check(db.WriteReleve(db.RecordCount() + 1, *r));
    out.Line("added " + std::to_string(db.RecordCount()));
    return 0;
}

int Delete(const Args& args, Output&) {
    if (args.positional().size() != 2) throw Failure{"使い方: delete DB N"};
    Database db;
    OpenOrFail(db, args.positional()[0]);
    long long n = NumberArg(args.positional()[1], "レコード番号");
    ItemNames items = HeaderOf(db);
    // Defaults to the header's digits as characters, e.g. layerCount 5 gives '5'.
    char layer = static_cast<char>('0' + items.layerCount);
    char dom = static_cast<char>('0' + items.domDigits);
    auto r = std::make_unique<Releve>();
    // When relevé n can still be read, the first byte of its own ST and DM fields replaces the
    // header default if it is a digit.
    if (db.ReadReleve(n, *r) >= 0) {
        char st = r->site.Field(kST)[0], dm = r->site.Field(kDM)[0];
        if (st >= '0' && st <= '9') layer = st;
        if (dm >= '0' && dm <= '9') dom = dm;
    }
    Check(db.MarkDeleted(n, DeletedSiteBlock(Today(), layer, dom)));
    return 0;
}

int Inspect(const Args& args, Output& out) {
    if (args.positional().size() != 1) throw Failure{"使い方: inspect DB [--current N]"};
    Database db;
    const std::string& path = args.positional()[0];
    OpenOrFail(db, path);
    // Without --current the inspection starts from record 1.
    long long current = 1;
    if (auto v = args.Value("--current")) current = NumberArg(*v, "--current");
    for (const SJIS& line : InspectionLines(db, path, current)) out.Line(line);
    return 0;
}

int Merge(const Args& args, Output& out) {
    if (args.positional().size() != 2 || !args.Value("--range")) {
        throw Failure{"使い方: merge DB OTHER --range A-B"};
    }
    auto [first, last] = RangeArg(*args.Value("--range"));
    // Only the range's own order and lower bound are checked here.
    if (first < 1 || first > last)
        throw Failure{"範囲が正しくありません: " + *args.Value("--range")};
    Database current, other;
    OpenOrFail(current, args.positional()[0]);
    if (!other.OpenDatabase(args.positional()[1])) throw Failure{"読込むファイルが開けません"};
    MergeResult result = CombineFiles(current, other, first, last);
    // The appended count is printed before any error is raised, so a merge that stops partway
    // still reports how much it added and, in the Failure, the record where it stopped.
    out.Line(MergeMessage(result.appended));
    if (result.error != StoreError::None) {
        throw Failure{std::string(StoreErrorMessage(result.error)) + " (レコード " +
                      std::to_string(result.failedAt) + ")"};
    }
    return 0;
}

}  // namespace

// The third entry lists the options read with Args::Value; switches tested only with Has, such as
// --tagged, are not in it.
std::vector<Command> StoreCommands() {
    return {
        {"create", "create DB [--layers N] [--dom N]", {"--layers", "--dom"}, Create},
        {"info", "info DB", {}, Info},
        {"show", "show DB N [--tagged]", {}, Show},
        {"add", "add DB FILE", {}, Add},
        {"delete", "delete DB N", {}, Delete},
        {"inspect", "inspect DB [--current N]", {"--current"}, Inspect},
        {"merge", "merge DB OTHER --range A-B", {"--range"}, Merge},
    };
}

}  // namespace kep::cli
