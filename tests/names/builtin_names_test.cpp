/*
 * Checks the built-in plant name list and how NameList starts from it. The list must hold 710
 * distinct katakana names that come back unchanged through Shift-JIS. Its resource file must be
 * plain text with one name per LF-terminated line. NameList must keep the names in its own sorted
 * order and complete typed prefixes.
 */
#include "editor/names/builtin_names.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

#include "editor/names/name_list.h"
#include "printers.h"
#include "text/sjis.h"

namespace kep {
namespace {

// Accepts only the Unicode range from small a to the prolonged sound mark, so spaces, hiragana and
// kanji fail; an empty name fails too.
bool IsKatakanaName(const QString& name) {
    if (name.isEmpty()) return false;
    for (QChar c : name) {
        if (c.unicode() < 0x30A1 || c.unicode() > 0x30FC) return false;
    }
    return true;
}

TEST(BuiltinNames, AreSevenHundredTenDistinctKatakanaNamesThatSurviveShiftJis) {
    const QStringList names = BuiltinNames();
    ASSERT_EQ(names.size(), 710);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 710) << "duplicates";
    for (const QString& name : names) {
        EXPECT_TRUE(IsKatakanaName(name)) << name.toStdString();
        EXPECT_EQ(FromSjis(ToSjis(name.toStdString())), name.toStdString());
    }
}

TEST(BuiltinNames, DataFileHoldsOneNamePerLineAndNothingElse) {
    QFile file(QStringLiteral(":/kep/names/builtin_names.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A UTF-8 byte order mark, carriage returns or spaces would end up inside the names.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_TRUE(bytes.endsWith('\n'));
    EXPECT_EQ(bytes.count('\n'), 710);
    EXPECT_FALSE(bytes.contains(' '));
}

TEST(BuiltinNames, RunFromAogashiToWarabiAndCompleteAkaAndAkama) {
    const NameList list;
    ASSERT_EQ(list.Count(), 710);
    EXPECT_EQ(list.At(0), QStringLiteral("アオガシ"));
    EXPECT_EQ(list.At(709), QStringLiteral("ワラビ"));
    const struct {
        const char* typed;
        const char* completed;
    } cases[] = {
        {"ア", "アオガシ"}, {"アカ", "アカイタヤ"}, {"アカマ", "アカマツ"},
        {"ワ", "ワサビ"},   {"ワラ", "ワラビ"},
    };
    for (const auto& c : cases) {
        // FindPrefix must return the first name in sorted order that starts with the typed text,
        // so ア gives アオガシ.
        const int found = list.FindPrefix(QString::fromUtf8(c.typed));
        ASSERT_GE(found, 0) << c.typed;
        EXPECT_EQ(list.At(found), QString::fromUtf8(c.completed)) << c.typed;
    }
    // No name may sort before the one above it under the list's own ordering.
    for (int i = 1; i < list.Count(); ++i) {
        EXPECT_FALSE(list.Before(list.At(i), list.At(i - 1))) << list.At(i).toStdString();
    }
}

}  // namespace
}  // namespace kep
