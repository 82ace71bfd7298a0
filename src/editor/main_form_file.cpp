/*
 * Runs the file menu's database commands: new, open, close, header write, opening by drop, quit,
 * and merging another database into the open one. Commands that could drop typed data pass
 * GuardUnsaved first, and each command that replaces the open database calls CloseFile before the
 * new name is stored and shown. DisplayFileStatus then refreshes presentFile_, presentMaxRec_ and
 * the selector range from db_. A merge takes two calls: FileCombItemClick closes db_, opens the
 * other database into other_ and asks for a range; CombineRange then reopens db_, appends that
 * range and releases other_.
 */
#include <QFileInfo>

#include "editor/main_form.h"
#include "editor/qt_text.h"
#include "store/merge.h"
#include "store/record_file.h"

namespace kep {
namespace {

// The one filter offered by the new, open and merge dialogs.
const QString kDatabaseFilter = QStringLiteral("植生データベース (*.kpx)");

QString FolderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

}  // namespace

// The panel's item names, with layer count and domDigits taken from state_ rather than the panel;
// used for both creating a database and rewriting its header.
ItemNames MainForm::HeaderItems() const {
    ItemNames items = panel_.Items();
    items.title = SJIS::Ascii("VOSK");  // headers written here always carry this title
    items.layerCount = state_.layerCount;
    items.domDigits = state_.domDigits;
    return items;
}

// Typed data is never dropped without a question; false when the command must stop
// (the user wanted it saved and saving failed or was declined).
bool MainForm::GuardUnsaved() {
    return IFDatachanged();
}

void MainForm::NewFileItemClick() {
    // The guard runs before the dialog here, so a declined save stops the command before any file
    // is chosen.
    if (!GuardUnsaved()) return;
    FileDialogRequest request{
        QString(),       {kDatabaseFilter}, 0, QStringLiteral("kpx"), QStringLiteral("NewFile.kpx"),
        dialogDirectory_};
    const auto chosen = platform_.OpenFileName(request);
    if (!chosen) return;
    // Both the main file and its sub file are checked, so either one existing is enough to raise
    // the two questions.
    const std::string path = MainFilePath(chosen->toStdString());
    if (FileExists(path) || FileExists(SubFilePath(path))) {
        Question q{QStringLiteral("同名のファイルがあります、書き換えますか？"), Buttons::YesAbort};
        if (platform_.Ask(q) != Answer::Yes) return;
        q.text = QStringLiteral("既存データは破棄されます、本当によいですか？");
        if (platform_.Ask(q) != Answer::Yes) return;
    }
    // Only now is the open pair given up, so an Abort leaves it open and named.
    CloseFile();
    state_.databaseName = path;
    // A failed create is only reported; the steps below still run with the new name in state_.
    if (!db_->CreateDatabase(path, HeaderItems())) {
        platform_.Error(QStringLiteral("ファイルを作成できません"));
    }
    ClearPlotData();
    DisplayFileStatus();
    // ChangeJob comes before GotoAddItemClick, which then runs in the add job.
    ChangeJob(JobType::jadd);
    GotoAddItemClick();
}

void MainForm::FileOpenItemClick() {
    FileDialogRequest request{QStringLiteral("デーベースファイルの指定"),
                              {kDatabaseFilter},
                              0,
                              QStringLiteral("kpx"),
                              QStringLiteral("*.kpx"),
                              dialogDirectory_};
    // A cancelled dialog keeps the open pair and its name.
    const auto chosen = platform_.OpenFileName(request);
    if (!chosen) return;
    // Asked only after a file is chosen, so cancelling the dialog asks nothing.
    if (!GuardUnsaved()) return;
    dialogDirectory_ = FolderOf(*chosen);
    OpenDatabaseFile(chosen->toStdString());
}

bool MainForm::OpenDatabaseFile(const std::string& path) {
    // The new pair is opened beside the old one, so a failure leaves the old one in use.
    auto next = std::make_unique<Database>();
    // On failure db_ is untouched and the caller gets false.
    if (!next->OpenDatabase(path)) {
        platform_.Error(QStringLiteral("Can not open data files"));
        return false;
    }
    // CloseFile also sets the job to jadd directly, which is why ChangeJob(jold) follows below.
    CloseFile();
    db_ = std::move(next);
    state_.databaseName = db_->mainPath();
    ItemNames items = panel_.Items();
    // If no header can be read, the panel keeps its current item names and state_ keeps its layer
    // count and digits.
    if (db_->ReadItemHeader(items)) {
        panel_.SetItemNames(items);
        state_.databaseTitle = items.title;
        SetLayerCount(items.layerCount);
        state_.domDigits = items.domDigits;
        panel_.SetText(kDM, QString::number(items.domDigits));
    }
    ChangeJob(JobType::jold);
    state_.currentRecord = 1;
    editN_ = 1;
    // Three cases: no records shows an empty relevé, a non-negative read of record 1 shows it, and
    // a negative result shows the deleted state.
    if (RecordCount() <= 0) {
        ShowEmptyReleve();
    } else if (db_->ReadReleve(1, *releve_) >= 0) {
        state_.plantCount = releve_->plantCount;
        ShowReleve(0, 1);
    } else {
        ShowDeletedState();
    }
    DisplayFileStatus();
    return true;
}

void MainForm::CloseFileItemClick() {
    if (!GuardUnsaved()) return;
    CloseFile();
}

// Closing as the open, new and merge commands do it, without a question.
void MainForm::CloseFile() {
    db_->CloseDatabase();
    // Only the merge and untagged-text jobs reset the record position and the shown record count
    // here.
    if (state_.job == JobType::jcomb || state_.job == JobType::jreadtxt) {
        state_.currentRecord = 0;
        presentMaxRec_ = 0;
    }
    panel_.SetAllItemsInUse();
    table_.ClearMarks();
    // The empty shape DisplayFileStatus also uses: with 0 records it resets to (0, 1, 0).
    selector_.Reset(0, 1, 0);
    presentFile_ = QStringLiteral("NoName");
    editN_ = 1;
    speciesCounter_ = 0;
    state_.job = JobType::jadd;  // set directly, without the job change's other effects
    ClearPlotData();
    table_.ClearPlantTable();
    Emit();
}

void MainForm::DisplayFileStatus() {
    presentFile_ = QString::fromStdString(DatabaseBaseName(state_.databaseName));
    presentMaxRec_ = RecordCount();
    const long long count = RecordCount();
    // Example: 12 records gives Reset(1, 12, 1); 0 records gives Reset(0, 1, 0), so the upper
    // bound never drops below 1.
    const long long min = count != 0 ? 1 : 0;
    // The caller has shown the relevé already; the selector only follows.
    selector_.Reset(min, count > 0 ? count : 1, min);
    Emit();
}

void MainForm::HeaderWriteItemClick() {
    if (!DatabaseOpen()) return;
    Question q{QStringLiteral("項目名をファイルに埋め込みます、よろしいですか？"),
               Buttons::YesAbort};
    if (platform_.Ask(q) != Answer::Yes) return;
    // A read-only database gets its own message; any other failure is reported as an I/O error.
    if (!db_->WriteItemHeader(HeaderItems())) {
        platform_.Error(QString::fromUtf8(
            StoreErrorMessage(db_->IsReadOnly() ? StoreError::ReadOnly : StoreError::IoError)));
    }
}

void MainForm::FilesDropped(const QStringList& paths) {
    if (paths.isEmpty()) return;
    // Only the first dropped path is used, cut to 1022 characters.
    const QString path = paths.first().left(1022);
    // Case-sensitive on purpose: "x.TXT" is taken for a database name.
    if (path.contains(QStringLiteral("tag.txt"))) {
        if (GuardUnsaved()) StartImport(path, TextFormat::Tagged);
        return;
    }
    // Tested after "tag.txt" because every tagged name also contains ".txt".
    if (path.contains(QStringLiteral(".txt"))) {
        if (GuardUnsaved()) StartImport(path, TextFormat::Untagged);
        return;
    }
    // Any other path is taken as a database name and turned into its main file path.
    const std::string main = MainFilePath(path.toStdString());
    if (!FileExists(main)) {
        platform_.Information(QStringLiteral("データベースが見つかりません：") +
                              QString::fromStdString(main));
        return;
    }
    // The guard is asked only once the main file is known to exist.
    if (!GuardUnsaved()) return;
    dialogDirectory_ = FolderOf(path);
    OpenDatabaseFile(main);
}

bool MainForm::QuitItemClick() {
    // False keeps the window open.
    if (!GuardUnsaved()) return false;
    // Only the database is closed; CloseFile's resets of the form are skipped on quit.
    db_->CloseDatabase();
    Emit();
    return true;
}

// ---- merge ---------------------------------------------------------------------------

void MainForm::FileCombItemClick() {
    if (!DatabaseOpen()) {
        platform_.Information(QStringLiteral("データファイルが用意されていません"));
        return;
    }
    if (!GuardUnsaved()) return;
    ChangeJob(JobType::jcomb);
    // db_ stays closed while the other database is chosen and its range asked for.
    db_->CloseDatabase();
    state_.currentRecord = 0;
    presentMaxRec_ = 0;
    presentFile_ = QStringLiteral("No File");
    Emit();
    FileDialogRequest request{
        QStringLiteral("読込むファイル"), {kDatabaseFilter}, 0, QStringLiteral("kpx"),
        QStringLiteral("*.kpx"),          dialogDirectory_};
    const auto chosen = platform_.OpenFileName(request);
    if (chosen) {
        other_ = std::make_unique<Database>();
        if (!other_->OpenDatabase(chosen->toStdString())) {
            platform_.Error(QStringLiteral("Can not open data files"));
            platform_.Error(QStringLiteral("読込むファイルが開けません"));
            other_.reset();
        } else {
            state_.otherDatabaseOpen = true;
            presentFile_ = QString::fromStdString(DatabaseBaseName(other_->mainPath()));
            presentMaxRec_ = other_->RecordCount();
            // Returning here leaves the job at jcomb and db_ closed until the range answer
            // arrives.
            GetRange(QFileInfo(*chosen).fileName() + QStringLiteral("から"), 1,
                     other_->RecordCount());
            return;
        }
    }
    // Nothing to merge: back to the pair that was open, showing what it showed.
    BtnRangeCancelClick();
}

void MainForm::CombineRange(long long first, long long last) {
    // The open database is reopened before merging and again after other_ is released.
    ReopenDatabase();
    MergeResult result;
    // If either database is missing, result stays default-constructed and nothing is appended.
    if (DatabaseOpen() && other_) result = CombineFiles(*db_, *other_, first, last);
    other_.reset();
    state_.otherDatabaseOpen = false;
    ReopenDatabase();
    if (result.error != StoreError::None) {
        platform_.Error(QString::fromUtf8(StoreErrorMessage(result.error)));
    }
    // The appended count is shown even after an error message.
    platform_.Information(QString::fromStdString(MergeMessage(result.appended)));
    // The current record moves to the last record.
    state_.currentRecord = RecordCount();
    UpdateSelectorRange();
}

}  // namespace kep
