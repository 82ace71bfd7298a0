/*
 * Tests the name box that feeds the plant table's name column in the add job: completion from the
 * built-in list of 710 names, the rules Enter applies, page keys and focus moves, loading and
 * saving name-list files, the input modes set on the platform, and pasting plant names from the
 * clipboard. SetUp logs each focus target the form requests through focusRequested, enters the add
 * job, clears that log and then enters the box, so each test sees only requests made from the box
 * onward.
 */
#include <QFile>
#include <QSignalSpy>

#include "editor/qt_text.h"
#include "editor_fixture.h"

namespace kep::test {
namespace {

// Given the add job on an empty sheet with the built-in name list, the name box at row 1.
class NameBoxTest : public EditorTest {
  protected:
    void SetUp() override {
        QObject::connect(&form, &MainForm::focusRequested,
                         [this](int target, const QString&) { focus.push_back(target); });
        form.GotoAddItemClick();
        focus.clear();
        form.GetNameListEnter();
    }
    // The user types text into the box, one character at a time.
    void TypeIn(const QString& text) {
        // Feeding one character per call lets completion run after each keystroke, as it would
        // while typing.
        for (QChar c : text) form.GetNameListChange(QString(c));
    }
    QString Cell(int row, int column) { return ToQString(form.Table().Cell(row, column)); }
    QString Box() { return form.NameBox().Text(); }
    // The selected tail of a completion, the part the form added after what was typed.
    QString Highlighted() {
        return Box().mid(form.NameBox().HighlightStart(), form.NameBox().HighlightLength());
    }
    void WriteFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray ReadFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Expected list files are built in Shift-JIS, the encoding the name lists are read and written
    // in here.
    QByteArray Sjis(const QString& text) { return QByteArray::fromStdString(ToSjis(text).bytes()); }

