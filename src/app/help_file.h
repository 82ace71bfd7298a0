#pragma once

#include <QString>

namespace kep {

// The help page shipped with the program: share/kep/help/kep5.html beside the bin folder
// (as installed, and as the build lays it out); empty when it is not there.
QString HelpFilePath(const QString& programFolder);

}  // namespace kep
