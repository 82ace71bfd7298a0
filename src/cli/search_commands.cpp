// Commands that ask questions of a database: search, extract, sheet and list.
#include <fstream>
#include <memory>

#include "cli/cli_io.h"
#include "reports/list_report.h"
#include "reports/notebook.h"
#include "reports/sheet_report.h"
#include "search/extraction.h"
#include "search/geojson.h"
#include "search/record_search.h"
#include "store/database.h"
#include "text/fixed_width.h"

namespace kep::cli {
namespace {

void OpenOrFail(Database& db, const std::string& path) {
    // The message names MainFilePath(path), not the argument as typed.
    if (!db.OpenDatabase(path)) throw Failure{"Can not open data files: " + MainFilePath(path)};
}

// The database's base name, as reports and extractions show it.
SJIS ShownName(const std::string& path) {
    return ToSjis(DatabaseBaseName(MainFilePath(path)));
}

void Print(const Notebook& notebook, Output& out) {
    for (const SJIS& line : notebook.lines()) out.Line(line);
}

int Search(const Args& args, Output& out) {
    auto plant = args.Value("--plant");
    auto place = args.Value("--place");
    // Exactly one of --plant and --place is required; comparing the two has_value results rejects
    // both cases, both given and neither given.
    if (args.positional().size() != 1 || plant.has_value() == place.has_value()) {
        throw Failure{"使い方: search DB --plant NAME|--place WORD [--from N]"};
    }
    SearchKind kind = plant ? SearchKind::Plant : SearchKind::Place;
    SearchWord word = PrepareSearchWord(plant ? *plant : *place, kind);
    // The search word is checked before the database is opened, so a bad word fails without
    // touching any files.
    if (!word.ok()) throw Failure{word.error};
    Database db;
    OpenOrFail(db, args.positional()[0]);
    long long from = 1;
    if (auto v = args.Value("--from")) from = NumberArg(*v, "--from");
    // from must lie in 1 to RecordCount. An empty database allows only from = 1. For example, with
    // 10 records, --from 11 fails.
    if (from < 1 || (from > db.RecordCount() && !(from == 1 && db.RecordCount() == 0))) {
        throw Failure{"開始レコード " + std::to_string(from) + " はデータベースの外です (1-" +
                      std::to_string(db.RecordCount()) + ")"};
    }
    // FindEveryHit receives a scratch Releve; each hit is printed as its record number, one per
    // line.
    auto r = std::make_unique<Releve>();
    for (const SearchHit& hit : FindEveryHit(db, kind, word.word, from, *r).hits) {
        out.Line(std::to_string(hit.record));
    }
    return 0;
}

ExtractionKind FormArg(const std::optional<std::string>& form) {
    // A missing --form is nullopt, which matches none of these values, so it also throws.
    if (form == "grid") return ExtractionKind::Grid;
    if (form == "coords") return ExtractionKind::Coords;
    if (form == "pot") return ExtractionKind::Pot;
    throw Failure{"--form は grid, coords, pot のいずれかです"};
}

int DetailArg(const std::optional<std::string>& detail) {
    // The default detail level is 2.
    if (!detail) return 2;
    long long d = NumberArg(*detail, "--detail");
    if (d < kMinDetail || d > kMaxDetail) throw Failure{"--detail は 1, 2, 3 のいずれかです"};
    return static_cast<int>(d);
}

// NAME[:COVER[:OP]]
PlantCondition PlantArg(const std::string& text) {
    // Splits on every ':'. For example, "Quercus::OR" gives "Quercus", "" and "OR", and the empty
    // cover then becomes "+".
    std::vector<std::string> parts{""};
    for (char c : text) {
        if (c == ':') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    // More than two colons gives more than three parts and is rejected.
    if (parts.size() > 3) throw Failure{"--plant は NAME[:COVER[:OP]] の形です: " + text};
    std::string cover = parts.size() > 1 && !parts[1].empty() ? parts[1] : "+";
    PlantOperator op = PlantOperator::And;
    if (parts.size() > 2 && !parts[2].empty()) {
        auto given = OperatorFromText(parts[2]);
        if (!given) throw Failure{"演算子は OR, AND, NOT のいずれかです: " + parts[2]};
        op = *given;
    }
    PlantConditionInput in = MakePlantCondition(parts[0], cover, op);
    if (!in.error.empty()) throw Failure{in.error};
    return in.row;
}

// The datum selector as the window would show it after opening: relevé 1's latitude letter.
bool TokyoArg(const std::optional<std::string>& datum, const Database& db) {
    if (datum == "Tokyo") return true;
    if (datum == "WGS84") return false;
    // Any value other than the two names fails, before the database is consulted.
    if (datum) throw Failure{"--datum は WGS84 か Tokyo です"};
    auto r = std::make_unique<Releve>();
    // An empty database, or a failed read of relevé 1, counts as WGS84. Otherwise a trimmed
    // latitude starting with 'T' means Tokyo.
    if (db.RecordCount() < 1 || db.ReadReleve(1, *r) < 0) return false;
    std::string_view latitude = TrimBytes(r->site.Field(kLA));
    return !latitude.empty() && latitude.front() == 'T';
}

void WriteGeoJson(const ExtractionResult& result, const std::string& path) {
    GeoJsonText json = ExtractionGeoJson(result);
    // Truncates any existing file. Write errors are detected from the stream state after the
    // flush.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << json.text;
    file.flush();
    if (!file) throw Failure{"ファイルに書き込めません: " + path};
}

int Extract(const Args& args, Output& out) {
    std::vector<std::string> plants = args.Values("--plant");
    // At most three --plant conditions are allowed, matching the size of request.condition.
    if (args.positional().size() != 1 || plants.size() > 3) {
        throw Failure{
            "使い方: extract DB --form grid|coords|pot [--detail 1|2|3] [--datum WGS84|Tokyo] "
            "--plant NAME[:COVER[:OP]] (3 つまで) [--geojson OUT]"};
    }
    ExtractionRequest request;
    request.kind = FormArg(args.Value("--form"));
    request.detail = DetailArg(args.Value("--detail"));
    // Conditions fill slots 0 to n-1 in command-line order; the remaining slots keep their
    // defaults.
    for (std::size_t i = 0; i < plants.size(); ++i) request.condition[i] = PlantArg(plants[i]);
    if (auto message = CheckExtractionCondition(request.condition); !message.empty()) {
        throw Failure{message};
    }
    Database db;
    const std::string& path = args.positional()[0];
    OpenOrFail(db, path);
    // When --datum is not given, the choice depends on the open database, so the database must be
    // opened first.
    request.tokyoDatum = TokyoArg(args.Value("--datum"), db);
    request.databaseName = ShownName(path);
    auto r = std::make_unique<Releve>();
    ExtractionResult result = FindDistrGrid(db, request, *r);
    Notebook notebook;
    notebook.Open("分布データ", NotebookMode::Extraction);
    notebook.Add(result.lines);
    // The lines are printed before the error check, so partial results still appear before exit
    // code 1. GeoJSON is written only when there is no error.
    Print(notebook, out);
    if (!result.error.empty()) throw Failure{result.error};
    if (auto geojson = args.Value("--geojson")) WriteGeoJson(result, *geojson);
    return 0;
}

// The range a report covers: --range A-B, or every relevé.
std::pair<long long, long long> ReportRange(const Args& args, const Database& db) {
    // Defaults to the whole database; --range replaces this, and CheckReportRange validates either
    // against RecordCount.
    std::pair<long long, long long> range{1, db.RecordCount()};
    if (auto v = args.Value("--range")) range = RangeArg(*v);
    if (auto message = CheckReportRange(range.first, range.second, db.RecordCount())) {
        throw Failure{*message};
    }
    return range;
}

int Sheet(const Args& args, Output& out) {
    if (args.positional().size() != 1) throw Failure{"使い方: sheet DB [--range A-B]"};
    Database db;
    const std::string& path = args.positional()[0];
    OpenOrFail(db, path);
    auto [first, last] = ReportRange(args, db);
    // Starts from the defaults; ReadItemHeader then overwrites them with the database's item
    // names.
    ItemNames items = ItemNames::Defaults();
    db.ReadItemHeader(items);
    auto r = std::make_unique<Releve>();
    Notebook notebook;
    notebook.Open(kSheetReportTitle, NotebookMode::Report);
    notebook.Add(NoteSheet(db, items, ShownName(path), first, last, *r));
    Print(notebook, out);
    return 0;
}

int List(const Args& args, Output& out) {
    if (args.positional().size() != 1) throw Failure{"使い方: list DB [--range A-B]"};
    Database db;
    const std::string& path = args.positional()[0];
    OpenOrFail(db, path);
    auto [first, last] = ReportRange(args, db);
    auto r = std::make_unique<Releve>();
    Notebook notebook;
    notebook.Open(kListReportTitle, NotebookMode::Report);
    // Unlike Sheet, the list report is built without item names.
    notebook.Add(NoteList(db, ShownName(path), first, last, *r));
    Print(notebook, out);
    return 0;
}

}  // namespace

std::vector<Command> SearchCommands() {
    // The third field lists the options that take the following word as their value.
    return {
        {"search",
         "search DB --plant NAME|--place WORD [--from N]",
         {"--plant", "--place", "--from"},
         Search},
        {"extract",
         "extract DB --form grid|coords|pot [--detail 1|2|3] [--datum WGS84|Tokyo] "
         "--plant NAME[:COVER[:OP]] ... [--geojson OUT]",
         {"--form", "--detail", "--datum", "--plant", "--geojson"},
         Extract},
        {"sheet", "sheet DB [--range A-B]", {"--range"}, Sheet},
        {"list", "list DB [--range A-B]", {"--range"}, List},
    };
}

}  // namespace kep::cli
