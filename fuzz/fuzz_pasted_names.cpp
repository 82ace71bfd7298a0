// Plant names pasted from the clipboard; the first byte picks the row the paste starts at.
#include <QString>
#include <cstdint>

#include "editor/names/pasted_names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int row = data[0] * 2;  // 0 .. 510: also past the last of 360 plants
    QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1),
                                     static_cast<qsizetype>(size - 1));
    kep::ParsePastedNames(text, row);
    return 0;
}
