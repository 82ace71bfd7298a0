#include "editor/main_form.h"
#include "editor/qt_text.h"
#include "text/numbers.h"

namespace kep {

void MainForm::ClearPlotData() {
    panel_.ClearPlotData(Today());
    state_.importedSpeciesCount = 0;
    state_.plantCount = 0;
}

void MainForm::BtnClsClick() {
    const bool hadText = [&] {
        for (int f = kFirstEdit; f < kFieldCount; ++f) {
            if (f != kST && f != kDM && f != kNS && !panel_.Text(f).isEmpty()) return true;
        }
        return false;
    }();
    // The plants stay in the table, so the plant count stays with them.
    const int plants = state_.plantCount;
    ClearPlotData();
    state_.plantCount = plants;
    // Clearing typed or stored site data is an edit like any other.
    if (hadText && JobMarksEdits(state_.job)) state_.siteChanged = true;
    Emit();
}

// A stored ST that is not a layer count the table can show is shown with 5 layers.
bool MainForm::LayerCountFromStored(char digit) {
    const auto v = StrictInt(std::string(1, digit));
    if (v && IsKnownLayerCount(static_cast<int>(*v))) {
        state_.layerCount = static_cast<int>(*v);
        panel_.SetText(kST, QString::number(*v));
        return true;
    }
    platform_.Warning(QStringLiteral("このレコードの階層数「%1」は使えません。5 として表示します。")
                          .arg(ToQString(std::string_view(&digit, 1))));
    state_.layerCount = 5;
    panel_.SetText(kST, QStringLiteral("5"));
    return false;
}

void MainForm::ShowEmptyReleve() {
    ClearPlotData();
    table_.SetNewTable(20, state_.layerCount);
    speciesCounter_ = 0;
    Emit();
}

void MainForm::ShowReleve(int highlightField, int tableRow) {
    const Releve& r = *releve_;
    state_.plantCount = r.plantCount;
    nameBoxDropDown_ = options_.dropList;
    if (r.plantCount == 0) {
        ClearPlotData();
        table_.ClearPlantTable();
        speciesCounter_ = 0;
        Emit();
        return;
    }
    speciesCounter_ = r.plantCount;
    panel_.SetPlotData(r.site);
    LayerCountFromStored(r.site.Field(kST)[0]);
    const auto dom = StrictInt(r.site.Field(kDM));
    state_.domDigits = dom ? static_cast<int>(*dom) : 2;
    if (!dom) panel_.SetText(kDM, QStringLiteral("2"));
    panel_.Highlight(highlightField);
    table_.SetTableData(r);
    const bool inTable = tableRow > 0 && tableRow < table_.PlantRows();
    table_.SetCurrentCell(inTable ? tableRow : 1, 1);
    if (options_.checkAtRead) RunDataCheck();
    Emit();
}

void MainForm::ShowDeletedState() {
    panel_.ShowDeleted(Today());
    state_.importedSpeciesCount = 0;
    state_.plantCount = 0;
    speciesCounter_ = 0;
    table_.ClearPlantTable();
    Emit();
}

void MainForm::JumpToScrollBarEnter() {
    if (state_.job != JobType::jold) return;
    IFDatachanged();
    const long long count = RecordCount();
    if (count <= 0) return;  // nothing to select in an empty database
    selector_.Reset(1, count, selector_.Position());
    state_.currentRecord = std::clamp(state_.currentRecord, 1LL, count);
    selector_.SetPosition(state_.currentRecord);
}

void MainForm::JumpToScrollBarScrolled(long long position) {
    // The selector's own focus handler normally asked already; a move that still finds
    // unsaved data (the save failed) stays where it is.
    if (state_.job == JobType::jold && !IFDatachanged()) {
        Emit();
        return;
    }
    selector_.SetPosition(position);
}

void MainForm::JumpToScrollBarChange() {
    if (!DatabaseOpen()) return;
    if (state_.job == JobType::jadd || IsImportJob(state_.job)) return;
    state_.currentRecord = selector_.Position();
    editN_ = state_.currentRecord;
    if (state_.job != JobType::jold) return Emit();
    if (RecordCount() == 0) return ShowEmptyReleve();
    if (db_->ReadReleve(state_.currentRecord, *releve_) < 0) return ShowDeletedState();
    ShowReleve(0, 0);
}

bool MainForm::IFDatachanged() {
    if (!Changed()) return true;
    Question q{QStringLiteral("データが変更されています、保存しますか？"), Buttons::YesNo};
    if (platform_.Ask(q) == Answer::Yes) return WriteCurrent(true);
    // Discarded: the next relevé shown replaces the screen, and nobody asks twice.
    state_.siteChanged = state_.tableChanged = state_.rowsChanged = false;
    return true;
}

void MainForm::GotoAddItemClick() {
    if (state_.job != JobType::jadd && !IFDatachanged()) return;
    ChangeJob(JobType::jadd);
    const QString today = Today();
    // A deleted relevé's message is no template for a new one.
    if (options_.checkBoxNew || panel_.ShowingDeleted()) panel_.ClearPlotData(today);
    panel_.SetText(kCR, today);
    panel_.SetText(kED, today);
    releve_->ClearPlantArray();
    table_.ClearPlantTable();
    table_.SetNewTable(22, state_.layerCount);
    editN_ = RecordCount() + 1;
    state_.importedSpeciesCount = 0;
    panel_.SetText(kNS, QStringLiteral("0"));
    state_.plantCount = 0;
    speciesCounter_ = 0;
    state_.siteChanged = state_.tableChanged = state_.rowsChanged = false;
    Emit();
    emit focusRequested(kRN, QString());
}

void MainForm::FinishAddRecordClick() {
    if (!IFDatachanged()) return;
    if (IsImportJob(state_.job) && import_ != nullptr) import_->Finish(*this);
    SetAutoReadEnabled(false);
    ChangeJob(JobType::jold);
    UpdateSelectorRange();
    MoveSelectorTo(editN_);
}

void MainForm::WriteRelItemClick() {
    if (!DatabaseOpen()) return;
    if (WriteCurrent(false)) AfterWrite();
}

// The write command up to the store. fromQuestion: the answer Yes to "save?" (keeps the
// modification date, asks nothing more, and says why nothing could be saved).
bool MainForm::WriteCurrent(bool fromQuestion) {
    if (!DatabaseOpen()) {
        if (fromQuestion)
            platform_.Information(QStringLiteral("データファイルが用意されていません"));
        return false;
    }
    if (!fromQuestion && state_.job == JobType::jold && Changed()) {
        panel_.SetText(kED, Today());
        if (!options_.minMessage) {
            Question q{QStringLiteral("変更されたデータを書き込みますか？"), Buttons::YesAbort};
            if (platform_.Ask(q) != Answer::Yes) return false;
        }
    }
    if (state_.plantCount == 0) {
        if (fromQuestion) {
            platform_.Information(QStringLiteral("植物が入力されていないため、保存できません"));
        }
        return false;
    }
    RunDataCheck();
    QueryDataCheck(CheckSender::WritePath);
    if (!state_.checkAccepted) return false;
    return WriteFromScreen();
}

int MainForm::LastNamedRow() const {
    for (int r = table_.PlantRows(); r >= 1; --r) {
        if (!TrimBytes(table_.Cell(r, 1).view()).empty()) return r;
    }
    return 0;
}

bool MainForm::WriteFromScreen() {
    const int last = LastNamedRow();
    // A blank name would end the plant list when the relevé is read back, hiding every
    // plant below it: refuse rather than store a relevé that reads back shorter.
    for (int r = 1; r < last; ++r) {
        if (!TrimBytes(table_.Cell(r, 1).view()).empty()) continue;
        platform_.Warning(QStringLiteral("%1 行目の植物名が空白です。名前を入れるか行を削除して"
                                         "から書き込んでください。")
                              .arg(r));
        return false;
    }
    if (!IsKnownLayerCount(state_.layerCount)) {
        SetLayerCount(state_.layerCount);  // says why
        return false;
    }
    PanelTexts texts = panel_.Texts();
    // ST and DM are the layer count that placed the cells and the digits in force.
    texts.fields[kST] = SJIS::Ascii(std::to_string(state_.layerCount));
    texts.fields[kDM] = SJIS::Ascii(std::to_string(std::clamp(state_.domDigits, 0, 9)));
    std::vector<PlantRow> rows = table_.RowsUpTo(last);
    GetDataFromPanel(texts, rows, state_.layerCount, *releve_);
    const long long n = editN_;
    state_.currentRecord = n;
    const StoreError error = db_->WriteReleve(n, *releve_);
    table_.ClearMarks();
    if (error != StoreError::None) {
        platform_.Error(QString::fromUtf8(StoreErrorMessage(error)));
        Emit();
        return false;
    }
    // An append lands after whatever another program appended meanwhile.
    state_.currentRecord = db_->LastWritten();
    table_.TakeBackRows(rows);
    state_.plantCount = releve_->plantCount;
    state_.siteChanged = state_.tableChanged = state_.rowsChanged = false;
    editN_ = state_.currentRecord;
    UpdateSelectorRange();
    return true;
}

void MainForm::AfterWrite() {
    switch (state_.job) {
        case JobType::jold:
        case JobType::jsearch:
            if (state_.currentRecord < selector_.Maximum()) {
                MoveSelectorTo(state_.currentRecord + 1);
            } else {
                JumpToScrollBarChange();
            }
            break;
        case JobType::jadd:
            GotoAddItemClick();
            break;
        case JobType::jreadtxt:
        case JobType::jreadtagged:
            if (import_ != nullptr && !import_->ReadNext(*this)) FinishAddRecordClick();
            break;
        default:
            break;
    }
}

void MainForm::DeleteRelItemClick() {
    if (!DatabaseOpen()) return;
    // In the add job the screen holds an unsaved relevé; CurrentRecord still names the
    // stored one shown before, which the user is not looking at.
    if (state_.job == JobType::jadd) {
        platform_.Information(QStringLiteral("新規追加中のレコードは消去できません"));
        return;
    }
    const long long n = state_.currentRecord;
    if (n < 1 || n > RecordCount()) {
        platform_.Information(QStringLiteral("消去するレコードがありません"));
        return;
    }
    Question q{QStringLiteral("このレコードを消去して良いですか？"), Buttons::YesNo,
               MessageKind::Warning};
    if (platform_.Ask(q) == Answer::No) return;
    ClearPlotData();
    releve_->ClearPlantArray();
    table_.ClearPlantTable();
    const std::string today = Today().toStdString();
    const SiteBlock site = DeletedSiteBlock(today, static_cast<char>('0' + state_.layerCount),
                                            static_cast<char>('0' + state_.domDigits % 10));
    const StoreError error = db_->MarkDeleted(n, site);
    if (error != StoreError::None) platform_.Error(QString::fromUtf8(StoreErrorMessage(error)));
    JumpToScrollBarChange();
}

}  // namespace kep
