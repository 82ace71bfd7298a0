/*
 * Finds, reads and writes settings files on disk using Qt file classes. Start-up picks the file
 * from the command line or from OwnSettingsFile, then looks it up ignoring letter case. Reads load
 * the whole file, with a size cap. Writes go through QSaveFile, so the old file remains until the
 * commit succeeds.
 */
#include "app/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "store/database.h"
#include "store/io_faults.h"

namespace kep {
namespace {

// 4 MiB, that is 4194304 bytes.
constexpr qint64 kMaxSettingsBytes = 4 * 1024 * 1024;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
std::string S(const QString& s) {
    return s.toStdString();
}

}  // namespace

std::optional<std::string> SettingsFileToRead(const std::vector<std::string>& args,
                                              const std::string& ownSettingsFile) {
    if (args.empty()) return ownSettingsFile;
    const std::string& first = args.front();
    // The suffix check ignores case, so "SITE.INI" is accepted. Any other first argument, such as
    // a database file, means no settings file is read.
    if (QFileInfo(Q(first)).suffix().compare("ini", Qt::CaseInsensitive) != 0) return std::nullopt;
    return ChangeFileExt(first, ".ini");
}

std::optional<std::string> DatabaseFileArgument(const std::vector<std::string>& args) {
    if (args.empty()) return std::nullopt;
    const QFileInfo file(Q(args.front()));
    const QString suffix = file.suffix().toLower();
    // The suffix is lowercased before comparing. A directory named like a database fails isFile.
    if ((suffix != "kpx" && suffix != "kep") || !file.isFile()) return std::nullopt;
    return args.front();
}

std::string OwnSettingsFile(const std::string& programPath) {
    std::string beside = ChangeFileExt(programPath, ".ini");
    QFileInfo folder(QFileInfo(Q(beside)).absolutePath());
    QFileInfo existing(Q(beside));
    // The folder must be writable, and so must the file itself if it already exists.
    bool writable = folder.isWritable() && (!existing.exists() || existing.isWritable());
    if (writable) return beside;
    QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // Creates the configuration folder so a later write can succeed; the result of mkpath is not
    // checked.
    QDir().mkpath(config);
    return S(config + "/" + QFileInfo(Q(beside)).fileName());
}

std::string FindFileIgnoringCase(const std::string& path) {
    QFileInfo info(Q(path));
    // The exact path is used as soon as it exists. Only then is the folder scanned, and the first
    // case-insensitive match in entryList order is returned.
    if (info.exists()) return path;
    QDir dir = info.dir();
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0) return S(dir.filePath(name));
    }
    return path;
}

std::optional<std::string> ReadSettingsBytes(const std::string& path, bool* tooLarge) {
    if (tooLarge) *tooLarge = false;
    QFile file(Q(FindFileIgnoringCase(path)));
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    // The size is checked after opening and before reading, so an oversized file is never loaded.
    if (file.size() > kMaxSettingsBytes) {
        if (tooLarge) *tooLarge = true;
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes) {
    QSaveFile file(Q(path));
    if (!file.open(QIODevice::WriteOnly)) return false;
    // The fault seam stands for the disk failing the write or the commit.
    if (!IoPermitted(IoOp::Write) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !IoPermitted(IoOp::Sync) || !file.flush() || !IoPermitted(IoOp::Close)) {
        // Discards the temporary file; the existing file on disk is left untouched.
        file.cancelWriting();
        return false;
    }
    // Commit moves the written file into place; its result is the function's result.
    return file.commit();
}

}  // namespace kep
