// A name list file in any of its encodings: decoded, then written back in the encoding found.
#include <QByteArray>
#include <cstdint>

#include "editor/names/name_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    kep::NameFileContent content = kep::ParseNameFile(bytes);
    kep::EncodeNameFile(content.names, content.encoding);
    return 0;
}
