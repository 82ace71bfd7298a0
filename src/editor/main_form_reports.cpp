// The relevé sheet and list reports through the range panel, and the structure inspection,
// all written into the notebook.
#include "editor/main_form.h"
#include "editor/qt_text.h"
#include "editor/walk_progress.h"
#include "reports/list_report.h"
#include "reports/report_text.h"
#include "reports/sheet_report.h"
#include "store/inspect.h"

namespace kep {

// Registers NoteSheet as the jnoterec job's range operation, then opens the range panel from the
// current record to the last, so the panel's OK button runs it. Does nothing without an open
// database or when GuardUnsaved refuses.
void MainForm::NoteSheetItemClick() {
    if (!DatabaseOpen() || !GuardUnsaved()) return;
    SetRangeOperation(JobType::jnoterec, [this](long long a, long long b) { NoteSheet(a, b); });
    ChangeJob(JobType::jnoterec);
    GetRange(QStringLiteral("レコード単票を出力する"), state_.currentRecord, RecordCount());
}

// Same flow as the sheet command, for the ID-and-remarks list under jnotelst.
void MainForm::NoteListItemClick() {
    if (!DatabaseOpen() || !GuardUnsaved()) return;
    SetRangeOperation(JobType::jnotelst, [this](long long a, long long b) { NoteList(a, b); });
    ChangeJob(JobType::jnotelst);
    GetRange(QStringLiteral("レコードのＩＤと備考をリスト化"), state_.currentRecord, RecordCount());
}

void MainForm::NoteSheet(long long first, long long last) {
    // The report is handed the scratch relevé from WalkReleve, not releve_, which holds the relevé
    // on screen.
    RangeReport(kSheetReportTitle, first, last, [&](WalkProgress& progress) {
        return kep::NoteSheet(*db_, panel_.Items(), ToSjis(presentFile_), first, last, WalkReleve(),
                              std::ref(progress));
    });
}

void MainForm::NoteList(long long first, long long last) {
    RangeReport(kListReportTitle, first, last, [&](WalkProgress& progress) {
        return kep::NoteList(*db_, ToSjis(presentFile_), first, last, WalkReleve(),
                             std::ref(progress));
    });
}

void MainForm::RangeReport(const std::string& title, long long first, long long last,
                           const std::function<std::vector<SJIS>(WalkProgress&)>& report) {
    // A range CheckReportRange rejects is only reported, and no notebook is opened.
    if (auto message = CheckReportRange(first, last, RecordCount())) {
        platform_.Information(QString::fromStdString(*message));
        return;
    }
    OpenMemoForm(title, NotebookMode::Report);
    {
        // This scope ends the sequential reads and the progress before the notebook is announced
        // as changed.
        SequentialReads ahead(*db_);
        WalkProgress progress(platform_, first, last);
        notebook_.Add(report(progress));
    }
    emit notebookChanged();
}

void MainForm::FileInspectItemClick() {
    // Needs an open database with at least one record; otherwise nothing happens.
    if (!DatabaseOpen() || RecordCount() < 1) return;
    // Mode 0 keeps the caption; the inspection's own lines replace the text.
    OpenMemoForm("データファイルの検査", NotebookMode::Inspection);
    notebook_.Clear();
    {
        BusyCursor busy(platform_);
        notebook_.Add(InspectionLines(*db_, state_.databaseName, state_.currentRecord));
    }
    emit notebookChanged();
    Emit();
}

}  // namespace kep
