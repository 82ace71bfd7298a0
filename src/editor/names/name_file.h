#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kep {

// How a name list file was written, so that saving gives the user back the same kind of file.
enum class NameFileEncoding {
    ShiftJis,  // no byte-order mark: the classic file
    Utf8,      // no mark, but valid UTF-8 where Shift-JIS would not be (files made on Linux)
    Utf8Bom,
    Utf16LE,  // with mark FF FE
    Utf16BE,  // with mark FE FF
};

enum class NameFileStatus {
    Read,     // names holds the file's lines
    Missing,  // no such file: nothing changes
    Failed,   // unreadable or not a name list: the previous list stays
};

struct NameFileContent {
    NameFileStatus status = NameFileStatus::Failed;
    QStringList names;
    NameFileEncoding encoding = NameFileEncoding::ShiftJis;
    int skippedLines = 0;  // lines dropped as damaged (undecodable, control bytes, too long)
    QString problem;       // why a read failed; for diagnostics, the user is not told
};

// A line longer than this is not a plant name but damage, and is skipped.
constexpr int kMaxNameLineLength = 255;
// A file larger than this is not a name list; refusing it keeps start-up quick.
constexpr qint64 kMaxNameFileSize = 16 * 1024 * 1024;

// The lines of a name list file's bytes: one name a line, ended by CR LF, CR or LF.
NameFileContent ParseNameFile(const QByteArray& bytes);
NameFileContent ReadNameFile(const QString& path);

// The bytes of a name list: the encoding's mark, then every name followed by CR LF.
QByteArray EncodeNameFile(const QStringList& names, NameFileEncoding encoding);
// Writes through a temporary file, so a failed write leaves the previous file as it was.
// On failure returns false and the system's reason in error.
bool WriteNameFile(const QString& path, const QStringList& names, NameFileEncoding encoding,
                   QString* error);

// The path a chosen save name stands for: its extension replaced by, or extended with, ".txt".
QString NameFileSavePath(const QString& chosen);

}  // namespace kep
