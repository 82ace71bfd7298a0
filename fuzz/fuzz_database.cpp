// A database pair from fuzz bytes: the first two bytes say how much of the rest is the
// main file; the remainder is the sub file. Opened, every relevé read, inspected, and walked
// with the bulk reader of searches and exports, which must see every relevé as ReadReleve does.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_folder.h"
#include "store/database.h"
#include "store/inspect.h"
#include "store/releve_scan.h"

namespace {

// Small windows, so that chains cross their edges.
void CompareScanWithReadReleve(const kep::Database& db) {
    kep::ReleveScan scan(db, 4096);
    auto r = std::make_unique<kep::Releve>();
    for (long long n = 0; n <= db.MainRecords() + 1; ++n) {
        const int count = db.ReadReleve(n, *r);
        if (scan.Read(n) != count) std::abort();
        if (count < 0) continue;
        const std::string_view site(r->site.bytes.data(), kep::kSiteBlockSize);
        if (scan.Site() != site) std::abort();
        if (scan.Plants().size() != static_cast<std::size_t>(count) * kep::kOnespSize ||
            std::memcmp(scan.Plants().data(), &r->plants[1], scan.Plants().size()) != 0) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    size_t mainSize = (static_cast<size_t>(data[0]) << 8 | data[1]) * 4;
    data += 2;
    size -= 2;
    if (mainSize > size) mainSize = size;
    static FuzzFolder folder({"db.kpx", "db.kep"});
    const std::string path = folder.File("db.kpx");
    WriteBytes(path, data, mainSize);
    WriteBytes(kep::SubFilePath(path), data + mainSize, size - mainSize);
    kep::Database db;
    if (!db.OpenDatabase(path)) return 0;
    kep::ItemNames items = kep::ItemNames::Defaults();
    db.ReadItemHeader(items);
    auto r = std::make_unique<kep::Releve>();
    for (long long n = 0; n <= db.MainRecords() + 1; ++n) db.ReadReleve(n, *r);
    kep::InspectionLines(db, path, 1);
    kep::InspectionLines(db, path, db.MainRecords());
    CompareScanWithReadReleve(db);
    return 0;
}
