#pragma once

#include <QString>

namespace kep {

// The one message for a text that should be a number and is not; it names the text.
inline QString ConversionErrorMessage(const QString& text) {
    return QStringLiteral("'%1' は正しい整数値ではありません").arg(text);
}

}  // namespace kep
