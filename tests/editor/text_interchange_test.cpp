// The text import and export as the user runs them in the window: file menu, range panel,
// the notebook's import buttons, the write command with its data check.
#include <QFile>

#include "editor/qt_text.h"
#include "editor_fixture.h"
#include "store/database.h"

namespace kep::test {
namespace {

// Builds one tagged relevé: a #S site block with a fixed LA and LO, a layer count and DM 2, then
// #P, one line per plant, #E and a blank line. It has no NS line, so the file states no species
// count.
std::string TaggedReleve(const std::string& rn, const std::vector<std::string>& plants,
                         const std::string& layers = "5") {
    std::string s = "#S\nRN:" + rn + "\nLA:W0351000\nLO:1390000\nST:" + layers + "\nDM:2\n#P\n";
    for (const std::string& p : plants) s += p + "\n";
    return s + "#E\n\n";
}

class TextInterchange : public EditorTest {
  public:
    // A file in the fixture folder: the text as Shift-JIS with CR LF line ends.
    std::string WriteText(const std::string& name, const std::string& utf8) {
        QString text = QString::fromStdString(utf8);
        // Line ends are widened before encoding, so every line of the written file ends in CR LF.
        text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        const SJIS bytes = ToSjis(text);
        QFile f(QString::fromStdString(PathOf(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.bytes().data(), static_cast<qint64>(bytes.size()));
        return PathOf(name);
    }
    // A #T header block followed by relevés R1, R2 and R3. secondCode becomes R2's only dominance
    // code; "9" gives exactly one invalid code.
    std::string ThreeReleves(const std::string& secondCode = "3") {
        return WriteText("three-tag.txt", "#T\n#E\n\n" +
                                              TaggedReleve("R1", {"ブナ,T1:4", "ササ,H:5"}) +
                                              TaggedReleve("R2", {"ミズナラ,T1:" + secondCode}) +
                                              TaggedReleve("R3", {"カエデ,S:1", "ササ,H:+"}));
    }
    // The file dialog's answer is queued before the click, because the click is what opens the
    // dialog.
    void StartTaggedImport(const std::string& file) {
        platform.ExpectFileDialog(QString::fromStdString(file));
        form.ReadTaggedTextItemClick();
    }
    std::vector<std::string> NoteLines() const {
        std::vector<std::string> lines;
        // The notebook holds Shift-JIS lines; they are decoded so the tests can compare them as
        // UTF-8 text.
        for (const SJIS& line : form.Note().lines()) lines.push_back(FromSjis(line));
        return lines;
    }
    bool NoteHas(const std::string& part) const {
        for (const std::string& line : NoteLines()) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    // An empty destination database, so record numbers after an import equal the number of relevés
    // stored.
    void OpenEmpty() { OpenThroughMenu(MakeDatabase("dest.kpx", {})); }
};

TEST_F(TextInterchange, OneByOneListsTheRelevésAndStoresEachWithTheWriteCommand) {
    OpenEmpty();
    StartTaggedImport(ThreeReleves());
    EXPECT_EQ(form.Job(), JobType::jreadtagged);
    EXPECT_TRUE(form.NotebookVisible());
    EXPECT_TRUE(form.Note().importLayout());
    EXPECT_EQ(form.Note().caption(), "タグ付き、変換");
    // After the check, the notebook lists one RN line per relevé, followed by the end-of-check
    // line.
    EXPECT_EQ(NoteLines(), (std::vector<std::string>{"RN:R1", "RN:R2", "RN:R3", "－検査終了－"}));
    EXPECT_EQ(form.Panel().Text(kRN), "R1");
    EXPECT_EQ(form.EditN(), 1);
    EXPECT_EQ(form.PlantCount(), 2);
    // The file states no species count (0) for two plants: the count field is marked.
    EXPECT_EQ(form.Panel().Tint(kNS), FieldTint::Fault);
    EXPECT_TRUE(form.IsEnabled(Command::AutoRead));

    // Each click stores the relevé on screen and removes its notebook line: 3 lines remain after
    // the first click and 1 after the third.
    for (int step = 1; step <= 3; ++step) {
        form.OneConvTextClick();
        EXPECT_EQ(form.RecordCount(), step);
        EXPECT_EQ(form.Note().lines().size(), 4u - step);
    }
    // Storing the last relevé ends the import by itself, which brings back the browse job and the
    // normal notebook.
    EXPECT_EQ(form.Job(), JobType::jold);
    EXPECT_FALSE(form.NotebookVisible());
    EXPECT_FALSE(form.Note().importLayout());
    EXPECT_EQ(SiteText(ReadBack(2), kRN), "R2");
    int plants = 0;
    // ReadBack also reports the plant count of the record through the pointer.
    const Releve third = ReadBack(3, &plants);
    EXPECT_EQ(plants, 2);
    EXPECT_EQ(SiteText(third, kLA), "W0351000");
}

// Answering No stops "全部" at R2 once R1 has been stored. R2 waits on screen with the import still
// open, and a later "順次" or "全部" carries on from it.
TEST_F(TextInterchange, AllStopsAtADeclinedRelevéAndResumesWithItAfterTheCorrection) {
    OpenEmpty();
    StartTaggedImport(ThreeReleves("9"));  // "9" is no dominance code
    platform.ExpectQuestion("不正優占度が 1  件あります、無視しますか？", Answer::No);
    form.AutoConvTextClick();
    EXPECT_EQ(form.RecordCount(), 1);
    EXPECT_EQ(form.Panel().Text(kRN), "R2");
    EXPECT_EQ(form.EditN(), 2);
    EXPECT_EQ(form.Job(), JobType::jreadtagged);  // the import stays open
    EXPECT_TRUE(form.NotebookVisible());

    // The user corrects the code; "順次" stores it and shows the next one.
    form.PlantsTableCellEdited(1, 2, "3");
    form.OneConvTextClick();
    EXPECT_EQ(form.RecordCount(), 2);
    EXPECT_EQ(form.Panel().Text(kRN), "R3");
    // "全部" resumes with R3 and, after the last relevé, closes the import.
    form.AutoConvTextClick();
    EXPECT_EQ(form.RecordCount(), 3);
    EXPECT_EQ(form.Job(), JobType::jold);
    EXPECT_FALSE(form.NotebookVisible());
    EXPECT_EQ(SiteText(ReadBack(2), kRN), "R2");
}

// Answering Yes stores all three relevés, including the one with the invalid code. There is one
// progress text per relevé and exactly one progress end, and the busy state is fully released.
TEST_F(TextInterchange, AcceptingTheFindingsStoresTheRelevéAsItIs) {
    OpenEmpty();
    StartTaggedImport(ThreeReleves("9"));
    platform.ExpectQuestion("不正優占度が 1  件あります、無視しますか？", Answer::Yes);
    form.AutoConvTextClick();
    EXPECT_EQ(form.RecordCount(), 3);
    EXPECT_EQ(platform.progressTexts.size(), 3);
    EXPECT_EQ(platform.progressEnds, 1);
    EXPECT_EQ(platform.busyDepth, 0);
}

TEST_F(TextInterchange, CancellingAllKeepsWhatIsWrittenAndSaysHowFarItGot) {
    OpenEmpty();
    StartTaggedImport(ThreeReleves());
    // The platform double cancels the long work at its second step, after two relevés have been
    // written.
    platform.stopAtStep = 2;
    form.AutoConvTextClick();
    EXPECT_EQ(form.RecordCount(), 2);
    EXPECT_TRUE(NoteHas("中止しました、書込み済みのレコード 2 件 (最後はレコード 2)"));
    EXPECT_FALSE(form.LongWorkRunning());
    // The next relevé waits on screen; "終了" drops it without a question.
    EXPECT_EQ(form.Panel().Text(kRN), "R3");
    // "終了" ends the import with R3 unstored, and no question is asked.
    form.FinishReadTextClick();
    EXPECT_EQ(form.Job(), JobType::jold);
    EXPECT_EQ(form.RecordCount(), 2);
    EXPECT_FALSE(form.NotebookVisible());
}

// "終了" straight after the check stores nothing, and the "全部" command is disabled again.
TEST_F(TextInterchange, EndingRightAfterTheStartStoresNothing) {
    OpenEmpty();
    StartTaggedImport(ThreeReleves());
    form.FinishReadTextClick();
    EXPECT_EQ(form.RecordCount(), 0);
    EXPECT_EQ(form.Job(), JobType::jold);
    EXPECT_FALSE(form.IsEnabled(Command::AutoRead));
}

// The middle relevé has no plant lines. It is skipped with a notebook line, so R3 is stored as
// record 2.
TEST_F(TextInterchange, ARelevéWithoutPlantLinesIsPassedOverWithANotebookLine) {
    OpenEmpty();
    const std::string file =
        WriteText("skip-tag.txt", TaggedReleve("R1", {"ブナ,T1:4"}) + TaggedReleve("EMPTY", {}) +
                                      TaggedReleve("R3", {"ササ,H:5"}));
    StartTaggedImport(file);
    form.AutoConvTextClick();
    EXPECT_EQ(form.RecordCount(), 2);
    EXPECT_EQ(SiteText(ReadBack(2), kRN), "R3");
    EXPECT_TRUE(NoteHas("植物データのないレコードです、読み飛ばします"));
    EXPECT_EQ(form.Job(), JobType::jold);
}

// The "X" layer count of the second relevé fails the check before anything is stored. That gives
// one message, the browse job, a closing notebook line and the normal notebook layout.
TEST_F(TextInterchange, ALayerCountThatIsNoDigitEndsTheImportBeforeAnythingIsWritten) {
    OpenEmpty();
    StartTaggedImport(WriteText(
        "bad-tag.txt", TaggedReleve("R1", {"ブナ,T1:4"}) + TaggedReleve("R2", {"ササ,H:5"}, "X")));
    EXPECT_EQ(platform.TakeMessages().size(), 1u);
    EXPECT_EQ(form.Job(), JobType::jold);
    EXPECT_EQ(form.RecordCount(), 0);
    EXPECT_TRUE(NoteHas("読込みを終了しました"));
    EXPECT_FALSE(form.Note().importLayout());
    // The file is closed: a good file imports afterwards.
    StartTaggedImport(ThreeReleves());
    form.AutoConvTextClick();
    EXPECT_EQ(form.RecordCount(), 3);
}

// Four commands without an open database, a dropped file among them, each give the same message
// and leave the job unchanged.
TEST_F(TextInterchange, ImportAndExportNeedAnOpenDatabase) {
    form.ReadTaggedTextItemClick();
    form.ReadTextItemClick();
    form.WriteTaggedTextItemClick();
    form.FilesDropped({QString::fromStdString(ThreeReleves())});
    EXPECT_EQ(platform.TakeMessageTexts(),
              QStringList(4, QStringLiteral("データファイルが用意されていません")));
    EXPECT_EQ(form.Job(), JobType::jold);
}

TEST_F(TextInterchange, ARangeExportsThroughThePanelAndAsksBeforeReplacingAFile) {
    OpenThroughMenu(MakeDatabase(
        "src.kpx", {Plants("S1", 2), Plants("S2", 3), Plants("S3", 1), Plants("S4", 2)}));
    form.WriteTaggedTextItemClick();
    EXPECT_EQ(form.Job(), JobType::jwritetagged);
    EXPECT_TRUE(form.Range().visible);
    EXPECT_EQ(form.Range().title, "タグ付きテキストを出力");
    EXPECT_EQ(form.Range().start, 1);
    EXPECT_EQ(form.Range().end, 4);
    // Narrows the range offered for records 1 to 4 down to 2 to 3.
    form.SetRangeValues(2, 3);
    platform.ExpectFileDialog(QString::fromStdString(PathOf("out-tag.txt")));
    form.BtnRangeOKClick();
    // The dialog suggests a name derived from the database name, with the -tag.txt ending.
    EXPECT_EQ(platform.Dialogs().back().fileName.toStdString(), PathOf("src-tag.txt"));
    EXPECT_EQ(platform.TakeMessageTexts(), QStringList{"ファイル出力終了"});
    EXPECT_EQ(form.Job(), JobType::jold);
    // After the export, the window shows record 3, the end of the range.
    EXPECT_EQ(form.CurrentRecord(), 3);
    QFile out(QString::fromStdString(PathOf("out-tag.txt")));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray bytes = out.readAll();
    // Two site blocks for records 2 and 3; record 1 lies outside the range and must not be in the
    // file.
    EXPECT_EQ(bytes.count("#S\r\n"), 2);
    EXPECT_TRUE(bytes.contains("RN:S2\r\n"));
    EXPECT_FALSE(bytes.contains("RN:S1\r\n"));

    // The same name again: Abort leaves the file as it was.
    form.WriteTaggedTextItemClick();
    platform.ExpectFileDialog(QString::fromStdString(PathOf("out-tag.txt")));
    // Abort at the overwrite question ends the export quietly: no message is shown, and the file
    // keeps the bytes of the first export.
    platform.ExpectQuestion("同名のファイルがあります、書き換えますか？", Answer::Abort);
    form.BtnRangeOKClick();
    EXPECT_TRUE(platform.TakeMessageTexts().isEmpty());
    out.close();
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), bytes);
}

TEST_F(TextInterchange, AnUntaggedExportGetsATxtNameAndCanBeCancelled) {
    OpenThroughMenu(MakeDatabase("src.kpx", {Plants("S1", 2), Plants("S2", 3), Plants("S3", 1)}));
    form.WriteTextItemClick();
    EXPECT_EQ(form.Range().title, "タグ無しテキストを出力");
    // The chosen name ends in .dat, but the file is written as plain.txt, so the untagged export
    // replaces the extension.
    platform.ExpectFileDialog(QString::fromStdString(PathOf("plain.dat")));
    // Cancelled after the first record, so the file holds only the #N header and one site block,
    // and the notebook tells how far the export got.
    platform.stopAtStep = 1;
    form.BtnRangeOKClick();
    EXPECT_TRUE(platform.TakeMessageTexts().isEmpty());
    EXPECT_TRUE(NoteHas("中止しました、書出し済みのレコード 1 件 (レコード 1 から 1 まで)"));
    QFile out(QString::fromStdString(PathOf("plain.txt")));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray bytes = out.readAll();
    EXPECT_TRUE(bytes.startsWith("#N\r\n"));
    EXPECT_EQ(bytes.count("#S\r\n"), 1);
    EXPECT_EQ(form.Job(), JobType::jold);
}

// Export the whole database as tagged and as untagged text, import each file into an empty
// database through "全部": the relevés come back as they were.
TEST_F(TextInterchange, ExportedRelevésImportBackUnchanged) {
    // Three relevés of 5, 7 and 2 layers, with filled site fields and a remark that contains a
    // space, so both formats must carry each of these through unchanged.
    std::vector<ReleveSpec> source = {
        {"J1",
         {{"ブナ", {"4", "", "+", "1"}}, {"ササ", {"", "", "", "5"}}},
         '5',
         false,
         {{kLC, "白山"}, {kLA, "W0361000"}, {kNS, "2"}, {kRM, "ブナ林 林床にササ"}}},
        {"J7",
         {{"ミズナラ", {"3", "1", "", "", "+", "", "1"}}},
         '7',
         false,
         {{kLA, "T0351000"}, {kNS, "1"}}},
        {"J2", {{"コケ", {"+", "2"}}}, '2', false, {{kLA, "W0351000"}, {kNS, "1"}}},
    };
    const std::string src = MakeDatabase("src.kpx", source);
    // The same round trip runs for both formats, each with its own file and its own destination
    // database.
    for (const bool tagged : {true, false}) {
        SCOPED_TRACE(tagged ? "tagged" : "untagged");
        OpenThroughMenu(src);
        tagged ? form.WriteTaggedTextItemClick() : form.WriteTextItemClick();
        const std::string file = PathOf(tagged ? "all-tag.txt" : "all.txt");
        platform.ExpectFileDialog(QString::fromStdString(file));
        // The overwrite question is expected only when a file of that name is already there.
        if (QFile::exists(QString::fromStdString(file)))
            platform.ExpectQuestion("同名のファイルがあります、書き換えますか？", Answer::Yes);
        form.BtnRangeOKClick();
        EXPECT_EQ(platform.TakeMessageTexts(), QStringList{"ファイル出力終了"});

        const std::string dest = MakeDatabase(tagged ? "t.kpx" : "u.kpx", {});
        OpenThroughMenu(dest);
        platform.ExpectFileDialog(QString::fromStdString(file));
        tagged ? form.ReadTaggedTextItemClick() : form.ReadTextItemClick();
        form.AutoConvTextClick();
        ASSERT_EQ(form.RecordCount(), 3);
        Database a, b;
        ASSERT_TRUE(a.OpenDatabase(src));
        ASSERT_TRUE(b.OpenDatabase(dest));
        for (long long n = 1; n <= 3; ++n) {
            auto ra = std::make_unique<Releve>();
            auto rb = std::make_unique<Releve>();
            // Both records must have the same plant count, or the same deleted state.
            ASSERT_EQ(a.ReadReleve(n, *ra), b.ReadReleve(n, *rb));
            for (int f = 0; f < kFieldCount; ++f) {
                if (f == kED) continue;  // the import day
                EXPECT_EQ(ra->site.Field(f), rb->site.Field(f)) << n << " field " << f;
            }
            for (int p = 1; p <= ra->plantCount; ++p) {
                EXPECT_EQ(std::string(ra->plants[p].Name()), std::string(rb->plants[p].Name()));
                // All seven layer codes are compared, including the empty ones.
                for (int l = 1; l <= 7; ++l)
                    EXPECT_EQ(ra->plants[p].Code(l), rb->plants[p].Code(l)) << n << " " << p;
            }
        }
    }
}

}  // namespace
}  // namespace kep::test
