/*
 * Drives the real MainWindow through the WindowTest fixture on a database of three relevés. The
 * tests cover control names, browsing with the scroll bar, the unsaved-change question, adding a
 * relevé through the name box, dropped files and a bad layer count at start-up. Input comes from
 * synthesized key, mouse and drag events, and the scripted platform answers questions and collects
 * messages, so the tests can check what was shown.
 */
#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "app/app_session.h"
#include "editor/qt_text.h"
#include "text/numbers.h"
#include "ui/notebook_window.h"
#include "window_fixture.h"

namespace kep::test {
namespace {

// Given a database of three relevés and the real main window started on a settings file
// that names it; the platform answers from the test's script.
class MainWindowTest : public WindowTest {
  public:
    void SetUp() override {
        // The three relevés A1, A2 and A3 hold 2, 3 and 1 plants, which is where the counts
        // checked below come from.
        db = MakeDatabase("field.kpx", {Plants("A1", 2), Plants("A2", 3), Plants("A3", 1)});
        StartWindow("[Item]\r\nMinMessage=1\r\n");
    }

    // Typing as an input method commits text: one key event per character, no key code
    // (QTest's own key clicks know Latin-1 only).
    static void Type(QWidget* w, const QString& text) {
        for (QChar ch : text) {
            // Key code 0 with the character as event text lets a widget see committed text without
            // a key it has to recognize.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(w, &press);
            QCoreApplication::sendEvent(w, &release);
        }
    }

    QString FieldText(const char* name) { return Find<QLineEdit>(name)->text(); }
    QScrollBar* Selector() { return Find<QScrollBar>("JumpToScrollBar"); }
    // The user clicks the scroll bar's left arrow, which takes the focus into it.
    void EnterSelector() {
        // x = 2 at half the height lands on the left arrow, and the click gives the scroll bar
        // focus because its policy is StrongFocus.
        QTest::mouseClick(Selector(), Qt::LeftButton, {}, QPoint(2, Selector()->height() / 2));
    }
    void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }

