// Text import as the window runs it: the file menu's two read commands, dropped text files,
// and the notebook's buttons that store the relevés read from the file.
#include <QFileInfo>

#include "editor/focus.h"
#include "editor/long_work.h"
#include "editor/main_form.h"
#include "editor/qt_text.h"
#include "editor/text_import_session.h"
#include "text/numbers.h"
#include "textio/text_rules.h"

namespace kep {
void MainForm::ReadTextItemClick() {
    if (longWork_) return;
    if (!DatabaseOpen()) {
        platform_.Information(QStringLiteral("データファイルが用意されていません"));
        return;
    }
    if (!GuardUnsaved()) return;
    FileDialogRequest request{QStringLiteral("タグなしテキストファイルを開く"),
                              {QStringLiteral("タグなしテキストファイル (*.txt)")},
                              0,
                              QStringLiteral("txt"),
                              QStringLiteral("*.txt"),
                              dialogDirectory_};
    const auto chosen = platform_.OpenFileName(request);
    if (chosen) StartImport(*chosen, TextFormat::Untagged);
}

void MainForm::ReadTaggedTextItemClick() {
    if (longWork_) return;
    if (!DatabaseOpen()) {
        platform_.Information(QStringLiteral("データファイルが用意されていません"));
        return;
    }
    if (!GuardUnsaved()) return;
    FileDialogRequest request{QStringLiteral("タグ付きテキストファイルを開く"),
                              {QStringLiteral("タグ付きテキストファイル (*-tag.txt *tag.txt)"),
                               QStringLiteral("テキストファイル (*.txt)")},
                              0,
                              QStringLiteral("txt"),
                              QStringLiteral("*-tag.txt"),
                              dialogDirectory_};
    const auto chosen = platform_.OpenFileName(request);
    if (chosen) StartImport(*chosen, TextFormat::Tagged);
}

bool MainForm::ReadText(const QString& path) {
    if (!IsImportJob(state_.job)) return false;
    return StartImport(
        path, state_.job == JobType::jreadtagged ? TextFormat::Tagged : TextFormat::Untagged);
}

// The read commands and dropped text files end here. A dropped file meets no test for an
// open database on its way, so the test is made here: nothing starts without one.
bool MainForm::StartImport(const QString& path, TextFormat format) {
    if (!DatabaseOpen()) {
        platform_.Information(QStringLiteral("データファイルが用意されていません"));
        return false;
    }
    if (import_ == nullptr) {
        ownImport_ = std::make_unique<TextImportSession>(platform_);
        import_ = ownImport_.get();
    }
    ChangeJob(format == TextFormat::Tagged ? JobType::jreadtagged : JobType::jreadtxt);
    dialogDirectory_ = QFileInfo(path).absolutePath();
    if (import_->Start(*this, path.toStdString(), format)) return true;
    SetAutoReadEnabled(false);
    ChangeJob(JobType::jold);
    return false;
}

void MainForm::TakeImportHeader(const HeaderSection& header) {
    if (RecordCount() != 0) return;
    ItemNames items = panel_.Items();
    header.ApplyTo(items);
    panel_.SetItemNames(items);
    if (header.layerText) {
        if (auto count = LayerCountOf(header.layerText->view())) SetLayerCount(*count);
    }
    if (header.domText) {
        if (auto digits = StrictInt(header.domText->view()))
            SetDomDigits(static_cast<int>(*digits));
    }
}

void MainForm::ShowImportedReleve(const ImportedReleve& r) {
    ClearPlotData();
    for (int field = 0; field < kFieldCount; ++field) panel_.SetBytes(field, r.panel.fields[field]);
    if (r.datum) panel_.SetDatum(QString::fromStdString(*r.datum));
    state_.layerCount = r.layerCount;
    panel_.EnableLayerFields(r.layerCount);
    const auto digits = StrictInt(r.panel.fields[kDM].view());
    state_.domDigits = digits ? static_cast<int>(*digits) : state_.domDigits;
    state_.importedSpeciesCount =
        static_cast<int>(std::clamp<long long>(r.statedSpecies, 0, kMaxPlants));
    const int plants = static_cast<int>(std::min<std::size_t>(r.rows.size(), kMaxPlants));
    table_.SetNewTable(std::min(std::max(20, plants + 2), kMaxPlants), r.layerCount);
    table_.TakeBackRows(r.rows);
    table_.SetCurrentCell(1, 1);
    state_.plantCount = plants;
    speciesCounter_ = plants;
    editN_ = RecordCount() + 1;
    state_.siteChanged = true;
    state_.tableChanged = true;
    if (r.speciesMismatch) panel_.MarkFault(kNS);
    Emit();
}

QString MainForm::ImportProgressText(long long stored) const {
    return QStringLiteral("テキスト読込み中：レコード %1 を書き込みました").arg(stored);
}

void MainForm::OneConvTextClick() {
    if (longWork_ || !IsImportJob(state_.job)) return;
    emit focusRequested(kFocusPlantTable, QString());
    WriteRelItemClick();
    // The list of relevés shrinks by one line a step, also when nothing was stored.
    notebook_.DeleteFirstLine();
    EndOfImportShown();
}

void MainForm::AutoConvTextClick() {
    if (longWork_ || !IsImportJob(state_.job)) return;
    emit focusRequested(kFocusPlantTable, QString());
    long long stored = 0;
    long long last = 0;
    bool cancelled = false;
    {
        LongWork work(longWork_, platform_);
        Emit();
        const long long expected = import_ != nullptr ? import_->Expected() : 0;
        // A relevé the user declines stays on screen unstored and the import stays open:
        // the next "順次" or "全部" writes it (corrected, or its findings accepted) and goes on.
        while (IsImportJob(state_.job) && !cancelled) {
            if (!WriteCurrent(false)) break;
            ++stored;
            last = state_.currentRecord;
            cancelled = !platform_.StepProgress(ImportProgressText(last), stored,
                                                std::max(expected, stored));
            AfterWrite();
        }
        platform_.EndProgress();
    }
    if (cancelled) {
        notebook_.Add(
            ToSjis(QStringLiteral("　中止しました、書込み済みのレコード %1 件 (最後はレコード %2)")
                       .arg(stored)
                       .arg(last)));
    }
    Emit();
    EndOfImportShown();
}

// After a step of the import: at the end of the file the notebook goes away.
void MainForm::EndOfImportShown() {
    if (!IsImportJob(state_.job) && notebook_.importLayout()) {
        notebook_.SetImportLayout(false);
        notebookVisible_ = false;
    }
    emit notebookChanged();
}

void MainForm::FinishReadTextClick() {
    if (longWork_) return;
    notebookVisible_ = false;
    notebook_.SetImportLayout(false);
    emit notebookChanged();
    emit focusRequested(kFocusPlantTable, QString());
    if (!IsImportJob(state_.job)) return;
    // The relevé read but not stored is dropped, without a question.
    state_.siteChanged = state_.tableChanged = state_.rowsChanged = false;
    FinishAddRecordClick();
}

}  // namespace kep
