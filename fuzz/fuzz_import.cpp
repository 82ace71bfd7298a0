// A text file for the import: the check pass, then every relevé read, turned into the
// record form and appended, as the script import does.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "store/database.h"
#include "textio/import_run.h"
#include "textio/line_reader.h"
#include "textio/tagged_reader.h"
#include "textio/text_reader.h"

namespace {

// One scratch database per process, in memory where the system offers it.
const std::string& ScratchDatabase() {
    static const std::string path = [] {
        std::string pattern = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
        pattern += "/kep-fuzz-XXXXXX";
        const char* folder = ::mkdtemp(pattern.data());
        return std::string(folder != nullptr ? folder : "/tmp") + "/fuzz.kpx";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    kep::LineReader in(stream);
#if KEP_FUZZ_TAGGED
    kep::TaggedReader reader;
#else
    kep::TextReader reader;
#endif
    kep::ImportCheck check = reader.Check(in, 5);
    if (check.fatal) return 0;
    kep::Database db;
    if (!db.CreateDatabase(ScratchDatabase(), kep::ItemNames::Defaults())) return 0;
    db.SetSyncEachWrite(false);
    kep::ImportAll(reader, in, {kep::SJIS::Ascii("5"), kep::SJIS::Ascii("2"), "20250101"}, db);
    return 0;
}
