// Commands over text files: export a range as tagged or untagged text, import such a file.
#include <iostream>
#include <memory>
#include <tuple>

#include "cli/cli_io.h"
#include "store/database.h"
#include "textio/export_range.h"
#include "textio/import_run.h"
#include "textio/tagged_reader.h"
#include "textio/text_reader.h"
#include "textio/text_rules.h"

namespace kep::cli {
namespace {

// Chooses both the export writer and the import reader.
enum class Format { Tagged, Untagged };

void OpenDatabaseOrFail(Database& db, const std::string& path) {
    if (!db.OpenDatabase(path)) {
        throw Failure{"データファイルが用意されていません: " + MainFilePath(path)};
    }
}

ItemNames ItemsOf(const Database& db) {
    ItemNames items = ItemNames::Defaults();
    db.ReadItemHeader(items);
    return items;
}

// The layer and dominance selectors as the window shows them after opening the database:
// relevé 1's own values when it can be shown, else the database header's.
ReaderStart SelectorsAfterOpen(const Database& db, const ItemNames& items) {
    // Starts from the header's layer count, dominance digits and today's date.
    ReaderStart start{SJIS::Ascii(std::to_string(items.layerCount)),
                      SJIS::Ascii(std::to_string(items.domDigits)), Today()};
    auto r = std::make_unique<Releve>();
    // Only a positive read result replaces them, and relevé 1's ST and DM bytes are taken as
    // stored, untrimmed.
    if (db.RecordCount() > 0 && db.ReadReleve(1, *r) > 0) {
        start.layerText = SJIS::FromBytes(r->site.Field(kST));
        start.domText = SJIS::FromBytes(r->site.Field(kDM));
    }
    return start;
}

int Export(const Args& args, Output& out, Format format) {
    if (args.positional().size() != 2) throw Failure{"使い方: export DB OUT [--range A-B]"};
    Database db;
    OpenDatabaseOrFail(db, args.positional()[0]);
    // Without --range the whole database is exported; an explicit range must also end at or before
    // RecordCount.
    long long first = 1, last = db.RecordCount();
    if (auto range = args.Value("--range")) {
        std::tie(first, last) = RangeArg(*range);
        if (first < 1 || first > last || last > db.RecordCount()) {
            throw Failure{"範囲が正しくありません: " + *range};
        }
    }
    ItemNames items = ItemsOf(db);
    ReaderStart selectors = SelectorsAfterOpen(db, items);
    ExportHeader header{items, selectors.layerText, selectors.domText};
    const std::string& path = args.positional()[1];
    ExportResult result = format == Format::Tagged ? WriteTaggedFile(db, first, last, header, path)
                                                   : WriteTextFile(db, first, last, header, path);
    // Findings are printed before the write result is checked, so they show even when writing
    // failed.
    for (const SJIS& line : result.findings) out.Line(line);
    if (!result.ok) throw Failure{"ファイルに書き込めません: " + path + ": " + result.error};
    out.Line("exported " + std::to_string(result.written));
    return 0;
}

int Import(const Args& args, Output& out, Format format) {
    // The file comes first and the database second, the reverse of export.
    if (args.positional().size() != 2) throw Failure{"使い方: import IN DB [--accept-findings]"};
    Database db;
    OpenDatabaseOrFail(db, args.positional()[1]);
    LineReader in(args.positional()[0]);
    if (!in.IsOpen()) throw Failure{"ファイルを開けません: " + args.positional()[0]};
    ItemNames items = ItemsOf(db);
    ReaderStart start = SelectorsAfterOpen(db, items);
    TaggedReader tagged;
    TextReader untagged;
    ImportFormat& reader = format == Format::Tagged ? static_cast<ImportFormat&>(tagged)
                                                    : static_cast<ImportFormat&>(untagged);
    // Writes are not synced one by one; the single Sync after the run makes them durable.
    db.SetSyncEachWrite(false);
    // With --progress each stored relevé is reported as soon as its write returned, so
    // that a caller knows what was stored even if this process dies.
    RangeProgress progress;
    if (args.Has("--progress")) {
        progress = [&out](long long record) {
            out.Line("stored " + std::to_string(record));
            std::cout.flush();
            return true;
        };
    }
    // Runs after the check pass: a fatal line or findings not accepted with --accept-findings
    // throw here before any relevé is written.
    auto decide = [&](const ImportCheck& check) -> std::optional<ReaderStart> {
        for (const SJIS& line : check.lines) out.Line(line);
        if (check.fatal) throw Failure{"読み込めない行があるため、何も書き込んでいません"};
        if (check.findings > 0 && !args.Has("--accept-findings")) {
            throw Failure{
                "検査で問題が見つかったため、何も書き込んでいません (--accept-findings "
                "で読み込みます)"};
        }
        // Into an empty database the file's item names come along, as the window takes them.
        ReaderStart chosen = start;
        // Only an empty database takes the file's header; its item names are written at once and
        // its layer and dominance texts replace the starting selectors.
        if (db.RecordCount() == 0 && check.headerFound) {
            check.header.ApplyTo(items);
            if (check.header.layerText) chosen.layerText = *check.header.layerText;
            if (check.header.domText) chosen.domText = *check.header.domText;
            if (!db.WriteItemHeader(items)) throw Failure{"項目名を書き込めません"};
        }
        return chosen;
    };
    // The layer count comes from the starting layer text when it parses, otherwise from the
    // header.
    const int layerCount = LayerCountOf(start.layerText.view()).value_or(items.layerCount);
    ImportRun run = *CheckAndImportAll(reader, in, layerCount, start, db, decide, progress).run;
    // Synced before the report, so the imported count is printed even when the sync fails; that
    // failure is raised only afterwards, ahead of a stopped run.
    bool synced = db.Sync();
    for (const SJIS& line : run.lines) out.Line(line);
    out.Line("imported " + std::to_string(run.imported));
    if (!synced) throw Failure{"データファイルに書き込めません"};
    if (run.stopped) throw Failure{"読込みを途中で終了しました"};
    return 0;
}

}  // namespace

// Each lambda binds one Format, so the same Export and Import serve both text formats.
std::vector<Command> TextioCommands() {
    return {
        {"export-tagged",
         "export-tagged DB OUT [--range A-B]",
         {"--range"},
         [](const Args& a, Output& o) { return Export(a, o, Format::Tagged); }},
        {"export-text",
         "export-text DB OUT [--range A-B]",
         {"--range"},
         [](const Args& a, Output& o) { return Export(a, o, Format::Untagged); }},
        {"import-tagged",
         "import-tagged IN DB [--accept-findings] [--progress]",
         {},
         [](const Args& a, Output& o) { return Import(a, o, Format::Tagged); }},
        {"import-text",
         "import-text IN DB [--accept-findings] [--progress]",
         {},
         [](const Args& a, Output& o) { return Import(a, o, Format::Untagged); }},
    };
}

}  // namespace kep::cli
