/*
 * Reads, parses and writes plant name list files. ParseNameFile detects the encoding from a
 * byte-order mark or a UTF-8 check, then decodes line by line. It drops lines that are too long or
 * hold junk characters, and refuses files that are empty, binary or mostly damaged. ReadNameFile
 * adds existence and size checks on disk. EncodeNameFile and WriteNameFile go the other way: they
 * write the remembered encoding with CR LF endings through a QSaveFile. NameFileSavePath maps a
 * chosen name to a .txt path.
 */
#include "editor/names/name_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "editor/names/line_breaks.h"
#include "editor/names/name_text.h"
#include "store/io_faults.h"
#include "text/sjis.h"

namespace kep {
namespace {

bool StartsWith(const QByteArray& bytes, std::initializer_list<unsigned char> mark) {
    // Input shorter than the mark cannot start with it, and this check also keeps the loop's index
    // in range.
    if (bytes.size() < static_cast<qsizetype>(mark.size())) return false;
    qsizetype i = 0;
    for (unsigned char b : mark) {
        if (static_cast<unsigned char>(bytes[i++]) != b) return false;
    }
    return true;
}

bool HasHighBytes(const QByteArray& bytes) {
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    }
    return false;
}

bool IsValidUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder(bytes);
    // Any invalid UTF-8 sequence sets hasError on the decoder.
    return !decoder.hasError() && !text.isNull();
}

// The encoding, and how many bytes of mark precede the text.
std::pair<NameFileEncoding, int> DetectEncoding(const QByteArray& bytes) {
    // Marks are tested before any content check: first the three-byte UTF-8 mark, then the two
    // UTF-16 marks.
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) return {NameFileEncoding::Utf8Bom, 3};
    if (StartsWith(bytes, {0xFF, 0xFE})) return {NameFileEncoding::Utf16LE, 2};
    if (StartsWith(bytes, {0xFE, 0xFF})) return {NameFileEncoding::Utf16BE, 2};
    // Shift-JIS kana and kanji are never valid UTF-8, while UTF-8 kana often pass as
    // Shift-JIS kanji: so UTF-8 is asked first.
    if (HasHighBytes(bytes) && IsValidUtf8(bytes)) return {NameFileEncoding::Utf8, 0};
    // Pure ASCII has no high bytes and lands here as Shift-JIS, which reads the ASCII range the
    // same way.
    return {NameFileEncoding::ShiftJis, 0};
}

bool IsGoodName(const QString& line) {
    // The length is counted in UTF-16 units, so a name made of characters outside the BMP reaches
    // the limit sooner.
    if (line.size() > kMaxNameLineLength) return false;
    for (QChar c : line) {
        if (IsJunkCharacter(c)) return false;
    }
    return true;
}

// Decodes each line on its own, so one damaged line costs only itself.
QStringList DecodeByteLines(const QByteArray& bytes, bool utf8, int* skipped) {
    QStringList names;
    // Latin-1 maps each byte to exactly one character, so a line's offset and length in this
    // string equal its offset and length in bytes.
    const QString asLatin1 = QString::fromLatin1(bytes);  // CR and LF keep their places
    for (QStringView line : SplitLines(asLatin1)) {
        const qsizetype at = line.data() - asLatin1.constData();
        // Even at four bytes a character, a longer line cannot be a name: skip the decode.
        if (line.size() > 4 * kMaxNameLineLength) {
            ++*skipped;
            continue;
        }
        // Only the raw bytes of this one line are decoded, so a broken sequence cannot run into
        // the next line.
        const QByteArray raw = bytes.mid(at, line.size());
        const QString name =
            utf8 ? QString::fromUtf8(raw) : QString::fromStdString(FromSjis(std::string_view(raw)));
        // An empty line passes the check and is kept as an empty name.
        if (IsGoodName(name)) {
            names.append(name);
        } else {
            ++*skipped;
        }
    }
    return names;
}

QStringList DecodeUtf16Lines(const QByteArray& bytes, QStringConverter::Encoding encoding,
                             int* skipped) {
    QByteArray whole = bytes;
    if (whole.size() % 2 != 0) {  // a cut-off last byte
        whole.chop(1);
        ++*skipped;
    }
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    // In UTF-16 the line breaks exist only after decoding, so the whole body is decoded at once.
    // Damage is then caught line by line through the junk-character check.
    const QString text = decoder(whole);
    QStringList names;
    for (QStringView line : SplitLines(text)) {
        if (IsGoodName(line.toString())) {
            names.append(line.toString());
        } else {
            ++*skipped;
        }
    }
    return names;
}

