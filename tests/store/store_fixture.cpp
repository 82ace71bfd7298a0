/*
 * Test helpers for the store. TempDir makes a folder with mkdtemp and removes it when destroyed,
 * and two functions read or write a whole file as bytes. MakeReleve fills a panel of field texts
 * and plant rows and turns it into a relevé through GetDataFromPanel. MakeDatabase appends such
 * relevés to a new database. RecordAt and PatchRecord treat a file as fixed-size records at byte
 * n*size, so a test can inspect stored records or damage them in place.
 */
#include "store_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kep::testing {

TempDir::TempDir() {
    // mkdtemp rewrites the X's in place, so the pattern must be a writable array, not a string
    // literal.
    char pattern[] = "/tmp/kep-test-XXXXXX";
    char* made = mkdtemp(pattern);
    if (made == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = made;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Owner permissions are added back before removal, so a folder a test made read-only can still
    // be deleted. Errors are ignored so the destructor never throws.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(dir_, ignored);
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

SJIS PlantName(int i) {
    char digits[8];
    // %03d pads to three digits: i = 7 gives "007", so the name becomes "植物007". The 8-byte buffer
    // holds up to seven digits.
    std::snprintf(digits, sizeof digits, "%03d", i);
    return ToSjis(std::string("植物") + digits);
}

std::unique_ptr<Releve> MakeReleve(int plants, const std::string& identifier, int layerCount) {
    PanelTexts panel;
    panel.fields[kCR] = SJIS::Ascii("20240501");
    panel.fields[kED] = SJIS::Ascii("20240502");
    panel.fields[kRN] = ToSjis(identifier);
    panel.fields[kLC] = ToSjis("高尾山");
    panel.fields[kNS] = SJIS::Ascii(std::to_string(plants));
    panel.fields[kST] = SJIS::Ascii(std::to_string(layerCount));
    panel.fields[kDM] = SJIS::Ascii("2");
    std::vector<PlantRow> rows;
    // Every plant gets one cell per layer position, each "1". The cell count comes from
    // LayerPositionsFor, so it always matches layerCount.
    for (int i = 1; i <= plants; ++i) {
        rows.push_back({PlantName(i),
                        std::vector<SJIS>(LayerPositionsFor(layerCount).size(), SJIS::Ascii("1"))});
    }
    auto r = std::make_unique<Releve>();
    GetDataFromPanel(panel, rows, layerCount, *r);
    return r;
}

std::unique_ptr<Database> MakeDatabase(const std::string& path, int count, int plants) {
    auto db = std::make_unique<Database>();
    EXPECT_TRUE(db->CreateDatabase(path, ItemNames::Defaults()));
    for (int i = 1; i <= count; ++i) {
        // Identifiers run R1, R2, and so on. Each relevé is written at RecordCount() + 1, which
        // appends it. EXPECT rather than ASSERT lets the function still return the database.
        auto r = MakeReleve(plants, "R" + std::to_string(i));
        EXPECT_EQ(db->WriteReleve(db->RecordCount() + 1, *r), StoreError::None);
    }
    return db;
}

std::string RecordAt(const std::string& path, std::size_t size, long long n) {
    // Record n starts at n*size: size 80 and n 2 give bytes 160 to 239. substr gives a shorter
    // record at the end of the file and throws if n starts past it.
    return FileBytes(path).substr(static_cast<std::size_t>(n) * size, size);
}

void PatchRecord(const std::string& path, std::size_t size, long long n, std::size_t offset,
                 const std::string& text) {
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    // The file is opened for in-and-out without trunc, so bytes outside the patch keep their
    // values.
    f.seekp(static_cast<std::streamoff>(static_cast<std::size_t>(n) * size + offset));
    f.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace kep::testing
