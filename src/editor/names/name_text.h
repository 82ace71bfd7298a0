#pragma once

#include <QString>
#include <QStringView>

namespace kep {

// Leading and trailing characters up to U+0020 removed, as the table trims its cells.
// Ideographic spaces stay: they are part of a name as far as the files are concerned.
QString TrimName(QStringView text);

// True for the characters that never belong in a plant name: C0 controls (tab included),
// DEL, the replacement character left behind by a failed decode, and unassigned code points
// (what Shift-JIS bytes turn into when a file claims to be UTF-16).
bool IsJunkCharacter(QChar c);

}  // namespace kep
