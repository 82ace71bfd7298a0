// A database pair from fuzz bytes: the first two bytes say how much of the rest is the
// main file; the remainder is the sub file. Opened, every relevé read, inspected.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "store/database.h"
#include "store/inspect.h"

namespace {

// A folder of its own for the two files, memory-backed when there is /dev/shm (every input
// is written out), removed when the fuzzer exits.
class Folder {
  public:
    Folder() {
        for (const char* base : {"/dev/shm", "/tmp"}) {
            path_ = std::string(base) + "/kep-fuzz-XXXXXX";
            if (mkdtemp(path_.data()) != nullptr) return;
        }
        path_ = ".";
    }
    ~Folder() {
        std::remove((path_ + "/db.kpx").c_str());
        std::remove((path_ + "/db.kep").c_str());
        ::rmdir(path_.c_str());
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

void WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    size_t mainSize = (static_cast<size_t>(data[0]) << 8 | data[1]) * 4;
    data += 2;
    size -= 2;
    if (mainSize > size) mainSize = size;
    static Folder folder;
    const std::string path = folder.path() + "/db.kpx";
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
    return 0;
}
