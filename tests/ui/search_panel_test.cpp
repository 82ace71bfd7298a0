/*
 * Tests the search and extraction panels of the real main window on a database of three relevés
 * built in SetUp. Each test triggers a menu action by name, types into the panel's line edit and
 * presses Return or a button. It then checks which relevé is shown, which table cell is current,
 * which field is coloured, or what the notebook holds. TypeWord sends characters as committed
 * text, and Return or Escape then acts on the panel.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "app/app_session.h"
#include "ui/colours.h"
#include "ui/main_menus.h"
#include "ui/main_window.h"
#include "window_fixture.h"

namespace kep::test {
namespace {

// Given the real window started on three relevés, アカマツ in the second row of relevé 3
// and 高尾 in the locality of relevé 2.
class SearchPanelTest : public WindowTest {
  public:
    // Relevé 2's locality 高尾山 contains the search word 高尾. Relevé 3 lists アカマツ second, so a hit
    // there selects table row 1.
    void SetUp() override {
        ReleveSpec r2 = Plants("A2", 2);
        r2.fields[kLC] = "高尾山";
        ReleveSpec r3{"A3", {{"ススキ", {"+"}}, {"アカマツ", {"2"}}}};
        MakeDatabase("field.kpx", {Plants("A1", 2), r2, r3});
        StartWindow("[Item]\r\nMinMessage=1\r\n");
    }
    // Looks up a menu action by its object name and triggers it as a menu click would.
    void Trigger(const char* item) { window.Menus()->Action(QString::fromLatin1(item))->trigger(); }
    // An input method commits the word, then the user presses a key.
    void TypeWord(const QString& text) {
        QLineEdit* box = Find<QLineEdit>("EditSearchWord");
        for (QChar ch : text) {
            // Each character is sent as a key press with key code 0 and the character as its text,
            // the way an input method commits a word, and not as a typed key.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(box, &press);
        }
    }
};

TEST_F(SearchPanelTest, EnterSearchesOnwardAndEscapeEnds) {
    QWidget* panel = Find<QWidget>("SearchPanel");
    EXPECT_FALSE(panel->isVisible());
    Trigger("FindPlantItem");
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(Find<QLabel>("LabelSearchWord")->text(), "植物");
    EXPECT_EQ(Find<QLabel>("LabelofJob")->text(), "植物名で検索");
    QLineEdit* box = Find<QLineEdit>("EditSearchWord");
    EXPECT_TRUE(box->hasFocus());
    // The search box takes at most 28 characters.
    EXPECT_EQ(box->maxLength(), 28);
    EXPECT_EQ(Find<QPushButton>("BtnCanceSearch")->text(), "終");

    TypeWord("アカマツ");
    // Return searches onward from the current relevé; the first hit is A3, with its second plant
    // row and column 1 current.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(Find<QLineEdit>("Edit2")->text(), "A3");
    auto* table = Find<QTableView>("PlantsTable");
    EXPECT_EQ(table->currentIndex().row(), 1);  // the second plant row
    EXPECT_EQ(table->currentIndex().column(), 1);
    // The panel stays open after a hit, so pressing Return again searches further.
    EXPECT_TRUE(panel->isVisible());

    // Escape hides the panel and puts the job label back to browsing and editing.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(Find<QLabel>("LabelofJob")->text(), "閲覧・編集");
}

TEST_F(SearchPanelTest, APlaceHitPaintsItsFieldYellow) {
    Trigger("FindLocItem");
    EXPECT_EQ(Find<QLabel>("LabelSearchWord")->text(), "地名");
    TypeWord("高尾");
    // The search is started from BtnToTop instead of Return, and the hit is A2 through its
    // locality.
    QTest::mouseClick(Find<QPushButton>("BtnToTop"), Qt::LeftButton);
    EXPECT_EQ(Find<QLineEdit>("Edit2")->text(), "A2");
    QLineEdit* locality = Find<QLineEdit>("Edit3");
    // Only the matching locality field takes the found colour, which is pure yellow; the
    // identifier field Edit2 keeps its own colour.
    EXPECT_EQ(locality->palette().color(QPalette::Base), ToQColor(kFoundColour));
    EXPECT_EQ(ToQColor(kFoundColour), QColor(255, 255, 0));
    EXPECT_NE(Find<QLineEdit>("Edit2")->palette().color(QPalette::Base), QColor(255, 255, 0));
}

TEST_F(SearchPanelTest, TheExtractionPanelFillsTheNotebook) {
    Trigger("GPSPOTItem");
    QWidget* panel = Find<QWidget>("Panel_ToExtract");
    ASSERT_TRUE(panel->isVisible());
    QLineEdit* name = Find<QLineEdit>("EditName1");
    EXPECT_TRUE(name->hasFocus());
    // Typed the same way as TypeWord, but into EditName1, because TypeWord always targets
    // EditSearchWord.
    for (QChar ch : QStringLiteral("アカマツ")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(name, &press);
    }
    // Return runs the extraction and hides the panel. Only A3 holds アカマツ, so found is "1", the
    // notebook gets four lines under the caption 分布データ, and saving the extract becomes possible.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_FALSE(panel->isVisible());
    ASSERT_EQ(form.Note().lines().size(), 4u);
    EXPECT_EQ(form.ExtractionPanel().found, "1");
    EXPECT_EQ(form.Note().caption(), "分布データ");
    EXPECT_TRUE(window.Menus()->Action("SaveExtractItem")->isEnabled());
}

}  // namespace
}  // namespace kep::test
