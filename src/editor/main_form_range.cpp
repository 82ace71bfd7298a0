#include "editor/main_form.h"

namespace kep {

void MainForm::GetRange(const QString& title, long long start, long long end) {
    platform_.SetInputMode(QStringLiteral("MainForm"), InputMode::Off);
    range_.visible = true;
    range_.title = title;
    range_.maximum = std::max(1LL, end);
    range_.start = std::clamp(start, 1LL, range_.maximum);
    range_.end = std::clamp(end, 1LL, range_.maximum);
    range_.thisRecVisible = state_.job == JobType::jnoterec || state_.job == JobType::jprtrec;
    emit rangePanelChanged();
}

void MainForm::SetRangeValues(long long start, long long end) {
    range_.start = std::clamp(start, 1LL, range_.maximum);
    range_.end = std::clamp(end, 1LL, range_.maximum);
    emit rangePanelChanged();
}

void MainForm::BtnRangeOKClick() {
    const long long first = range_.start;
    const long long last = range_.end;
    if (first > last) {
        // The panel stays open with its values, so the user can correct them or cancel.
        platform_.Information(
            QStringLiteral("範囲の始めが終わりより後です。範囲を指定し直してください。"));
        return;
    }
    range_.visible = false;
    emit rangePanelChanged();
    {
        BusyCursor busy(platform_);
        if (state_.job == JobType::jcomb) {
            CombineRange(first, last);
        } else if (auto op = rangeOperations_.find(state_.job); op != rangeOperations_.end()) {
            op->second(first, last);
        }
    }
    ChangeJob(JobType::jold);
    MoveSelectorTo(last);
}

void MainForm::BtnThisRecClick() {
    range_.start = range_.end = std::max(1LL, state_.currentRecord);
    BtnRangeOKClick();
}

void MainForm::BtnRangeCancelClick() {
    const bool merging = state_.job == JobType::jcomb || state_.otherDatabaseOpen;
    range_.visible = false;
    emit rangePanelChanged();
    if (merging) {
        other_.reset();
        state_.otherDatabaseOpen = false;
        if (!DatabaseOpen()) ReopenDatabase();
        presentFile_ = QString::fromStdString(DatabaseBaseName(state_.databaseName));
        UpdateSelectorRange();
    }
    ChangeJob(JobType::jold);
    if (!merging) return;
    // The relevé on screen and the chain in memory must belong together: re-read the one
    // shown, unless the user has typed over it (then its chain was never replaced).
    state_.currentRecord = editN_;
    if (!Changed() && editN_ >= 1 && editN_ <= RecordCount()) MoveSelectorTo(editN_);
    Emit();
}

void MainForm::UpdateSelectorRange() {
    const long long count = RecordCount();
    presentMaxRec_ = count;
    selector_.Reset(count != 0 ? 1 : 0, count > 0 ? count : 1, selector_.Position());
    Emit();
}

// Moves the selector and shows what it points at exactly once.
void MainForm::MoveSelectorTo(long long position) {
    if (!selector_.SetPosition(position)) JumpToScrollBarChange();
}

}  // namespace kep
