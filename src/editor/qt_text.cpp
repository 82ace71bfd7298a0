/*
 * Helpers for fitting Shift-JIS text to a byte limit and for normalising line breaks.
 */
#include "editor/qt_text.h"

namespace kep {

SJIS CutToWholeCharacters(const SJIS& text, std::size_t limit) {
    std::size_t end = 0;
    while (end < text.size()) {
        // A lead byte takes two bytes, so a pair that would cross limit is left out whole.
        std::size_t next = end + (IsLeadByte(text.at(end)) ? 2 : 1);
        if (next > limit) break;
        end = next;
    }
    return text.Sub(0, end);
}

QString WithCrLf(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar('\r'), QChar('\n'));
    t.replace(QChar('\n'), QStringLiteral("\r\n"));
    return t;
}

}  // namespace kep
