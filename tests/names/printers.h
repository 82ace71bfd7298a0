#pragma once

#include <QString>
#include <ostream>

#include "text/sjis.h"

// Readable failure messages: names as text, not as object bytes.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace kep {
inline void PrintTo(const SJIS& bytes, std::ostream* os) {
    *os << '"' << FromSjis(bytes) << '"';
}
}  // namespace kep