    std::string db;
};

TEST_F(MainWindowTest, ControlsCarryTheirNames) {
    QStringList names = {"PlantsTable",   "GetNameList", "JumpToScrollBar", "PresentFile",
                         "PresentMaxRec", "LabelofJob",  "EditInv",         "EditRem",
                         "EditLayer",     "EditDomType", "EditDatum",       "EditN",
                         "LabelSpN",      "CheckBoxNew", "BtnToAddNew",     "BtnSaveToNext",
                         "GetRangePanel"};
    // Adds Edit2 to Edit30, 29 names, to the 17 listed above.
    for (int n = 2; n <= 30; ++n) names << QStringLiteral("Edit%1").arg(n);
    for (const QString& name : names)
        EXPECT_NE(window.findChild<QWidget*>(name), nullptr) << name.toStdString();
    EXPECT_EQ(Selector()->focusPolicy(), Qt::StrongFocus);
    // The notebook stays above the main window: a tool window it owns.
    ASSERT_NE(window.Notebook(), nullptr);
    EXPECT_EQ(window.Notebook()->parentWidget(), &window);
    EXPECT_EQ(window.Notebook()->windowType(), Qt::Tool);
    EXPECT_FALSE(window.Notebook()->isVisible());
    EXPECT_EQ(window.windowTitle().left(32), QStringLiteral("Orlavy Data Sheet Editor -  KEP "));
}

// The scroll bar's maximum equals the record count, 3. Right moves one relevé on and End goes to
// the last. After Right, EditN shows record number 2 and LabelSpN shows A2's plant count, 3.
TEST_F(MainWindowTest, BrowsingWithTheScrollBarShowsEachRelevé) {
    EXPECT_EQ(Find<QLabel>("PresentFile")->text(), QStringLiteral("field"));
    EXPECT_EQ(Find<QLabel>("PresentMaxRec")->text(), QStringLiteral("3"));
    EXPECT_EQ(FieldText("Edit2"), QStringLiteral("A1"));
    EnterSelector();
    ASSERT_TRUE(Selector()->hasFocus());
    ASSERT_EQ(Selector()->maximum(), 3) << Selector()->minimum() << " " << Selector()->value();
    QTest::keyClick(Selector(), Qt::Key_Right);
    EXPECT_EQ(FieldText("Edit2"), QStringLiteral("A2"));
    EXPECT_EQ(FieldText("EditN"), QStringLiteral("2"));
    EXPECT_EQ(Find<QLabel>("LabelSpN")->text(), QStringLiteral("3"));
    EXPECT_EQ(Find<QTableView>("PlantsTable")->model()->index(2, 1).data().toString(),
              QStringLiteral("Plant 3"));
    QTest::keyClick(Selector(), Qt::Key_End);
    EXPECT_EQ(FieldText("Edit2"), QStringLiteral("A3"));
    // Showing relevés is program text: nothing counts as edited.
    EXPECT_FALSE(form.Changed());
    EXPECT_EQ(Find<QLabel>("LabelofJob")->text(), QStringLiteral("閲覧・編集"));
}

TEST_F(MainWindowTest, EnteringTheScrollBarAsksAboutUnsavedChanges) {
    QLineEdit* locality = Find<QLineEdit>("Edit3");
    locality->setFocus();
    // Typed text counts as a user edit, unlike text the program puts in. The changed field's
    // background must differ from the tool-tip color.
    Type(locality, QStringLiteral("高尾"));
    EXPECT_TRUE(form.Changed());
    EXPECT_NE(locality->palette().color(QPalette::Base), QPalette().color(QPalette::ToolTipBase));
    // The question has to be scripted before the click: entering the selector asks it, and Yes
    // saves the edit into record 1 and clears the changed flag.
    platform.ExpectQuestion(QStringLiteral("データが変更されています、保存しますか？"),
                            Answer::Yes);
    EnterSelector();
    EXPECT_FALSE(form.Changed());
    EXPECT_EQ(SiteText(ReadBack(1), kLC), "高尾");
    QTest::keyClick(Selector(), Qt::Key_Right);
    EXPECT_EQ(FieldText("Edit2"), QStringLiteral("A2"));
    EXPECT_EQ(locality->text(), QString());
}

TEST_F(MainWindowTest, AddingARelevéWritesItAfterTheLast) {
    // Adding sets EditN to the next record number, 4, and puts the focus on the id field.
    Click("BtnToAddNew");
    EXPECT_EQ(Find<QLabel>("LabelofJob")->text(), QStringLiteral("新規追加"));
    EXPECT_EQ(FieldText("EditN"), QStringLiteral("4"));
    QWidget* id = Find<QLineEdit>("Edit2");
    ASSERT_TRUE(id->hasFocus());
    QTest::keyClicks(id, QStringLiteral("N1"));
    QTableView* table = Find<QTableView>("PlantsTable");
    table->setFocus();
    // The name goes through the name box, then Enter moves on to the first layer.
    Type(table, QStringLiteral("ア"));
    QComboBox* box = Find<QComboBox>("GetNameList");
    ASSERT_TRUE(box->hasFocus());
    // Keys go where the keyboard sends them: the widget that has the focus. "アカマ" completes.
    Type(QApplication::focusWidget(), QStringLiteral("カマ"));
    EXPECT_EQ(box->lineEdit()->text(), QStringLiteral("アカマツ"));
    EXPECT_EQ(box->lineEdit()->selectedText(), QStringLiteral("ツ"));
    // The drop-down style opened the list on that entry without taking the focus.
    auto* list = box->findChild<QListView*>(QStringLiteral("NameTypingList"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->currentIndex().data().toString(), QStringLiteral("アカマツ"));
    EXPECT_TRUE(box->hasFocus());
    // Return closes the list and hands the focus back to the table on the first layer cell, where
    // the typed "1;" shows up as "1+".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    ASSERT_TRUE(table->hasFocus());
    QTest::keyClicks(table, QStringLiteral("1;"));
    EXPECT_EQ(table->model()->index(0, 1).data().toString(), QStringLiteral("アカマツ"));
    EXPECT_EQ(table->model()->index(0, 2).data().toString(), QStringLiteral("1+"));
    // Saving writes record 4 and leaves the form ready for record 5. Finishing the add returns to
    // the written relevé, which ReadBack confirms holds one plant and id N1.
    Click("BtnSaveToNext");
    EXPECT_EQ(form.RecordCount(), 4);
    EXPECT_EQ(FieldText("EditN"), QStringLiteral("5"));  // ready for the next one
    Click("BtnFinishAdd");
    EXPECT_EQ(FieldText("Edit2"), QStringLiteral("N1"));
    EXPECT_EQ(table->model()->index(0, 1).data().toString(), QStringLiteral("アカマツ"));
    int plants = 0;
    const Releve r = ReadBack(4, &plants);
    EXPECT_EQ(plants, 1);
    EXPECT_EQ(SiteText(r, kRN), "N1");
}

TEST_F(MainWindowTest, ADroppedDatabaseOpensAndAnotherKindOfFileIsRefused) {
    MakeDatabase("other.kpx", {Plants("B1", 4)});
    // Each drop sends DragEnter before Drop, since the drop only reaches a widget the drag entered
    // first.
    auto drop = [&](const std::string& path) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        // A drop reaches the widget the drag entered first.
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &enter);
        QDropEvent event(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
    };
    drop(PathOf("other.kep"));  // the sub file opens its pair
    EXPECT_EQ(Find<QLabel>("PresentFile")->text(), QStringLiteral("other"));
    EXPECT_EQ(FieldText("Edit2"), QStringLiteral("B1"));
    // A file that is no database gives exactly one message, and the open file stays "other".
    drop(PathOf("photo.jpg"));
    const QStringList messages = platform.TakeMessageTexts();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("データベースが見つかりません")));
    EXPECT_EQ(Find<QLabel>("PresentFile")->text(), QStringLiteral("other"));
}

TEST_F(MainWindowTest, ALayerCountThatIsNoNumberIsReportedAndStartUpGoesOn) {
    // This test builds its own platform, form, window and session, so the settings file it writes
    // is the only one read at start.
    ScriptedPlatform p;
    MainForm f{p};
    MainWindow w{f, p};
    AppSession s{f, p, w, PathOf("kep.ini")};
    QFile ini(QString::fromStdString(PathOf("bad.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("[DataDir]\r\nDirectory=" + dir.path().toStdString() +
               "\r\n[DataFile]\r\nDataFile=field.kpx\r\n[Item]\r\nLayer=drei\r\n")
                  .c_str());
    ini.close();
    // "drei" as Layer yields exactly the conversion message. The layer box keeps 5 and the
    // database named in the settings still opens on A1.
    s.Start({PathOf("bad.ini")});
    EXPECT_EQ(p.TakeMessageTexts(),
              QStringList{QString::fromStdString(ConversionErrorMessage("drei"))});
    EXPECT_EQ(w.findChild<QComboBox*>(QStringLiteral("EditLayer"))->currentText(),
              QStringLiteral("5"));
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("Edit2"))->text(), QStringLiteral("A1"));
}

}  // namespace
}  // namespace kep::test
