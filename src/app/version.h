#pragma once

#include <QString>

namespace kep {

// The program's version as the build gives it ("5.0.0").
QString FileVersion();
// Its first five characters, as the caption and the about box show it.
QString ShortVersion(const QString& fileVersion = FileVersion());
// "Orlavy Data Sheet Editor -  KEP 5.0.0" (two spaces after the hyphen).
QString WindowCaption();
// "KEP Version 5.0.0"
QString AboutVersionLine();
// The application title.
QString ApplicationTitle();

}  // namespace kep
