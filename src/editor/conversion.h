#pragma once

#include <QString>

#include "text/numbers.h"

namespace kep {

// The program's one conversion-error message, for screen text.
inline QString ConversionErrorMessage(const QString& text) {
    return QString::fromStdString(ConversionErrorMessage(text.toStdString()));
}

}  // namespace kep
