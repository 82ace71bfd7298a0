/*
 * Reads the name list compiled into the program's resources as UTF-8 and splits it into lines; if
 * the resource cannot be opened, the list is empty.
 */
#include "editor/names/builtin_names.h"

#include <QFile>

#include "editor/names/line_breaks.h"

namespace kep {

QStringList BuiltinNames() {
    QFile file(QStringLiteral(":/kep/names/builtin_names.txt"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromUtf8(file.readAll());
    QStringList names;
    for (QStringView line : SplitLines(text)) names.append(line.toString());
    return names;
}

}  // namespace kep
