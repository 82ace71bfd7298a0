/*
 * Checks how ParsePastedNames turns clipboard text into Shift-JIS plant names for the name table,
 * given the table row where pasting starts. The first test covers splitting: CR LF, lone LF and
 * lone CR each end a line, a final break adds no extra row, empty lines stay empty names, blanks
 * are kept, and a tab keeps only the text before it. The second test pairs each kind of altered
 * input with the message returned, and the third feeds oversized input to show that both the
 * number of rows and the length of each name are bounded.
 */
#include "editor/names/pasted_names.h"

#include <gtest/gtest.h>

#include "printers.h"

namespace kep {
namespace {

// Converts each UTF-8 literal with ToSjis, so expected names compare byte for byte with
// PastedNames::names; the PrintTo overload in printers.h shows them as text when a check fails.
std::vector<SJIS> Sjis(std::initializer_list<const char*> names) {
    std::vector<SJIS> list;
    for (const char* n : names) list.push_back(ToSjis(n));
    return list;
}

TEST(PastedNames, SplitsAtEveryKindOfLineBreak) {
    const struct {
        const char* what;
        QString clipboard;
        std::vector<SJIS> names;
    } cases[] = {
        {"CR LF, no final break", QStringLiteral("ススキ\r\nクズ\r\nカヤ"),
         Sjis({"ススキ", "クズ", "カヤ"})},
        {"LF alone (Linux)", QStringLiteral("ススキ\nクズ\nカヤ\n"),
         Sjis({"ススキ", "クズ", "カヤ"})},
        {"CR alone", QStringLiteral("ススキ\rクズ\r"), Sjis({"ススキ", "クズ"})},
        {"mixed", QStringLiteral("ススキ\r\nクズ\nカヤ\rヨモギ"),
         Sjis({"ススキ", "クズ", "カヤ", "ヨモギ"})},
        {"empty lines stay empty rows", QStringLiteral("ススキ\n\n\r\nクズ\n"),
         Sjis({"ススキ", "", "", "クズ"})},
        {"blanks are kept", QStringLiteral(" ススキ \n　クズ"), Sjis({" ススキ ", "　クズ"})},
        {"tabs: the first cell of a spreadsheet row", QStringLiteral("ススキ\t+\t1\n\tr\nクズ"),
         Sjis({"ススキ", "", "クズ"})},
        {"empty clipboard", QString(), Sjis({})},
        {"a lone break", QStringLiteral("\n"), Sjis({""})},
    };
    for (const auto& c : cases) {
        // Starting at row 1 keeps every case far below the 360-plant limit, so only the splitting
        // is under test.
        const PastedNames pasted = ParsePastedNames(c.clipboard, 1);
        EXPECT_EQ(pasted.names, c.names) << c.what;
    }
}

TEST(PastedNames, SaysWhatItCouldNotTake) {
    // Control characters other than the line breaks and tab, then a failed decode.
    QString binary;
    // None of these twelve units is CR, LF or tab, so the whole string is one line and each unit
    // becomes one '?', which gives the twelve question marks expected and a count of one altered
    // name.
    for (char16_t u : {0x00, 0x01, 0x02, 0x07, 0x08, 0x0B, 0x0C, 0x0E, 0x1B, 0x1F, 0x7F, 0xFFFD}) {
        binary += QChar(u);
    }
    const struct {
        const char* what;
        QString clipboard;
        // The table row where the paste begins; 359 leaves room for rows 359 and 360 only, so the
        // third of three names is refused, and 361 leaves no room at all.
        int currentRow;
        std::vector<SJIS> names;
        // The message counts the names affected, not the characters; a worked cut: ｱ plus 14
        // full-width characters is 1 + 28 = 29 bytes, the 28-byte limit would split the last one,
        // so 27 bytes stay.
        const char* message;
    } cases[] = {
        {"all taken", QStringLiteral("ススキ\nクズ"), 1, Sjis({"ススキ", "クズ"}), ""},
        {"outside Shift-JIS", QStringLiteral("ススキ🌿\n?クズ"), 1, Sjis({"ススキ?", "?クズ"}),
         "Shift-JISで表せない文字や制御文字を「?」に置き換えました（1件）。"},
        {"binary junk", binary, 1, Sjis({"????????????"}),
         "Shift-JISで表せない文字や制御文字を「?」に置き換えました（1件）。"},
        {"longer than the name field", QStringLiteral("アカマツアカマツアカマツアカマツ"), 1,
         Sjis({"アカマツアカマツアカマツアカ"}),
         "28バイトを超える植物名を28バイトで切りました（1件）。"},
        {"cut at a whole character", QStringLiteral("ｱアカマツアカマツアカマツアカ"), 1,
         Sjis({"ｱアカマツアカマツアカマツア"}),
         "28バイトを超える植物名を28バイトで切りました（1件）。"},
        {"tabs", QStringLiteral("ススキ\t+"), 1, Sjis({"ススキ"}),
         "タブを含む行は最初のタブより前だけを植物名にしました（1件）。"},
        {"plant 360 is the last", QStringLiteral("ススキ\nクズ\nカヤ"), 359,
         Sjis({"ススキ", "クズ"}),
         "植物は1つの調査票に360種までのため、残りの1件の植物名は貼り付けませんでした。"},
        {"table already full", QStringLiteral("ススキ"), 361, Sjis({}),
         "植物は1つの調査票に360種までのため、残りの1件の植物名は貼り付けませんでした。"},
    };
    for (const auto& c : cases) {
        const PastedNames pasted = ParsePastedNames(c.clipboard, c.currentRow);
        EXPECT_EQ(pasted.names, c.names) << c.what;
        EXPECT_EQ(pasted.message, QString::fromUtf8(c.message)) << c.what;
    }
}

TEST(PastedNames, HugeClipboardsStopAtThePlantLimit) {
    QString tenThousand;
    // Ten thousand numbered lines from row 1: names 0 to 359 fill the 360 rows and the other 9640
    // are only counted in the message.
    for (int i = 0; i < 10000; ++i) tenThousand += QStringLiteral("ススキ%1\n").arg(i);
    const PastedNames many = ParsePastedNames(tenThousand, 1);
    ASSERT_EQ(many.names.size(), 360u);
    EXPECT_EQ(many.names.back(), ToSjis("ススキ359"));
    EXPECT_TRUE(many.message.contains(QStringLiteral("残りの9640件")))
        << many.message.toStdString();

    // 100000 full-width characters are 200000 bytes; the 28-byte limit keeps 14 of them, and the
    // line after it is still read as its own name.
    const QString longLine = QString(100000, QChar(u'ア')) + QStringLiteral("\nクズ");
    const PastedNames cut = ParsePastedNames(longLine, 1);
    ASSERT_EQ(cut.names.size(), 2u);
    EXPECT_EQ(cut.names[0], ToSjis(QString(14, QChar(u'ア')).toStdString()));
    EXPECT_EQ(cut.names[1], ToSjis("クズ"));
}

}  // namespace
}  // namespace kep