    std::vector<int> focus;
};

// After アカ the box completes to アカイタヤ with the added part highlighted, and the cell mirrors every
// change; Backspace removes the highlighted tail first, leaving the typed アカマ.
TEST_F(NameBoxTest, AkaCompletesToAkaitayaAndAkamaToAkamatsuWhileTheCellFollows) {
    TypeIn("アカ");
    EXPECT_EQ(Box(), "アカイタヤ");
    EXPECT_EQ(Highlighted(), "イタヤ");
    EXPECT_EQ(Cell(1, 1), "アカイタヤ");
    TypeIn("マ");
    EXPECT_EQ(Box(), "アカマツ");
    EXPECT_EQ(Highlighted(), "ツ");
    EXPECT_EQ(Cell(1, 1), "アカマツ");
    form.GetNameListKeyDown(NameBoxKey::Backspace);  // the highlight goes first
    EXPECT_EQ(Box(), "アカマ");
    EXPECT_EQ(Cell(1, 1), "アカマ");
}

// A name typed in full joins the list on Enter, raising the count from 710 to 711 and emitting one
// status change. A completed name is already listed, and with AddList switched off a new name only
// goes into its cell.
TEST_F(NameBoxTest, EnterAddsANewNameTo711ButNeverACompletedOne) {
    QSignalSpy status(&form, &MainForm::nameStatusChanged);
    EXPECT_EQ(form.StatusPanel4(), "ready");
    TypeIn("ズズズ");
    form.GetNameListKeyDown(NameBoxKey::Enter);
    EXPECT_EQ(form.Names().Count(), 711);
    EXPECT_EQ(form.StatusPanel4(), "N=711");
    EXPECT_EQ(status.count(), 1);
    // Enter moved right, into the codes, and the plant counts from now on.
    EXPECT_EQ(form.Table().CurrentColumn(), 2);
    EXPECT_EQ(focus, std::vector<int>{kFocusPlantTable});
    EXPECT_EQ(form.PlantCount(), 1);

    // Setting the cell and entering the box again moves the box to another row, as the view would.
    form.Table().SetCurrentCell(2, 1);
    form.GetNameListEnter();
    TypeIn("アカ");  // completed from the list
    form.GetNameListKeyDown(NameBoxKey::Enter);
    EXPECT_EQ(form.Names().Count(), 711);

    form.AddListClick();  // off
    form.Table().SetCurrentCell(3, 1);
    form.GetNameListEnter();
    TypeIn("ゾゾゾ");
    form.GetNameListKeyDown(NameBoxKey::Enter);
    EXPECT_EQ(form.Names().Count(), 711);
    EXPECT_EQ(Cell(3, 1), "ゾゾゾ");
}

// Enter on a name already in the table beeps, clears the duplicate row and moves the focus to the
// first layer of the row that holds it; the plant count stays 8 and the list is not extended.
TEST_F(NameBoxTest, ANameAlreadyInRowFourBeepsEmptiesRowNineAndJumpsToRowFourColumnTwo) {
    for (int r = 1; r <= 8; ++r) TypePlant(r, r == 4 ? "ススキ" : QString("P%1").arg(r), {"+"});
    form.Table().SetCurrentCell(9, 1);
    form.GetNameListEnter();
    form.GetNameListEdit("ススキ");
    EXPECT_EQ(Cell(9, 1), "ススキ");
    form.GetNameListKeyDown(NameBoxKey::Enter);
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(Cell(9, 1), "");
    EXPECT_EQ(form.Table().CurrentRow(), 4);
    EXPECT_EQ(form.Table().CurrentColumn(), 2);
    EXPECT_EQ(focus, std::vector<int>{kFocusPlantTable});
    EXPECT_EQ(form.PlantCount(), 8);
    EXPECT_EQ(form.Names().Count(), 710);  // nothing else happens
}

// With nameOnly, Enter writes the chosen list entry into the current row, empties the box and
// steps down one row in the name column without requesting any focus; three names leave the cursor
// on row 4 and update both counters and the kNS field.
TEST_F(NameBoxTest, NameOnlyTakesThreeNamesWithoutLeavingTheBox) {
    form.Opts().nameOnly = true;
    for (int index : {10, 200, 400}) {
        form.GetNameListChoose(index);
        form.GetNameListKeyDown(NameBoxKey::Enter);
        EXPECT_EQ(Box(), "");
    }
    EXPECT_EQ(Cell(1, 1), form.Names().At(10));
    EXPECT_EQ(Cell(2, 1), form.Names().At(200));
    EXPECT_EQ(Cell(3, 1), form.Names().At(400));
    EXPECT_EQ(form.PlantCount(), 3);
    EXPECT_EQ(form.SpeciesCounter(), 3);
    EXPECT_EQ(form.Panel().Text(kNS), "3");  // SpCount
    EXPECT_EQ(form.Table().CurrentRow(), 4);
    EXPECT_EQ(form.Table().CurrentColumn(), 1);
    EXPECT_TRUE(focus.empty());
    EXPECT_TRUE(form.Changed());
}

// In a layer column the box hands the focus straight back. Page keys move the box between rows and
// load the cell text as is, spaces included; PageUp on row 1 does nothing, and leaving the box
// empties it but keeps the cell.
TEST_F(NameBoxTest, TheBoxGivesTheFocusBackInLayerColumnsAndPagesUntrimmed) {
    form.Table().SetCurrentCell(1, 3);
    form.GetNameListEnter();
    EXPECT_EQ(focus, std::vector<int>{kFocusPlantTable});
    form.Table().SetCell(1, 1, ToSjis(QString(" ヨモギ ")));
    form.Table().SetCell(2, 1, ToSjis(QString("チガヤ")));
    form.Table().SetCurrentCell(2, 1);
    form.GetNameListEnter();
    EXPECT_EQ(Box(), "チガヤ");
    form.GetNameListKeyDown(NameBoxKey::PageUp);
    EXPECT_EQ(form.Table().CurrentRow(), 1);
    EXPECT_EQ(Box(), " ヨモギ ");
    form.GetNameListKeyDown(NameBoxKey::PageUp);  // row 1: no move, box as it was
    EXPECT_EQ(form.Table().CurrentRow(), 1);
    form.GetNameListKeyDown(NameBoxKey::PageDown);
    EXPECT_EQ(Box(), "チガヤ");
    form.GetNameListExit();
    EXPECT_EQ(Box(), "");
    EXPECT_EQ(Cell(2, 1), "チガヤ");
}

// A character typed in the name column asks for the focus to go to the box, and entering the box
// then starts its text with that character, which the cell mirrors.
TEST_F(NameBoxTest, ACharacterTypedInTheNameColumnIsCarriedIntoTheBox) {
    form.GetNameListExit();
    form.Table().SetCurrentCell(1, 1);
    form.PlantsTableKeyPress(u'ヨ');
    EXPECT_EQ(focus.back(), kFocusNameBox);
    form.GetNameListEnter();  // the view moves the focus
    EXPECT_TRUE(Box().startsWith("ヨ"));
    EXPECT_EQ(Cell(1, 1), Box());
}

// The drop-down button toggles the box style and its caption. A list file that cannot be read
// turns dropList off, keeps the 710 built-in names and resets both status panels; a missing file
// leaves the option and the list as they were.
TEST_F(NameBoxTest, DropListTogglesStyleAndButtonAndAFailedLoadSwitchesItOffSilently) {
    EXPECT_TRUE(form.NameBoxDropDown());
    EXPECT_EQ(form.DropListCaption(), "on");
    form.DropListClick();
    EXPECT_FALSE(form.NameBoxDropDown());
    EXPECT_EQ(form.DropListCaption(), "off");
    form.DropListClick();
    const QString broken = dir.filePath("broken.txt");
    // The explicit length 9 keeps the leading zero byte in the array.
    WriteFile(broken, QByteArray("\x00\x01\x02\x03 junk", 9));
    form.SetNameFile(broken);
    form.LoadNameList();
    EXPECT_FALSE(form.Opts().dropList);
    EXPECT_EQ(form.Names().Count(), 710);
    EXPECT_EQ(form.StatusPanel3(), "Internal List");
    EXPECT_EQ(form.StatusPanel4(), "ready");
    form.SetNameFile(dir.filePath("missing.txt"));  // a missing file changes nothing
    form.Opts().dropList = true;
    form.LoadNameList();
    EXPECT_TRUE(form.Opts().dropList);
    EXPECT_EQ(form.Names().Count(), 710);
}

// Loaded names are sorted, the status shows the file name and count, and NameFile keeps the path.
// Saving writes that sorted order with CR LF endings, adds .txt to a path without an extension and
// leaves NameFile unchanged.
TEST_F(NameBoxTest, AFileOfWarabiAokiKayaLoadsSortedAndSavesInThatOrder) {
    const QString path = dir.filePath("three.txt");
    WriteFile(path, Sjis("ワラビ\r\nアオキ\r\nカヤ\r\n"));
    platform.ExpectFileDialog(path);
    form.LoadDicItemClick();
    ASSERT_EQ(platform.Dialogs().size(), 1u);
    EXPECT_EQ(platform.Dialogs()[0].title, "デーベースファイルの指定");
    EXPECT_EQ(platform.Dialogs()[0].filters, QStringList{"植物名リストファイル (*.txt)"});
    EXPECT_EQ(platform.Dialogs()[0].fileName, "*.txt");
    EXPECT_EQ(form.Names().Names(), QStringList({"アオキ", "カヤ", "ワラビ"}));
    EXPECT_EQ(form.StatusPanel3(), "three.txt");
    EXPECT_EQ(form.StatusPanel4(), "N=3");
    EXPECT_EQ(form.NameFile(), path);

    platform.ExpectFileDialog(dir.filePath("saved"));  // the extension is added
    form.SaveDicItemClick();
    EXPECT_EQ(platform.Dialogs()[1].filters, QStringList{"植物名リストファイル"});
    EXPECT_EQ(platform.Dialogs()[1].fileName, "namelist.txt");
    EXPECT_EQ(ReadFile(dir.filePath("saved.txt")), Sjis("アオキ\r\nカヤ\r\nワラビ\r\n"));
    EXPECT_EQ(form.NameFile(), path);  // saving does not change the list in force
}

// The overwrite question has Yes and Abort buttons and is placed 100 right of and below the window
// position set here, so 200, 80 gives 300, 180. Abort leaves the old file; Yes writes all 710
// built-in names, first アオガシ and last ワラビ.
TEST_F(NameBoxTest, SavingOverAnExistingListAsksAtTheWindowAndAbortOrCancelWriteNothing) {
    const QString path = dir.filePath("namelist.txt");
    WriteFile(path, "old");
    form.SetWindowPosition(200, 80);
    const QString question = "同名の辞書ファイルがあります、書き換えますか？";
    platform.ExpectFileDialog(path);
    platform.ExpectQuestion(question, Answer::Abort);
    form.SaveDicItemClick();
    EXPECT_EQ(ReadFile(path), "old");
    ASSERT_EQ(platform.AskedQuestions().size(), 1u);
    EXPECT_EQ(platform.AskedQuestions()[0].buttons, Buttons::YesAbort);
    EXPECT_EQ(platform.AskedQuestions()[0].at, (BoxPosition{300, 180}));

    platform.ExpectFileDialog(std::nullopt);
    form.SaveDicItemClick();
    EXPECT_EQ(ReadFile(path), "old");
    // A cancelled dialog asks no question.
    EXPECT_EQ(platform.AskedQuestions().size(), 1u);

    platform.ExpectFileDialog(path);
    platform.ExpectQuestion(question, Answer::Yes);
    form.SaveDicItemClick();
    const QByteArray saved = ReadFile(path);
    EXPECT_TRUE(saved.startsWith(Sjis("アオガシ\r\n")));
    EXPECT_TRUE(saved.endsWith(Sjis("ワラビ\r\n")));
    EXPECT_EQ(saved.count("\r\n"), 710);
}

// A path in a missing folder gives one error message with some text.
TEST_F(NameBoxTest, AFailedSaveSaysWhy) {
    platform.ExpectFileDialog(dir.filePath("no/such/folder/list.txt"));
    form.SaveDicItemClick();
    const auto messages = platform.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_FALSE(messages[0].text.isEmpty());
}

// ---- input method ----------------------------------------------------------------------

using ModeCalls = std::vector<std::pair<QString, InputMode>>;

// The first three mode calls of the add job are katakana for the name box, then hiragana for Edit3
// and EditRem; with kanaName off, entering the add job again sets modes only on the plant table.
TEST_F(NameBoxTest, TheAddJobAsksForKatakanaNamesAndHiraganaLocalityAndRemarks) {
    // SetUp started the add job with KanaName on.
    ModeCalls calls = platform.inputModeCalls;
    const ModeCalls expected{{"GetNameList", InputMode::Katakana},
                             {"Edit3", InputMode::Hiragana},
                             {"EditRem", InputMode::Hiragana}};
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(ModeCalls(calls.begin(), calls.begin() + 3), expected);

    form.FinishAddRecordClick();
    form.Opts().kanaName = false;
    platform.inputModeCalls.clear();
    form.GotoAddItemClick();
    for (const auto& [control, mode] : platform.inputModeCalls) {
        EXPECT_EQ(control, "PlantsTable") << "KanaName off leaves " << control.toStdString();
    }
}

// With seven layers set and the table rebuilt at 22 rows, column 8 is a layer cell and turns the
// input method off, while the name column takes the name box's mode.
TEST_F(NameBoxTest, LayerCellsCloseTheInputMethodAndNameCellsTakeTheBoxMode) {
    form.Panel().SetText(kST, "7");
    ASSERT_TRUE(form.SetLayerCount(7));
    form.Table().SetNewTable(22, 7);
    platform.inputModeCalls.clear();
    form.Table().SetCurrentCell(2, 8);
    form.Table().SetCurrentCell(2, 1);
    EXPECT_EQ(platform.inputModeCalls,
              (ModeCalls{{"PlantsTable", InputMode::Off}, {"PlantsTable", InputMode::Katakana}}));

    platform.inputModeCalls.clear();
    focus.clear();
    form.KanaNameClick();  // off: the box and the name column type direct alphanumerics
    EXPECT_EQ(form.NameBoxInputMode(), InputMode::Off);
    EXPECT_EQ(focus, (std::vector<int>{kFocusPlantTable, kFocusNameBox}));
    form.Table().SetCurrentCell(3, 1);
    EXPECT_EQ(platform.inputModeCalls,
              (ModeCalls{{"GetNameList", InputMode::Off}, {"PlantsTable", InputMode::Off}}));
    form.KanaNameClick();
    // Switching back restores katakana on the box.
    EXPECT_EQ(platform.inputModes["GetNameList"], InputMode::Katakana);
}

// ---- paste -------------------------------------------------------------------------------

TEST_F(NameBoxTest, PasteTakesWhatItCanAndSaysWhatItCouldNot) {
    // Each case pastes at row 1 of a fresh 22-row, five-layer table. Lines split at LF, CR LF or a
    // lone CR; a final break adds no row, but an empty line in between takes one, so A, CR, CR, C
    // puts C in row 3. Ten thousand lines stop at kMaxPlants with a message; the junk case keeps
    // four rows, the long line in row 2 and the tab line leaving row 3 empty.
    QString tenThousand;
    for (int i = 0; i < 10000; ++i) tenThousand += QString("N%1\n").arg(i);
    QString junk = QString::fromLatin1("\x01\x02\x7f", 3) + QChar(0xFFFF) + QChar(u'\0') +
                   QString("\r\n") + QString(100000, u'ア') + "\r\n\tタブ\r\n😀";
    struct Case {
        const char* what;
        QString clipboard;
        int plants;    // plant count afterwards
        QString row3;  // name cell of row 3
        bool message;  // a message says what was left out or changed
    } cases[] = {
        {"LF only", "ススキ\nヨモギ\nチガヤ", 3, "チガヤ", false},
        {"CR LF with a last break", "A\r\nB\r\nC\r\n", 3, "C", false},
        {"lone CR and empty lines", "A\r\rC", 3, "C", false},
        {"empty clipboard", "", 0, "", false},
        {"10,000 lines", tenThousand, kMaxPlants, "N2", true},
        {"junk, a 100,000 character line, tabs, no Shift-JIS form", junk, 4, "", true},
    };
    for (const Case& c : cases) {
        form.Table().SetNewTable(22, 5);
        // The plant count is reset through the state directly so each case starts from zero.
        const_cast<EditorState&>(form.State()).plantCount = 0;
        form.Table().SetCurrentCell(1, 1);
        platform.clipboard = c.clipboard;
        form.PastePlantsItemClick();
        EXPECT_EQ(form.PlantCount(), c.plants) << c.what;
        EXPECT_LE(form.Table().PlantRows(), kMaxPlants) << c.what;
        EXPECT_EQ(Cell(3, 1), c.row3) << c.what;
        EXPECT_EQ(platform.TakeMessages().size(), c.message ? 1u : 0u) << c.what;
    }
    // The long line was cut to the 28 bytes a name holds.
    EXPECT_EQ(form.Table().Cell(2, 1).size(), 28u);
}

// Pasting two names at row 2 overwrites P2 and P3 and keeps P4 and P5, yet the plant count is set
// to 3 although five rows hold names.
TEST_F(NameBoxTest, PasteEndsWithTheEnterRule) {
    for (int r = 1; r <= 5; ++r) TypePlant(r, QString("P%1").arg(r), {"+"});
    form.Table().SetCurrentCell(2, 1);
    platform.clipboard = "X\nY";
    form.PastePlantsItemClick();
    EXPECT_EQ(Cell(2, 1), "X");
    EXPECT_EQ(Cell(3, 1), "Y");
    EXPECT_EQ(form.PlantCount(), 3);  // the row after the last pasted name, minus one
    // Row 4 still holds P4, so Enter moves on to its first layer.
    EXPECT_EQ(form.Table().CurrentRow(), 4);
    EXPECT_EQ(form.Table().CurrentColumn(), 2);
    EXPECT_EQ(form.SpeciesCounter(), 3);
}

}  // namespace
}  // namespace kep::test
