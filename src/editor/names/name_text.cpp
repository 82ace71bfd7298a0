/*
 * Text helpers shared by the name box, the file reader and the paste parser: trimming of
 * control-range characters, and detection of characters that are junk in a name.
 */
#include "editor/names/name_text.h"

namespace kep {

QString TrimName(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20) ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20) --end;
    return text.mid(begin, end - begin).toString();
}

bool IsJunkCharacter(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || u == 0x7F || u == 0xFFFD || c.category() == QChar::Other_NotAssigned;
}

}  // namespace kep
