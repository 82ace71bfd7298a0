#include "editor/names/name_list.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "printers.h"

namespace kep {
namespace {

QStringList Names(std::initializer_list<const char*> names) {
    QStringList list;
    for (const char* n : names) list << QString::fromUtf8(n);
    return list;
}

// The list is the drop-down's model: every change must keep Qt's model contract.
class NameListTest : public ::testing::Test {
  protected:
    NameList list;
    QAbstractItemModelTester tester{&list, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(NameListTest, SortsInJapaneseOrderWithVoicedKanaEqualAtFirstLevel) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"アギスミレ", "アキチョウジ"},  // ギ counts as キ: ス before チ decides
        {"アキチョウジ", "アギナシ"},    // チ before ナ, whatever the voicing
        {"バイケイソウ", "ハコベ"},      // バ counts as ハ: イ before コ
        {"カヤ", "ガヤツリ"},            // a prefix first
        {"アキ", "アギ"},                // voicing only breaks a tie: unvoiced first
        {"アオキ", "カヤ"},
        {"カヤ", "ワラビ"},
        {"", "ア"},
    };
    for (const auto& c : cases) {
        const QString a = QString::fromUtf8(c.before);
        const QString b = QString::fromUtf8(c.after);
        EXPECT_TRUE(list.Before(a, b)) << c.before << " / " << c.after;
        EXPECT_FALSE(list.Before(b, a)) << c.before << " / " << c.after;
        list.SetNames({b, a});
        EXPECT_EQ(list.At(0), a) << c.before;
    }
}

TEST_F(NameListTest, OrdersCollationCases) {
    list.SetNames(Names({"アキチョウジ", "ワラビ", "アギスミレ", "", "カヤ", "アオキ", "カヤ"}));
    EXPECT_EQ(list.Names(),
              Names({"", "アオキ", "アギスミレ", "アキチョウジ", "カヤ", "カヤ", "ワラビ"}));
}

TEST_F(NameListTest, AddPutsNameAtItsSortedPlaceAndKeepsDuplicates) {
    list.SetNames(Names({"アオキ", "カヤ", "ワラビ"}));
    QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
    EXPECT_EQ(list.Add(QStringLiteral("ススキ")), 2);
    EXPECT_EQ(list.Add(QStringLiteral("カヤ")), 2);  // after the equal entry
    EXPECT_EQ(list.Add(QString()), 0);
    EXPECT_EQ(list.Names(), Names({"", "アオキ", "カヤ", "カヤ", "ススキ", "ワラビ"}));
    EXPECT_EQ(inserted.count(), 3);
    EXPECT_EQ(list.CountText(), QStringLiteral("N=6"));
}

TEST_F(NameListTest, PrefixMatchTakesFirstEntryInListOrderIgnoringLetterCase) {
    list.SetNames(Names({"Abies firma", "ABIES homolepis", "アカマツ", "アカガシ", "ｱｶﾏﾂ"}));
    const struct {
        const char* typed;
        int expected;  // index in the sorted list, -1 for none
    } cases[] = {
        {"abies", 0}, {"ABIES H", 1}, {"アカ", 2}, {"アカマ", 3},
        {"アガ", -1}, {"あか", -1},   {"x", -1},
    };
    ASSERT_EQ(list.Names(),
              Names({"Abies firma", "ABIES homolepis", "アカガシ", "アカマツ", "ｱｶﾏﾂ"}));
    for (const auto& c : cases) {
        EXPECT_EQ(list.FindPrefix(QString::fromUtf8(c.typed)), c.expected) << c.typed;
    }
}

TEST_F(NameListTest, StatusTextsFollowTheSourceOfTheList) {
    EXPECT_EQ(list.SourceText(), QStringLiteral("Internal List"));
    EXPECT_EQ(list.CountText(), QStringLiteral("N=710"));
    EXPECT_EQ(list.Encoding(), NameFileEncoding::ShiftJis);
}

}  // namespace
}  // namespace kep
