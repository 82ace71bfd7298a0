/*
 * Checks how name list files are read and written. ParseNameFile reads Shift-JIS, UTF-8 with or
 * without a mark, and marked UTF-16 in either byte order; it splits lines and counts skipped ones.
 * NameList::LoadNameList sorts what was read and keeps the encoding and file name, and Save reuses
 * that encoding with CRLF line ends. Damaged input, failed loads that leave the list untouched,
 * large files, failing and overwriting saves, and NameFileSavePath are covered too.
 */
#include "editor/names/name_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "editor/names/name_list.h"
#include "printers.h"

namespace kep {
namespace {

// ワラビ, アオキ, カヤ and the same names sorted, in Shift-JIS as the classic files hold them.
const QByteArray kWarabiSjis("\x83\x8F\x83\x89\x83\x72");
const QByteArray kAokiSjis("\x83\x41\x83\x49\x83\x4C");
const QByteArray kKayaSjis("\x83\x4A\x83\x84");

// Encodes without a byte order mark; InEncoding adds the mark itself.
QByteArray Utf16(const QString& text, QStringConverter::Encoding encoding) {
    QStringEncoder encoder(encoding);
    return encoder(text);
}

QByteArray InEncoding(const QString& text, NameFileEncoding encoding) {
    switch (encoding) {
        case NameFileEncoding::ShiftJis:
            // The Shift-JIS cases build their bytes from the constants above instead.
            return {};  // the cases spell Shift-JIS bytes out
        case NameFileEncoding::Utf8:
            return text.toUtf8();
        case NameFileEncoding::Utf8Bom:
            return "\xEF\xBB\xBF" + text.toUtf8();
        case NameFileEncoding::Utf16LE:
            return "\xFF\xFE" + Utf16(text, QStringConverter::Utf16LE);
        case NameFileEncoding::Utf16BE:
            return "\xFE\xFF" + Utf16(text, QStringConverter::Utf16BE);
    }
    return {};
}

const QStringList kSorted{QStringLiteral("アオキ"), QStringLiteral("カヤ"),
                          QStringLiteral("ワラビ")};

class NameFileTest : public ::testing::Test {
  protected:
    // Writes into the temporary directory and returns the full path; a failed open is flagged, but
    // the path is still returned.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    static QByteArray Read(const QString& path) {
        QFile file(path);
        // Returns a marker rather than empty bytes so an unreadable file cannot match an expected
        // empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    QTemporaryDir dir;
    NameList list;
};

TEST_F(NameFileTest, ReadsEachEncodingSortedAndSavesInThatEncodingWithCrLf) {
    const QString unsorted = QStringLiteral("ワラビ\r\nアオキ\r\nカヤ\r\n");
    const QString sorted = QStringLiteral("アオキ\r\nカヤ\r\nワラビ\r\n");
    const struct {
        NameFileEncoding encoding;
        QByteArray file;
        QByteArray saved;
    } cases[] = {
        {NameFileEncoding::ShiftJis, kWarabiSjis + "\r\n" + kAokiSjis + "\r\n" + kKayaSjis + "\r\n",
         kAokiSjis + "\r\n" + kKayaSjis + "\r\n" + kWarabiSjis + "\r\n"},
        {NameFileEncoding::Utf8Bom, InEncoding(unsorted, NameFileEncoding::Utf8Bom),
         InEncoding(sorted, NameFileEncoding::Utf8Bom)},
        {NameFileEncoding::Utf16LE, InEncoding(unsorted, NameFileEncoding::Utf16LE),
         InEncoding(sorted, NameFileEncoding::Utf16LE)},
        {NameFileEncoding::Utf16BE, InEncoding(unsorted, NameFileEncoding::Utf16BE),
         InEncoding(sorted, NameFileEncoding::Utf16BE)},
        {NameFileEncoding::Utf8, InEncoding(unsorted, NameFileEncoding::Utf8),
         InEncoding(sorted, NameFileEncoding::Utf8)},
    };
    // The same list is reloaded in each encoding. The saved file must match the input's encoding,
    // mark included, with the names sorted.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.encoding));
        ASSERT_EQ(list.LoadNameList(Write(QStringLiteral("WameiList.txt"), c.file)),
                  NameLoad::Loaded);
        EXPECT_EQ(list.Names(), kSorted);
        EXPECT_EQ(list.Encoding(), c.encoding);
        // Only the file name is kept as source text, not the directory.
        EXPECT_EQ(list.SourceText(), QStringLiteral("WameiList.txt"));
        EXPECT_EQ(list.CountText(), QStringLiteral("N=3"));
        const QString saved = dir.filePath(QStringLiteral("namelist.txt"));
        QString error;
        ASSERT_TRUE(list.Save(saved, &error)) << error.toStdString();
        EXPECT_EQ(Read(saved), c.saved);
    }
}

// A CR followed by CRLF ends two lines, giving one empty name. Empty names and duplicates are kept
// and sorted, with the empty name first.
TEST_F(NameFileTest, LinesEndAtCrLfLoneLfOrLoneCr) {
    const struct {
        QByteArray file;
        QStringList names;  // sorted
    } cases[] = {
        {kWarabiSjis + "\n" + kAokiSjis + "\r" + kKayaSjis, kSorted},
        {kWarabiSjis + "\r\n" + kAokiSjis + "\n" + kKayaSjis + "\r", kSorted},
        {kWarabiSjis + "\r\r\n" + kAokiSjis,
         {QString(), QStringLiteral("アオキ"), QStringLiteral("ワラビ")}},
        {kWarabiSjis + "\n\n" + kWarabiSjis + "\n",
         {QString(), QStringLiteral("ワラビ"), QStringLiteral("ワラビ")}},
    };
    for (const auto& c : cases) {
        const NameFileContent content = ParseNameFile(c.file);
        ASSERT_EQ(content.status, NameFileStatus::Read) << c.file.toHex().toStdString();
        list.SetNames(content.names);
        EXPECT_EQ(list.Names(), c.names) << c.file.toHex().toStdString();
    }
}

TEST_F(NameFileTest, BadFilesLoadWhatTheyCanOrFail) {
    QByteArray junk;
    quint32 seed = 12345;
    // A fixed-seed linear congruential step makes the same 8192 bytes on each run, and % 255 + 1
    // keeps every byte between 1 and 255.
    for (int i = 0; i < 8192; ++i) {
        seed = seed * 1103515245u + 12345u;
        junk.append(static_cast<char>((seed >> 16) % 255 + 1));  // no NUL: not caught early
    }
    const QByteArray names = kWarabiSjis + "\r\n" + kAokiSjis + "\r\n" + kKayaSjis + "\r\n";
    const QByteArray utf16 =
        InEncoding(QStringLiteral("ワラビ\r\nアオキ\r\nカヤ\r\n"), NameFileEncoding::Utf16LE);
    // Read cases keep the good lines and count the rest. The broken UTF-8 mark, the stray byte
    // after the UTF-16 text, the 1 MB line and the name holding a tab each cost one skipped line.
    const struct {
        const char* what;
        QByteArray file;
        NameFileStatus status;
        int names;
        int skipped;
    } cases[] = {
        {"empty", QByteArray(), NameFileStatus::Failed, 0, 0},
        {"binary with NUL bytes",
         QByteArray("\x7F"
                    "ELF\x02\x01\x01\x00\x00\x00",
                    10) +
             names,
         NameFileStatus::Failed, 0, 0},
        {"random junk", junk, NameFileStatus::Failed, 0, 0},
        {"nothing but a mark", "\xEF\xBB\xBF", NameFileStatus::Failed, 0, 0},
        {"cut UTF-8 mark", "\xEF\xBB" + names, NameFileStatus::Read, 2, 1},
        {"UTF-16 mark over Shift-JIS", "\xFF\xFE" + names, NameFileStatus::Failed, 0, 0},
        {"UTF-16 cut inside a character", utf16 + "\x30", NameFileStatus::Read, 3, 1},
        {"1 MB line", names + QByteArray(1 << 20, 'x') + "\r\n", NameFileStatus::Read, 3, 1},
        {"control character in a name", names + "\x83\x41\t\x83\x49\r\n", NameFileStatus::Read, 3,
         1},
    };
    for (const auto& c : cases) {
        const NameFileContent content = ParseNameFile(c.file);
        EXPECT_EQ(content.status, c.status) << c.what;
        if (c.status != NameFileStatus::Read) continue;
        EXPECT_EQ(content.names.size(), c.names) << c.what;
        EXPECT_EQ(content.skippedLines, c.skipped) << c.what;
    }
}

// Only a good load replaces the names and source. A missing file, an empty or binary file, or a
// folder all leave アオキ and good.txt in place.
TEST_F(NameFileTest, FailedLoadKeepsListAndStatusMissingFileChangesNothing) {
    ASSERT_EQ(list.LoadNameList(Write(QStringLiteral("good.txt"), kAokiSjis + "\r\n")),
              NameLoad::Loaded);
    const struct {
        const char* what;
        QString path;
        NameLoad result;
    } cases[] = {
        {"missing", dir.filePath(QStringLiteral("none.txt")), NameLoad::Missing},
        {"empty", Write(QStringLiteral("empty.txt"), QByteArray()), NameLoad::Failed},
        {"binary", Write(QStringLiteral("bin.txt"), QByteArray("\0\0\0\1", 4)), NameLoad::Failed},
        {"a folder", dir.path(), NameLoad::Failed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(list.LoadNameList(c.path), c.result) << c.what;
        EXPECT_EQ(list.Names(), QStringList{QStringLiteral("アオキ")}) << c.what;
        EXPECT_EQ(list.SourceText(), QStringLiteral("good.txt")) << c.what;
    }
}

TEST_F(NameFileTest, TenThousandLinesLoadSorted) {
    QByteArray file;
    // Lines are written from 9999 down so the list has to reorder them.
    for (int i = 9999; i >= 0; --i) file += kAokiSjis + QByteArray::number(i) + "\r\n";
    ASSERT_EQ(list.LoadNameList(Write(QStringLiteral("big.txt"), file)), NameLoad::Loaded);
    EXPECT_EQ(list.Count(), 10000);
    EXPECT_EQ(list.CountText(), QStringLiteral("N=10000"));
    for (int i = 1; i < list.Count(); ++i) ASSERT_FALSE(list.Before(list.At(i), list.At(i - 1)));
}

// The first save fails because the folder does not exist. The second replaces the old content and
// must leave only namelist.txt in the directory.
TEST_F(NameFileTest, FailedSaveReportsTheReasonAndOverwriteReplacesTheFile) {
    QString error;
    EXPECT_FALSE(list.Save(dir.filePath(QStringLiteral("no/such/folder/namelist.txt")), &error));
    EXPECT_FALSE(error.isEmpty());

    const QString path = Write(QStringLiteral("namelist.txt"), "old");
    list.SetNames({QStringLiteral("カヤ")});
    ASSERT_TRUE(list.Save(path, &error));
    EXPECT_EQ(Read(path), kKayaSjis + "\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("namelist.txt")})
        << "no temporary file left behind";
}

// Only the last extension of the file name is swapped: a.b.c gives a.b.txt, and a dot in a folder
// name is left alone.
TEST(NameFileSavePath, ReplacesOrAddsTheTxtExtension) {
    const struct {
        const char* chosen;
        const char* path;
    } cases[] = {
        {"/d/namelist", "/d/namelist.txt"}, {"/d/namelist.txt", "/d/namelist.txt"},
        {"/d/list.dat", "/d/list.txt"},     {"/d.x/list", "/d.x/list.txt"},
        {"/d/a.b.c", "/d/a.b.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameFileSavePath(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.path));
    }
}

}  // namespace
}  // namespace kep
