// A text file for the import: the check pass, then every relevé read, turned into the
// record form and appended. The check is also run from the file in two halves, cut at two
// places, and must give exactly what the one pass gave; and the import as the script runs
// it (relevés read while the check runs) must store exactly the same database.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "fuzz_folder.h"
#include "store/database.h"
#include "textio/import_run.h"
#include "textio/line_reader.h"
#include "textio/tagged_reader.h"
#include "textio/text_reader.h"

namespace {

#if KEP_FUZZ_TAGGED
using Reader = kep::TaggedReader;
#else
using Reader = kep::TextReader;
#endif

// The untagged reader keeps the layout the check found; the tagged one has none.
bool SameState(const Reader& a, const Reader& b) {
#if KEP_FUZZ_TAGGED
    (void)a;
    (void)b;
    return true;
#else
    return a.layout() == b.layout();
#endif
}

FuzzFolder& Folder() {
    static FuzzFolder folder(
        {"import.txt", "import.kpx", "import.kep", "checked.kpx", "checked.kep"});
    return folder;
}

// Splits at the first section line past the middle, as a large file is split, and at the
// one past a byte the input's first byte chooses, so that mutations move the cut around.
void CompareSplitChecks(const uint8_t* data, size_t size, const Reader& onePassReader,
                        const kep::ImportCheck& onePass) {
    const std::string path = Folder().File("import.txt");
    WriteBytes(path, data, size);
    std::set<std::uint64_t> cuts;
    const size_t chosen = size == 0 ? 0 : size * data[0] / 256;
    for (size_t from : {size / 2, chosen}) {
        if (auto cut = kep::FindSplitLine(path, from)) cuts.insert(*cut);
    }
    for (std::uint64_t cut : cuts) {
        Reader reader;
        reader.SetCheckSplit({0, cut});
        kep::LineReader in(path);
        if (!(reader.Check(in, 5) == onePass) || !SameState(reader, onePassReader)) std::abort();
        if (reader.LastCheckSplit().at != cut) std::abort();
    }
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const kep::ReaderStart kStart{kep::SJIS::Ascii("5"), kep::SJIS::Ascii("2"), "20250101"};

// The file (written by CompareSplitChecks) imported with CheckAndImportAll into a database of
// its own: the same check, and the same bytes as the import into import.kpx.
void CompareCheckedImport(const kep::ImportCheck& check) {
    const std::string path = Folder().File("checked.kpx");
    {
        kep::Database db;
        if (!db.CreateDatabase(path, kep::ItemNames::Defaults())) return;
        db.SetSyncEachWrite(false);
        kep::LineReader in(Folder().File("import.txt"));
        Reader reader;
        kep::CheckedImport all = kep::CheckAndImportAll(
            reader, in, 5, kStart, db, [](const kep::ImportCheck&) { return kStart; });
        if (!(all.check == check)) std::abort();
    }
    if (ReadBytes(path) != ReadBytes(Folder().File("import.kpx")) ||
        ReadBytes(kep::SubFilePath(path)) != ReadBytes(Folder().File("import.kep"))) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    kep::LineReader in(stream);
    Reader reader;
    kep::ImportCheck check = reader.Check(in, 5);
    CompareSplitChecks(data, size, reader, check);
    if (check.fatal) return 0;
    {
        kep::Database db;
        if (!db.CreateDatabase(Folder().File("import.kpx"), kep::ItemNames::Defaults())) return 0;
        db.SetSyncEachWrite(false);
        kep::ImportAll(reader, in, kStart, db);
    }
    CompareCheckedImport(check);
    return 0;
}
