/*
 * Builds relevés from UTF-8 test input the way the entry panel would, and keeps a throwaway
 * database for them. BuildReleve sets fixed dates, the layer count and the dominance-digit field,
 * then the caller's fields, and passes panel and rows to GetDataFromPanel. TempDatabase creates a
 * .kpx file in its own mkdtemp folder and turns off syncing on each write. It can append relevés,
 * mark them deleted, or blank the first plant name directly in the sub file. The destructor closes
 * the database before removing the folder.
 */
#include "releve_builder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "store/panel_data.h"

namespace kep::testing {

std::unique_ptr<Releve> BuildReleve(const ReleveInput& input) {
    PanelTexts panel;
    panel.fields[kCR] = SJIS::Ascii("20240501");
    panel.fields[kED] = SJIS::Ascii("20240502");
    panel.fields[kST] = SJIS::Ascii(std::to_string(input.layers));
    panel.fields[kDM] = SJIS::Ascii("2");
    // Caller fields are written after the defaults, so they can override the dates, layer count or
    // dominance digits.
    for (const auto& [field, text] : input.fields) panel.fields[field] = ToSjis(text);
    std::vector<PlantRow> rows;
    for (const PlantInput& p : input.plants) {
        PlantRow row{ToSjis(p.name), {}};
        for (const std::string& cell : p.cells) row.cells.push_back(ToSjis(cell));
        // Cells are padded with empty texts, or cut, to exactly the layer column count. Two typed
        // cells with 5 layers become those two plus three empty ones.
        row.cells.resize(LayerPositionsFor(input.layers).size());
        rows.push_back(row);
    }
    auto r = std::make_unique<Releve>();
    GetDataFromPanel(panel, rows, input.layers, *r);
    return r;
}

TempDatabase::TempDatabase(const std::string& name) {
    char pattern[] = "/tmp/kep-search-XXXXXX";
    char* made = mkdtemp(pattern);
    if (made == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = made;
    path_ = dir_ + "/" + name + ".kpx";
    if (!db_.CreateDatabase(path_, ItemNames::Defaults())) {
        throw std::runtime_error("cannot create " + path_);
    }
    // Without a sync after every write, tests that add many relevés run faster.
    db_.SetSyncEachWrite(false);
}

TempDatabase::~TempDatabase() {
    db_.CloseDatabase();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

long long TempDatabase::Add(const ReleveInput& input) {
    auto r = BuildReleve(input);
    long long n = db_.RecordCount() + 1;
    if (db_.WriteReleve(n, *r) != StoreError::None) throw std::runtime_error("write failed");
    return n;
}

void TempDatabase::Delete(long long n) {
    // The deletion block is stamped with date "20240601" and the characters '5' and '2'.
    if (db_.MarkDeleted(n, DeletedSiteBlock("20240601", '5', '2')) != StoreError::None) {
        throw std::runtime_error("delete failed");
    }
}

void TempDatabase::EmptyPlants(long long n) {
    // The window never stores a relevé without plants; a damaged or foreign file can hold
    // one: the first name of its chain blank.
    auto r = std::make_unique<Releve>();
    // The first read fills r->chain. chain[1] is the sub-record index of the relevé's first plant.
    if (db_.ReadReleve(n, *r) < 0) throw std::runtime_error("read failed");
    std::fstream sub(db_.subPath(), std::ios::binary | std::ios::in | std::ios::out);
    // The sub file holds records of kSubRecordSize bytes each. The plant name sits at the start of
    // the record and is overwritten with kNameWidth blanks.
    sub.seekp(static_cast<std::streamoff>(kSubRecordSize * static_cast<std::size_t>(r->chain[1])));
    sub << std::string(kNameWidth, ' ');
    sub.flush();
    // After blanking, re-reading must report 0 plants. Otherwise the stream failed or the name was
    // not the one ReadReleve starts from.
    if (!sub || db_.ReadReleve(n, *r) != 0) throw std::runtime_error("emptying failed");
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace kep::testing
