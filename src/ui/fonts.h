#pragma once

#include <QFont>

#include "editor/platform.h"

namespace kep {

// The settings keep the font names "ＭＳ 明朝" and "ＭＳ Ｐゴシック"; they are looked up through
// substitutes among the installed Japanese fonts and never rewritten. "ＭＳ 明朝" goes to a
// fixed-pitch font in which a double-byte character is exactly two columns wide, so text
// padded by bytes stands in columns.
void InstallFontSubstitutions();

QFont FontFor(const FontChoice& choice);

}  // namespace kep
