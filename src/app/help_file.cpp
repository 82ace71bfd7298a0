#include "app/help_file.h"

#include <QDir>
#include <QFileInfo>

namespace kep {

// The installed layout is tried first, then a help folder beside the program. The path is returned
// canonical, with symlinks resolved.
QString HelpFilePath(const QString& programFolder) {
    const QDir bin(programFolder);
    for (const QString& relative :
         {QStringLiteral("../share/kep/help/kep5.html"), QStringLiteral("help/kep5.html")}) {
        const QFileInfo file(bin.filePath(relative));
        if (file.isFile()) return file.canonicalFilePath();
    }
    return {};
}

}  // namespace kep
