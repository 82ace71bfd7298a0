#pragma once

#include <QStringList>

namespace kep {

// The plant names the program starts with, before a name list file is read: 710 katakana
// names of plants that surveys record, from the data file compiled into the program.
QStringList BuiltinNames();

}  // namespace kep
