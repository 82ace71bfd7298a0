#pragma once

#include <QString>

#include "text/fixed_width.h"
#include "text/sjis.h"

namespace kep {

// The one boundary between screen text (QString) and stored bytes.
inline SJIS ToSjis(const QString& text) {
    return ToSjis(text.toStdString());
}
inline QString ToQString(const SJIS& bytes) {
    return QString::fromStdString(FromSjis(bytes));
}
inline QString ToQString(std::string_view bytes) {
    return QString::fromStdString(FromSjis(bytes));
}
// Decoded and trimmed, as a field shows stored bytes.
inline QString ShownText(std::string_view bytes) {
    return QString::fromStdString(DisplayText(bytes));
}
// The longest run of whole characters of text that fits limit bytes.
SJIS CutToWholeCharacters(const SJIS& text, std::size_t limit);
// Line breaks of any kind as CR LF, as the remark stores them.
QString WithCrLf(const QString& text);

}  // namespace kep