NameFileContent Failed(const QString& problem) {
    NameFileContent content;
    content.status = NameFileStatus::Failed;
    content.problem = problem;
    return content;
}

qsizetype NonEmptyCount(const QStringList& names) {
    qsizetype n = 0;
    for (const QString& name : names) n += name.isEmpty() ? 0 : 1;
    return n;
}

}  // namespace

NameFileContent ParseNameFile(const QByteArray& bytes) {
    if (bytes.isEmpty()) return Failed(QStringLiteral("empty file"));
    const auto [encoding, markSize] = DetectEncoding(bytes);
    const QByteArray body = bytes.mid(markSize);
    const bool wide =
        encoding == NameFileEncoding::Utf16LE || encoding == NameFileEncoding::Utf16BE;
    if (!wide && body.contains('\0')) return Failed(QStringLiteral("binary file"));

    NameFileContent content;
    content.encoding = encoding;
    if (wide) {
        content.names =
            DecodeUtf16Lines(body,
                             encoding == NameFileEncoding::Utf16LE ? QStringConverter::Utf16LE
                                                                   : QStringConverter::Utf16BE,
                             &content.skippedLines);
    } else {
        const bool utf8 = encoding != NameFileEncoding::ShiftJis;
        content.names = DecodeByteLines(body, utf8, &content.skippedLines);
    }
    // A file that is mostly damage is not a name list; better the previous list than junk.
    if (content.names.isEmpty() && content.skippedLines == 0) {
        return Failed(QStringLiteral("no lines"));
    }
    // Empty lines do not count as good names here. For example, 3 skipped lines against 2 names
    // and 5 empty lines fails.
    if (content.skippedLines > NonEmptyCount(content.names)) {
        return Failed(QStringLiteral("mostly undecodable lines"));
    }
    content.status = NameFileStatus::Read;
    return content;
}

NameFileContent ReadNameFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        NameFileContent content;
        content.status = NameFileStatus::Missing;
        return content;
    }
    if (!info.isFile()) return Failed(QStringLiteral("not a file"));
    // The size is checked before reading. Reading one byte past the limit also catches a file that
    // grew in between.
    if (info.size() > kMaxNameFileSize) return Failed(QStringLiteral("file too large"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Failed(file.errorString());
    const QByteArray bytes = file.read(kMaxNameFileSize + 1);
    if (file.error() != QFileDevice::NoError) return Failed(file.errorString());
    if (bytes.size() > kMaxNameFileSize) return Failed(QStringLiteral("file too large"));
    return ParseNameFile(bytes);
}

QByteArray EncodeNameFile(const QStringList& names, NameFileEncoding encoding) {
    QString text;
    // Every name, the last one included, ends with CR LF. A break at the very end opens no new
    // line, so reading the file back gives the same lines.
    for (const QString& name : names) text += name + QStringLiteral("\r\n");
    switch (encoding) {
        case NameFileEncoding::ShiftJis: {
            const SJIS bytes = ToSjis(text.toStdString());
            return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
        }
        case NameFileEncoding::Utf8:
            return text.toUtf8();
        case NameFileEncoding::Utf8Bom:
            return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        case NameFileEncoding::Utf16LE:
        case NameFileEncoding::Utf16BE: {
            const bool le = encoding == NameFileEncoding::Utf16LE;
            QStringEncoder encoder(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
            // QStringEncoder writes no byte-order mark by default, so the mark is prepended by
            // hand.
            return QByteArray(le ? "\xFF\xFE" : "\xFE\xFF") + QByteArray(encoder(text));
        }
    }
    return {};
}

bool WriteNameFile(const QString& path, const QStringList& names, NameFileEncoding encoding,
                   QString* error) {
    QSaveFile file(path);
    const QByteArray bytes = EncodeNameFile(names, encoding);
    // The fault seam stands for the disk failing the write or the commit.
    if (file.open(QIODevice::WriteOnly) && IoPermitted(IoOp::Write) &&
        file.write(bytes) == bytes.size() && IoPermitted(IoOp::Close) && file.commit()) {
        return true;
    }
    if (error) *error = file.errorString();
    // cancelWriting discards the temporary file, so the target is left untouched.
    file.cancelWriting();
    return false;
}

QString NameFileSavePath(const QString& chosen) {
    const QFileInfo info(chosen);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // A leading dot (dot at 0) does not start an extension: ".names" becomes ".names.txt", while
    // "list.csv" becomes "list.txt".
    const QString stem = dot > 0 ? name.left(dot) : name;
    // The folder part is taken from chosen exactly as given, so its separators are kept.
    const QString folder = chosen.left(chosen.size() - name.size());
    return folder + stem + QStringLiteral(".txt");
}

}  // namespace kep
