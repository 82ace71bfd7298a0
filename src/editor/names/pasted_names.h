#pragma once

#include <QString>
#include <vector>

#include "text/sjis.h"

namespace kep {

// The clipboard's names, ready for the name cells of rows currentRow, currentRow + 1, ...
struct PastedNames {
    std::vector<SJIS> names;
    // What could not be taken as it was, in Japanese for a message box; empty when nothing
    // was lost.
    QString message;
};

// Splits clipboard text into plant names for the paste command at currentRow.
// - Lines end at CR LF, a lone CR or a lone LF (Linux clipboards end lines with LF alone);
//   a break at the very end opens no further line. Empty lines stay empty rows, and names
//   are not trimmed, so the rows keep the places they had in the copied list.
// - A line with tabs is a row copied from a spreadsheet: its name is the part before the
//   first tab.
// - Characters without a Shift-JIS form, control characters and junk become "?".
// - A name is cut to the 28 bytes a relevé stores, at a whole character.
// - No name goes beyond plant 360: the rest is left out and the message says how many.
PastedNames ParsePastedNames(const QString& clipboard, int currentRow);

}  // namespace kep
