// A text file for the import: the check pass, then every relevé read and turned into the
// record form, as the script import does before it writes.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "store/panel_data.h"
#include "textio/import_run.h"
#include "textio/line_reader.h"
#include "textio/tagged_reader.h"
#include "textio/text_reader.h"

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
    auto r = std::make_unique<kep::Releve>();
    kep::ImportAll(reader, in, {kep::SJIS::Ascii("5"), kep::SJIS::Ascii("2"), "20250101"},
                   [&r](kep::ImportedReleve& releve) {
                       kep::GetDataFromPanel(releve.panel, releve.rows, releve.layerCount, *r);
                       return kep::StoreResult{};
                   });
    return 0;
}
