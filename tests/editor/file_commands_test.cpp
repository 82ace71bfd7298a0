/*
 * Exercises the main form's file and job commands through the scripted platform: opening a
 * database pair through the menu dialog, creating, overwriting and closing pairs, writing the item
 * header, read-only files, each job's caption and enabled commands, and files dropped onto the
 * window. Databases are built in the fixture's temporary folder with MakeDatabase. Dialog results
 * and question answers are queued on the platform before the command that consumes them, and the
 * tests then read the form's state, the dialogs it opened and the messages it showed.
 */
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

#include "editor/qt_text.h"
#include "editor_fixture.h"
#include "store/record_file.h"

namespace kep::test {
namespace {

using FileCommands = EditorTest;

// Only the first relevé is loaded: its 3 plants sit in a table of 20 plant rows, and B2's 25
// plants are never read into it.
TEST_F(FileCommands, OpeningThreeRelevesShowsTheFirst) {
    const auto path =
        MakeDatabase("three.kpx", {Plants("A1", 3), Plants("B2", 25), Plants("C3", 1)});
    OpenThroughMenu(path);

    EXPECT_TRUE(form.DatabaseOpen());
    EXPECT_EQ(form.Job(), JobType::jold);
    EXPECT_EQ(form.JobCaption(), "閲覧・編集");
    EXPECT_EQ(form.PresentFile(), "three");
    EXPECT_EQ(form.PresentMaxRec(), "3");
    EXPECT_EQ(form.CurrentRecord(), 1);
    EXPECT_EQ(form.Panel().Text(kRN), "A1");
    EXPECT_EQ(form.SpeciesCounter(), 3);
    EXPECT_EQ(form.Table().PlantRows(), 20);
    EXPECT_EQ(form.Table().Cell(2, 1), SJIS::Ascii("Plant 2"));
    // Records count from 1, and the selector spans 1 to the record count.
    EXPECT_EQ(form.Selector().Minimum(), 1);
    EXPECT_EQ(form.Selector().Maximum(), 3);
    EXPECT_EQ(form.Selector().Position(), 1);
    EXPECT_FALSE(form.Changed());
    // The menu open uses exactly one file dialog.
    ASSERT_EQ(platform.Dialogs().size(), 1u);
    EXPECT_EQ(platform.Dialogs()[0].title, "デーベースファイルの指定");
}

// With no relevés the layer count comes from the header value 7 passed to MakeDatabase, and the
// selector range becomes 0 to 1.
TEST_F(FileCommands, AnEmptyDatabaseShowsTwentyRowsForItsHeaderLayerCount) {
    const auto path = MakeDatabase("empty.kpx", {}, 7);
    OpenThroughMenu(path);

    EXPECT_EQ(form.RecordCount(), 0);
    EXPECT_EQ(form.LayerCount(), 7);
    EXPECT_EQ(form.Panel().Text(kST), "7");  // the selector follows the count in force
    EXPECT_EQ(form.Table().PlantRows(), 20);
    EXPECT_EQ(form.Table().LayerColumns(), 7);
    EXPECT_EQ(form.Selector().Minimum(), 0);  // minimum 0 for an empty database
    EXPECT_EQ(form.Selector().Maximum(), 1);
}

// A deleted relevé is shown, not skipped: its ID label reads Deleted and the remark field holds a
// tinted warning, yet Changed stays false.
TEST_F(FileCommands, ADeletedFirstReleveShowsAsDeleted) {
    auto first = Plants("A1", 2);
    first.deleted = true;
    OpenThroughMenu(MakeDatabase("del.kpx", {first, Plants("B2", 2)}));

    EXPECT_EQ(form.CurrentRecord(), 1);
    EXPECT_EQ(form.Panel().LabelCaption(kRN), "Deleted");
    EXPECT_EQ(form.Panel().Text(kRM), "消去されたレコードです、編集できません。");
    EXPECT_EQ(form.Panel().Tint(kRM), FieldTint::Deleted);
    // Display only: the item name itself is untouched.
    EXPECT_EQ(ToQString(form.Panel().Items().names[kRN]), "識別記号");
    EXPECT_FALSE(form.Changed());

    // Moving the selector to relevé 2 brings the label back from the item names.
    form.Selector().SetPosition(2);
    EXPECT_EQ(form.Panel().LabelCaption(kRN), "識別記号");
    EXPECT_EQ(form.Panel().Text(kRN), "B2");
}

// A file dialog that returns no path leaves the open pair, its name and the shown relevé as they
// were.
TEST_F(FileCommands, ACancelledOpenDialogKeepsTheOpenPairAndItsName) {
    const auto path = MakeDatabase("keep.kpx", {Plants("A1", 2)});
    OpenThroughMenu(path);
    platform.ExpectFileDialog(std::nullopt);
    form.FileOpenItemClick();

    EXPECT_TRUE(form.DatabaseOpen());
    EXPECT_EQ(form.DatabaseName(), path);
    EXPECT_EQ(form.Panel().Text(kRN), "A1");
}

TEST_F(FileCommands, APairThatCannotBeOpenedLeavesTheCurrentOneInUse) {
    const auto path = MakeDatabase("keep.kpx", {Plants("A1", 2)});
    const auto broken = MakeDatabase("broken.kpx", {Plants("Z9", 2)});
    // Removing the pair's second file, whose path SubFilePath gives, makes the pair unopenable
    // while its main file still exists.
    QFile::remove(QString::fromStdString(SubFilePath(broken)));
    OpenThroughMenu(path);
    OpenThroughMenu(broken);

    // One message, and the earlier pair stays open with its relevé on screen.
    EXPECT_EQ(platform.TakeMessageTexts(), QStringList{"Can not open data files"});
    EXPECT_TRUE(form.DatabaseOpen());
    EXPECT_EQ(form.DatabaseName(), path);
    EXPECT_EQ(form.Panel().Text(kRN), "A1");
}

// A new pair gets a 256-byte main file and a 512-byte second file and opens empty in the add job
// on record 1 with 22 plant rows; the dialog proposes NewFile.kpx.
TEST_F(FileCommands, CreatingADatabaseEntersTheAddJob) {
    platform.ExpectFileDialog(QString::fromStdString(PathOf("fresh.kpx")));
    form.NewFileItemClick();

    EXPECT_EQ(QFileInfo(QString::fromStdString(PathOf("fresh.kpx"))).size(), 256);
    EXPECT_EQ(QFileInfo(QString::fromStdString(PathOf("fresh.kep"))).size(), 512);
    EXPECT_TRUE(form.DatabaseOpen());
    EXPECT_EQ(form.RecordCount(), 0);
    EXPECT_EQ(form.PresentMaxRec(), "0");
    EXPECT_EQ(form.Job(), JobType::jadd);
    EXPECT_EQ(form.JobCaption(), "新規追加");
    EXPECT_EQ(form.EditN(), 1);
    EXPECT_EQ(form.Table().PlantRows(), 22);
    EXPECT_EQ(platform.Dialogs().at(0).fileName, "NewFile.kpx");
}

// Even when the files cannot be created the form enters the add job, with no database open.
TEST_F(FileCommands, AFailedCreateStillEntersTheAddJob) {
    platform.ExpectFileDialog(QString::fromStdString(PathOf("no/such/dir/x.kpx")));
    form.NewFileItemClick();

    EXPECT_EQ(platform.TakeMessageTexts(), QStringList{"ファイルを作成できません"});
    EXPECT_FALSE(form.DatabaseOpen());
    EXPECT_EQ(form.Job(), JobType::jadd);
}

// The first question is about the same-named file, the second warns that existing data will be
// discarded. Only two Yes answers recreate the target, empty and in the add job; an Abort at
// either keeps the current pair open with its one relevé in the browse job.
TEST_F(FileCommands, OverwritingAnExistingPairAsksTwice) {
    struct Case {
        std::vector<Answer> answers;
        bool recreated;
    } cases[] = {
        {{Answer::Abort}, false},
        {{Answer::Yes, Answer::Abort}, false},
        {{Answer::Yes, Answer::Yes}, true},
    };
    for (const Case& c : cases) {
        const auto current = MakeDatabase("current.kpx", {Plants("A1", 2)});
        const auto target = MakeDatabase("target.kpx", {Plants("T1", 2)});
        OpenThroughMenu(current);
        platform.ExpectFileDialog(QString::fromStdString(target));
        platform.ExpectQuestion("同名のファイルがあります、書き換えますか？", c.answers[0]);
        // The discard warning is queued only when the first answer lets the command reach it.
        if (c.answers.size() > 1) {
            platform.ExpectQuestion("既存データは破棄されます、本当によいですか？", c.answers[1]);
        }
        form.NewFileItemClick();

        // An Abort leaves the pair that was open open and named.
        EXPECT_EQ(form.DatabaseName(), c.recreated ? target : current);
        EXPECT_TRUE(form.DatabaseOpen());
        EXPECT_EQ(form.RecordCount(), c.recreated ? 0 : 1);
        EXPECT_EQ(form.Job(), c.recreated ? JobType::jadd : JobType::jold);
    }
}

// Closing clears the name, the species count and the ID field and leaves the form in the add job
// on record 1.
TEST_F(FileCommands, ClosingShowsNoNameAndTheAddJob) {
    OpenThroughMenu(MakeDatabase("a.kpx", {Plants("A1", 2)}));
    form.CloseFileItemClick();

    EXPECT_FALSE(form.DatabaseOpen());
    EXPECT_EQ(form.PresentFile(), "NoName");
    EXPECT_EQ(form.EditN(), 1);
    EXPECT_EQ(form.SpeciesCounter(), 0);
    EXPECT_EQ(form.Job(), JobType::jadd);
    EXPECT_EQ(form.Panel().Text(kRN), "");
}

TEST_F(FileCommands, AReadOnlyDatabaseCannotBeWritten) {
    const auto path = MakeDatabase("ro.kpx", {Plants("A1", 2)});
    // Making just the main file read-only is enough to disable the writing commands.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    OpenThroughMenu(path);

    for (Command c : {Command::AddNew, Command::SaveToNext, Command::DeleteRel}) {
        EXPECT_FALSE(form.IsEnabled(c)) << static_cast<int>(c);
    }
    form.ChangeJob(JobType::jold);  // a job change does not enable them again
    EXPECT_FALSE(form.IsEnabled(Command::AddNew));
    // Row insertion stays enabled; only the commands that write the file are held off.
    EXPECT_TRUE(form.IsEnabled(Command::InsertRow));
}

// Both answers run against the same pair: Abort leaves the default kLC name in the header, Yes
// stores the edited one, and the title reads VOSK either way.
TEST_F(FileCommands, HeaderWriteEmbedsTheItemNamesOnYesOnly) {
    const auto path = MakeDatabase("h.kpx", {Plants("A1", 2)});
    for (Answer answer : {Answer::Abort, Answer::Yes}) {
        OpenThroughMenu(path);
        ItemNames items = form.Panel().Items();
        items.names[kLC] = ToSjis(QStringLiteral("場所"));
        form.SetItemNames(items);
        platform.ExpectQuestion("項目名をファイルに埋め込みます、よろしいですか？", answer);
        form.HeaderWriteItemClick();

        // A separate Database reads the header straight from the file; it starts from Defaults, so
        // the expected text after Abort is the default name.
        Database db;
        ASSERT_TRUE(db.OpenDatabase(path));
        ItemNames stored = ItemNames::Defaults();
        ASSERT_TRUE(db.ReadItemHeader(stored));
        EXPECT_EQ(ToQString(stored.names[kLC]), answer == Answer::Yes ? "場所" : "調査地名");
        EXPECT_EQ(stored.title, SJIS::Ascii("VOSK"));
    }
}

// ---- jobs ----------------------------------------------------------------------------

TEST_F(FileCommands, EachJobHasItsCaptionAndCommands) {
    // add, finish and thisRec give the expected enabled state of AddNew, FinishAdd and ThisRec in
    // each job; SaveToNext is enabled and AutoRead disabled in every listed job, and the tagged
    // and untagged text jobs share captions.
    struct Case {
        JobType job;
        const char* caption;
        bool add, finish, thisRec;
    } cases[] = {
        {JobType::jold, "閲覧・編集", true, false, false},
        {JobType::jadd, "新規追加", false, true, false},
        {JobType::jcomb, "データ結合", true, false, false},
        {JobType::jnoterec, "単票の出力", true, false, true},
        {JobType::jnotelst, "リスト出力", true, false, false},
        {JobType::jprtrec, "個表印刷", true, false, true},
        {JobType::jprtlst, "リスト印刷", false, false, false},
        {JobType::jwritetxt, "テキスト書出", false, true, false},
        {JobType::jreadtxt, "テキスト読込", false, true, false},
        {JobType::jwritetagged, "テキスト書出", false, true, false},
        {JobType::jreadtagged, "テキスト読込", false, true, false},
        {JobType::jsaverec, "閲覧・編集", true, false, false},
        {JobType::jsearch, "閲覧・編集", true, false, false},
    };
    for (const Case& c : cases) {
        form.ChangeJob(c.job);
        EXPECT_EQ(form.JobCaption(), QString::fromUtf8(c.caption)) << c.caption;
        EXPECT_EQ(form.IsEnabled(Command::AddNew), c.add) << c.caption;
        EXPECT_EQ(form.IsEnabled(Command::FinishAdd), c.finish) << c.caption;
        EXPECT_EQ(form.IsEnabled(Command::ThisRec), c.thisRec) << c.caption;
        EXPECT_TRUE(form.IsEnabled(Command::SaveToNext));
        EXPECT_FALSE(form.IsEnabled(Command::AutoRead));
    }
    // In the search job the caption follows the search kind, also when the kind changes after the
    // job was entered.
    form.SetSearchKind(1);
    form.ChangeJob(JobType::jsearch);
    EXPECT_EQ(form.JobCaption(), "植物名で検索");
    form.SetSearchKind(2);
    EXPECT_EQ(form.JobCaption(), "地名等で検索");
}

// With kana input on, entering the add job asks for katakana in the name box and hiragana in
// EditRem and Edit3, and makes the name box a drop-down, which the browse job turns off.
TEST_F(FileCommands, TheAddJobAsksForKanaInputWhenTheOptionIsOn) {
    form.ChangeJob(JobType::jadd);
    EXPECT_EQ(platform.inputModes.at("GetNameList"), InputMode::Katakana);
    EXPECT_EQ(platform.inputModes.at("EditRem"), InputMode::Hiragana);
    EXPECT_EQ(platform.inputModes.at("Edit3"), InputMode::Hiragana);
    EXPECT_TRUE(form.NameBoxDropDown());
    form.ChangeJob(JobType::jold);
    EXPECT_FALSE(form.NameBoxDropDown());
}

// ---- dropped files -------------------------------------------------------------------

class RecordingImport : public ImportSession {
  public:
    // Records each start and reports success; ReadNext never yields a record and Finish only
    // counts calls, so tests see which path and format the form chose.
    bool Start(MainForm&, const std::string& path, TextFormat format) override {
        started.emplace_back(path, format);
        return true;
    }
    bool ReadNext(MainForm&) override { return false; }
    void Finish(MainForm&) override { ++finished; }
    std::vector<std::pair<std::string, TextFormat>> started;
    int finished = 0;
};

// A name ending in -tag.txt starts a tagged import and other lowercase .txt names an untagged one,
// a.txt.bak included, each switching to its read job.
TEST_F(FileCommands, DroppedTextFilesStartTheirImportByCaseSensitiveName) {
    RecordingImport import;
    form.SetImportSession(&import);
    OpenThroughMenu(MakeDatabase("field.kpx", {Plants("F1", 2)}));
    struct Case {
        const char* name;
        JobType job;
        TextFormat format;
    } cases[] = {
        {"survey-tag.txt", JobType::jreadtagged, TextFormat::Tagged},
        {"survey.txt", JobType::jreadtxt, TextFormat::Untagged},
        {"a.txt.bak", JobType::jreadtxt, TextFormat::Untagged},
    };
    for (const Case& c : cases) {
        // Only the first dropped path is used; the second is never opened.
        form.FilesDropped({QString::fromStdString(PathOf(c.name)), "/ignored/second.kpx"});
        EXPECT_EQ(form.Job(), c.job) << c.name;
        ASSERT_FALSE(import.started.empty());
        EXPECT_EQ(import.started.back(), std::make_pair(PathOf(c.name), c.format));
    }
}

// Any other drop, the second file .kep and the upper-case Field.TXT included, opens the pair named
// by the dropped file's base name.
TEST_F(FileCommands, ADroppedFileOtherwiseOpensItsPair) {
    const auto path = MakeDatabase("Field.kpx", {Plants("F1", 2)});
    for (const char* dropped : {"Field.kep", "Field.TXT", "Field.kpx"}) {
        form.CloseFileItemClick();
        form.FilesDropped({QString::fromStdString(PathOf(dropped))});
        EXPECT_TRUE(form.DatabaseOpen()) << dropped;
        EXPECT_EQ(form.DatabaseName(), path);
        EXPECT_EQ(form.Panel().Text(kRN), "F1");
    }
}

// A drop whose pair is absent gives one message and keeps the open pair in use.
TEST_F(FileCommands, ADroppedFileWithoutItsPairChangesNothing) {
    const auto path = MakeDatabase("a.kpx", {Plants("A1", 2)});
    OpenThroughMenu(path);
    form.FilesDropped({QString::fromStdString(PathOf("missing.kep"))});

    EXPECT_EQ(platform.TakeMessageTexts().size(), 1);
    EXPECT_EQ(form.DatabaseName(), path);
    EXPECT_TRUE(form.DatabaseOpen());
}

// Text imports need an open database: the drop gives a message, the job stays jold and no import
// starts.
TEST_F(FileCommands, ADroppedTextFileWithNoDatabaseOpenStartsNothing) {
    RecordingImport import;
    form.SetImportSession(&import);
    form.FilesDropped({"/tmp/x-tag.txt"});
    EXPECT_EQ(platform.TakeMessageTexts(), QStringList{"データファイルが用意されていません"});
    EXPECT_EQ(form.Job(), JobType::jold);
    EXPECT_TRUE(import.started.empty());
}

}  // namespace
}  // namespace kep::test
