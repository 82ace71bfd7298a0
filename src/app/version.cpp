/*
 * Builds the caption, about-box and title strings from the KEP_VERSION build macro.
 */
#include "app/version.h"

namespace kep {

QString FileVersion() {
    return QStringLiteral(KEP_VERSION);
}

QString ShortVersion(const QString& fileVersion) {
    // A text shorter than five characters comes back whole.
    return fileVersion.left(5);
}

QString WindowCaption() {
    return QStringLiteral("Orlavy Data Sheet Editor -  KEP ") + ShortVersion();
}

QString AboutVersionLine() {
    return QStringLiteral("KEP Version ") + ShortVersion();
}

QString ApplicationTitle() {
    return QStringLiteral("Orlavy Data Processing");
}

}  // namespace kep
