/*
 * Implements the window model's core handlers: component wiring, command enabling, job changes,
 * site panel edits, plant table commands and the data check. Handlers read and update the shared
 * EditorState and delegate the work to SitePanel, PlantTable and DataCheck. They raise
 * stateChanged through Emit so the view redraws. Questions, warnings, the clipboard and
 * per-control input methods all go through Platform. The data check runs in two steps:
 * RunDataCheck marks the table, then QueryDataCheck asks the user and records checkAccepted.
 */
#include "editor/main_form.h"

#include "editor/conversion.h"
#include "editor/names/pasted_names.h"
#include "editor/qt_text.h"
#include "text/numbers.h"

namespace kep {

// The panel and the table are built on state_, which is declared before them, so they see the
// initialised state.
MainForm::MainForm(Platform& platform, QObject* parent)
    : QObject(parent),
      platform_(platform),
      db_(std::make_unique<Database>()),
      releve_(std::make_unique<Releve>()) {
    // Scroll bar moves, plant count changes and cell moves are routed to handlers before the
    // fields show the state's initial layer count and dominance digits.
    connect(&selector_, &RecordSelector::positionChanged, this,
            [this] { JumpToScrollBarChange(); });
    connect(&table_, &PlantTable::plantCountChanged, this, [this] { OnPlantCountChanged(); });
    connect(&table_, &PlantTable::currentCellChanged, this,
            [this](int, int column) { OnCurrentCellChanged(column); });
    panel_.SetText(kST, QString::number(state_.layerCount));
    panel_.SetText(kDM, QString::number(state_.domDigits));
    panel_.EnableLayerFields(state_.layerCount);
    // Plot data starts cleared, stamped with the platform's current date.
    panel_.ClearPlotData(Today());
}

MainForm::~MainForm() = default;

QString MainForm::Today() const {
    // Eight digits with no separators: year, month, day.
    return platform_.Today().toString(QStringLiteral("yyyyMMdd"));
}

std::optional<BoxPosition> MainForm::At(int dx, int dy) const {
    // Dialog positions are offsets from the window's top-left corner. With the default 50, 50,
    // At(100, 260) gives 150, 310. A position is always returned.
    return BoxPosition{windowLeft_ + dx, windowTop_ + dy};
}

QString MainForm::JobCaption() const {
    return kep::JobCaption(state_.job, state_.searchKind);
}

bool MainForm::IsEnabled(Command command) const {
    // One relevé in memory: nothing may touch it while a range job walks the database.
    if (longWork_) return false;
    // The job's view table decides each command; writability is added only for the commands that
    // store or delete.
    const JobView& view = JobViewFor(state_.job);
    // A read-only pair can be browsed, never written, whatever the job.
    const bool writable = !(db_->IsOpen() && db_->IsReadOnly());
    switch (command) {
        case Command::AddNew:
            return view.addNew && writable;
        case Command::FinishAdd:
            return view.finishAdd;
        case Command::SaveToNext:
            return view.saveToNext && writable;
        case Command::AutoRead:
            // AutoRead does not depend on the job; it follows SetAutoReadEnabled.
            return autoRead_;
        case Command::InsertRow:
            return view.insertRow;
        case Command::DeleteRow:
            return view.deleteRow;
        case Command::DeleteRel:
            return writable;
        case Command::ThisRec:
            return view.thisRec;
    }
    // Reached only for a Command value outside the listed cases.
    return false;
}

void MainForm::SetWindowPosition(int left, int top) {
    windowLeft_ = left;
    windowTop_ = top;
}

void MainForm::SetItemNames(const ItemNames& items) {
    panel_.SetItemNames(items);
}

bool MainForm::SetLayerCount(int layerCount) {
    // A refused count leaves both the state and the field unchanged.
    if (!IsKnownLayerCount(layerCount)) {
        platform_.Warning(QStringLiteral("階層数 %1 は使えません（0, 1, 2, 3, 5, 7 のいずれか）。")
                              .arg(layerCount));
        return false;
    }
    state_.layerCount = layerCount;
    panel_.SetText(kST, QString::number(layerCount));
    return true;
}

void MainForm::SetImportedSpeciesCount(int count) {
    // Out-of-range counts are pinned: a negative count becomes 0, and one above kMaxPlants becomes
    // kMaxPlants.
    state_.importedSpeciesCount = std::clamp(count, 0, kMaxPlants);
}

void MainForm::SetAutoReadEnabled(bool on) {
    autoRead_ = on;
    Emit();
}

void MainForm::SetRangeOperation(JobType job, RangeOperation operation) {
    // A second call for the same job replaces the earlier operation.
    rangeOperations_[job] = std::move(operation);
}

void MainForm::ChangeJob(JobType job) {
    state_.job = job;
    // The drop-down is reset for every job and turned back on only for jadd, as the DropList
    // option says.
    nameBoxDropDown_ = false;
    if (job == JobType::jadd) {
        // Adding appends to the pair by name; reopening it refreshes the counts.
        if (db_->IsOpen()) ReopenDatabase();
        nameBoxDropDown_ = options_.dropList;
        ApplyAddJobInputModes();
    }
    Emit();
}

// Names in katakana, locality and remarks in hiragana, when the program governs the input
// method at all; without KanaName the modes stay as the user left them.
void MainForm::ApplyAddJobInputModes() {
    if (!options_.kanaName) return;
    nameBoxMode_ = InputMode::Katakana;
    platform_.SetInputMode(QStringLiteral("GetNameList"), InputMode::Katakana);
    platform_.SetInputMode(QStringLiteral("Edit3"), InputMode::Hiragana);
    platform_.SetInputMode(QStringLiteral("EditRem"), InputMode::Hiragana);
}

// A name typed straight into the table gets the name box's input method; dominance codes
// are direct alphanumerics.
void MainForm::OnCurrentCellChanged(int column) {
    // Column 1 holds plant names; every other column gets the input method switched off.
    platform_.SetInputMode(QStringLiteral("PlantsTable"),
                           column == 1 ? nameBoxMode_ : InputMode::Off);
}

bool MainForm::ReopenDatabase() {
    if (!db_->OpenDatabase(state_.databaseName)) {
        platform_.Error(QStringLiteral("Can not open data files"));
        // Emitting on failure lets the view show the database state after the failed open.
        Emit();
        return false;
    }
    return true;
}

// ---- site panel ----------------------------------------------------------------------

void MainForm::FieldEdited(int field, const QString& text) {
    // Field numbers outside kFirstEdit..kFieldCount-1 are ignored.
    if (field < kFirstEdit || field >= kFieldCount) return;
    // A refused edit only beeps; the field's own handler below still runs with the typed text.
    if (!panel_.ApplyUserEdit(field, text)) platform_.Beep();  // stop at the field's width
    // The layer, dominance and kLA fields have handlers of their own and are not marked here.
    // Other fields are marked only in jobs that mark edits.
    if (field == kST) {
        EditLayerChange(text);
    } else if (field == kDM) {
        EditDomTypeChange(text);
    } else if (field == kLA) {
        Edit5Change();
    } else if (JobMarksEdits(state_.job)) {
        panel_.MarkChanged(field);
    }
}

int MainForm::FieldKeyDown(int field, NavKey key) {
    // Enter in the species field commits the count before the focus moves on.
    if (field == kNS && key == NavKey::Enter) NumberOfSpeciesChange();
    return panel_.FocusTargetFrom(field, key);
}

void MainForm::EditLayerChange(const QString& text) {
    Question q{QStringLiteral("階層数の増減は１段階のみ可能です。\nまた、減少する階層のデータは失わ"
                              "れます。続けますか？"),
               Buttons::YesNo, MessageKind::Warning, At(100, 260)};
    // The count in force is kept so that any refusal can write it back into the field.
    const int now = state_.layerCount;
    auto restore = [&] { panel_.SetText(kST, QString::number(now)); };
    // The question comes first, before the typed value is read at all.
    if (platform_.Ask(q) != Answer::Yes) return restore();
    const auto v = StrictInt(text.toStdString());
    static constexpr int kOrder[] = {1, 2, 3, 5, 7};
    // The rank is a position in 1, 2, 3, 5, 7, so one step means a neighbour. From 3 (rank 2), 5
    // (rank 3) passes and 7 (rank 4) is refused. A value outside the list ranks -10.
    auto rank = [](long long n) {
        for (int i = 0; i < 5; ++i) {
            if (kOrder[i] == n) return i;
        }
        return -10;
    };
    if (!v || rank(*v) < 0 || std::abs(rank(*v) - rank(now)) > 1) return restore();
    const int next = static_cast<int>(*v);
    // The table can refuse the new column count; the state then keeps the old count.
    if (next != now && table_.ChangeTableColum(next)) {
        state_.layerCount = next;
        panel_.EnableLayerFields(next);
    }
    // The field is rewritten from the state, so it shows the count actually in force.
    panel_.SetText(kST, QString::number(state_.layerCount));
    panel_.MarkChanged(kST);
    Emit();
}

void MainForm::EditDomTypeChange(const QString& text) {
    const auto v = StrictInt(text.toStdString());
    // Text that is not a strict integer falls back to 2 digits.
    state_.domDigits = v ? static_cast<int>(*v) : 2;
    // The field is marked as changed only once the relevé has plants.
    if (state_.plantCount > 0) panel_.MarkChanged(kDM);
}

void MainForm::NumberOfSpeciesChange() {
    const int previous = state_.plantCount;
    const auto v = StrictInt(panel_.Bytes(kNS).view());
    // Unreadable text gets the conversion message and an out-of-range number the range message;
    // either way the previous count is written back.
    if (!v || *v < 0 || *v > kMaxPlants) {
        platform_.Warning(v ? QStringLiteral("出現種数は 0 から 360 までです。")
                            : ConversionErrorMessage(panel_.Text(kNS)));
        panel_.SetText(kNS, QString::number(previous));
        return;
    }
    int count = static_cast<int>(*v);
    // The count never drops below the number of imported species.
    count = std::max(count, state_.importedSpeciesCount);
    state_.plantCount = count;
    const int imported = state_.importedSpeciesCount;
    // The row count is at least 22 and at least count + 1, capped at kMaxPlants. With 30 imported
    // species and a count of 40: 32, then 41. With 10 imported and a count of 5: 22.
    int rows = imported > 20 ? imported + 2 : 22;
    rows = std::min(std::max(rows, count + 1), kMaxPlants);
    // When the count shrinks, the new count is passed as the second argument; otherwise kMaxPlants
    // is passed.
    table_.ResizeRows(rows, count < previous ? count : kMaxPlants);
    Emit();
}

void MainForm::LabelSpNClick() {
    // Only the field text changes; the state takes the count when the field is committed with
    // Enter.
    panel_.SetText(kNS, QString::number(speciesCounter_));
}

void MainForm::OnPlantCountChanged() {
    speciesCounter_ = state_.plantCount;
    // The species field follows the table only while the SpCount option is on.
    if (options_.spCount) panel_.SetText(kNS, QString::number(state_.plantCount));
    Emit();
}

// ---- plant table ---------------------------------------------------------------------

void MainForm::ActOn(const TableOutcome& outcome) {
    if (outcome.beep) platform_.Beep();
    // kFocusStay means the focus stays where it is, so no request is sent.
    if (outcome.focus != kFocusStay) emit focusRequested(outcome.focus, outcome.nameBoxText);
}

void MainForm::PlantsTableKeyDown(TableKey key) {
    ActOn(table_.KeyDown(key, options_));
}

void MainForm::PlantsTableKeyPress(QChar ch) {
    // With the drop list the name box takes over; the character goes along and completes.
    const bool toNameBox = table_.CurrentColumn() == 1 && options_.dropList;
    // The character is kept only when the table has plant rows to complete against.
    if (toNameBox && table_.PlantRows() > 0) pendingTyped_ = QString(ch);
    ActOn(table_.KeyPress(ch, options_));
}

void MainForm::PlantsTableEnter() {
    // Only while adding with the drop list does Enter in the name column hand the cell's name to
    // the name box.
    if (state_.job == JobType::jadd && table_.CurrentColumn() == 1 && options_.dropList) {
        const SJIS& name = table_.Cell(table_.CurrentRow(), 1);
        emit focusRequested(kFocusNameBox, ShownText(name.view()));
    }
}

void MainForm::PlantsTableCellEdited(int row, int column, const QString& text) {
    // The cell text is converted to SJIS before the table stores it.
    table_.UserSetCell(row, column, ToSjis(text));
}

void MainForm::PlantsTableDragDrop(int fromRow, int fromColumn, int toRow, int toColumn) {
    table_.DragCode(fromRow, fromColumn, toRow, toColumn);
}

// Inserting or deleting a row changes the species field as if the user had typed in it.
void MainForm::MarkSpeciesField() {
    if (JobMarksEdits(state_.job)) panel_.MarkChanged(kNS);
}

void MainForm::InsPlantLineClick() {
    // A false result means the table is already at its row limit.
    if (!table_.InsertRow()) {
        platform_.Warning(QString::fromUtf8(StoreErrorMessage(StoreError::TooManyPlants)));
        return;
    }
    MarkSpeciesField();
}

void MainForm::DelPlantLineClick() {
    table_.DeleteRow();
    MarkSpeciesField();
}

void MainForm::PastePlantsItemClick() {
    // Pasted names are placed from the current row downwards.
    const PastedNames pasted = ParsePastedNames(platform_.ClipboardText(), table_.CurrentRow());
    const bool complete = table_.PasteNames(pasted.names);
    // The table's Enter rule runs and the counters are refreshed even when nothing was pasted.
    ActOn(table_.EnterRule(options_));
    OnPlantCountChanged();
    // A message from parsing takes precedence over the warning that some names did not fit.
    if (!pasted.message.isEmpty()) {
        platform_.Warning(pasted.message);
    } else if (!complete) {
        platform_.Warning(QString::fromUtf8(StoreErrorMessage(StoreError::TooManyPlants)) +
                          QStringLiteral("。残りの名前は貼り付けませんでした。"));
    }
}

void MainForm::CopyPlantNamesClick() {
    platform_.SetClipboardText(ToQString(table_.CopyNames()));
}

void MainForm::PaddingPlusItemClick() {
    table_.PaddingPlus();
}

// ---- data check ----------------------------------------------------------------------

void MainForm::RunDataCheck() {
    check_.Run(table_, state_.plantCount);
    // The check's marks replace the table's marks.
    table_.SetMarks(check_.Marks());
}

void MainForm::QueryDataCheck(CheckSender sender) {
    // The result counts as accepted unless faults exist and the user answers No.
    state_.checkAccepted = true;
    if (check_.Faults() > 0) {
        Question q{check_.Message(), Buttons::YesNo, MessageKind::Confirmation, At(240, 340)};
        state_.checkAccepted = platform_.Ask(q) == Answer::Yes;
    } else if (sender == CheckSender::Command) {
        platform_.Information(QStringLiteral("植物名の重複・不正な優占度はありません"));
    }
}

void MainForm::CheckVegDataClick() {
    RunDataCheck();
    QueryDataCheck(CheckSender::Command);
}

}  // namespace kep
