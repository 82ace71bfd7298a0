// The search job: the search panel, the onward and from-the-top scans and their end.
#include "editor/main_form.h"
#include "editor/walk_progress.h"
#include "search/record_search.h"
#include "text/fixed_width.h"

namespace kep {

Releve& MainForm::WalkReleve() {
    if (!walk_) walk_ = std::make_unique<Releve>();
    return *walk_;
}

void MainForm::FindPlantItemClick() {
    SetSearchKind(1);
    GetSearchWord();
}

void MainForm::FindLocItemClick() {
    SetSearchKind(2);
    GetSearchWord();
}

void MainForm::GetSearchWord() {
    if (!DatabaseOpen()) {
        platform_.Information(QStringLiteral("データファイルが用意されていません"));
        return;
    }
    // A hit replaces the screen; typed data is saved or dropped first, as on every move.
    if (state_.job != JobType::jsearch && !GuardUnsaved()) return;
    ChangeJob(JobType::jsearch);
    const bool plants = state_.searchKind == 1;
    search_.visible = true;
    search_.label = plants ? QStringLiteral("植物") : QStringLiteral("地名");
    platform_.SetInputMode(QStringLiteral("EditSearchWord"),
                           plants ? InputMode::Katakana : InputMode::Hiragana);
    emit searchPanelChanged();
}

void MainForm::EditSearchWordChange(const QString& text) {
    search_.word = text.left(SearchPanelState::kMaxWordChars);
}

void MainForm::BtnToSearchClick() {
    // The relevé on screen is not examined again.
    RunSearch(state_.currentRecord + 1);
}

void MainForm::BtnSearchTopClick() {
    RunSearch(1);
}

void MainForm::RunSearch(long long from) {
    if (!SearchPanelVisible() || !DatabaseOpen()) return;
    const SearchKind kind = state_.searchKind == 1 ? SearchKind::Plant : SearchKind::Place;
    const std::string typed = search_.word.toStdString();
    if (TrimBytes(typed).empty()) return;  // an empty word does nothing
    const SearchWord word = PrepareSearchWord(typed, kind);
    if (!word.ok()) {
        platform_.Information(QString::fromStdString(word.error));
        return;
    }
    if (!GuardUnsaved()) return;
    const long long shown = editN_;
    SearchOutcome outcome;
    {
        BusyCursor busy(platform_);
        SequentialReads ahead(*db_);
        // The record number box counts along, as the scan's progress.
        WalkProgress progress(platform_, from, RecordCount(), [this](long long n) {
            editN_ = n;
            Emit();
        });
        outcome = kep::FindPlantEtc(*db_, kind, word.word, from, WalkReleve(), std::ref(progress));
    }
    if (outcome.cancelled) {
        // Stopped by the user: the relevé on screen stays, and so does the search.
        editN_ = shown;
        Emit();
    } else if (outcome.hit) {
        ShowSearchHit(outcome.hit->record, outcome.hit->field, outcome.hit->row);
    } else {
        EndSearchWithoutHit();
    }
}

void MainForm::ShowSearchHit(long long record, int field, int row) {
    // In the search job the selector only moves CurrentRecord and EditN.
    selector_.SetPosition(record);
    state_.currentRecord = record;
    editN_ = record;
    *releve_ = *walk_;
    ShowReleve(field, row);
    if (row > 0) emit plantRowToTop(row);
}

// Ran off the end: no message; browsing resumes at the last relevé.
void MainForm::EndSearchWithoutHit() {
    search_.visible = false;
    emit searchPanelChanged();
    ChangeJob(JobType::jold);
    state_.currentRecord = RecordCount();
    MoveSelectorTo(RecordCount());
}

void MainForm::BtnCanceSearchClick() {
    search_.visible = false;
    emit searchPanelChanged();
    table_.ClearMarks();
    ChangeJob(JobType::jold);
    // The scroll bar may have moved during the search without reading; show what it names,
    // unless the screen holds typed data.
    if (Changed()) return Emit();
    MoveSelectorTo(state_.currentRecord);
}

}  // namespace kep
