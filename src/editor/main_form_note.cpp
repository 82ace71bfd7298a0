// The notebook commands of the main window and of the notebook's toolbar.
#include <QCollator>
#include <QFileInfo>
#include <QLocale>

#include "editor/main_form.h"
#include "editor/qt_text.h"

namespace kep {
namespace {

const QStringList& NoteFilters() {
    static const QStringList filters{QStringLiteral("テキストファイル (*.txt)"),
                                     QStringLiteral("すべてのファイル (*)")};
    return filters;
}

QStringList NoteLines(const Notebook& note) {
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(note.lines().size()));
    for (const SJIS& line : note.lines()) lines << ToQString(line);
    return lines;
}

// Where a path points, for comparing two names of one file.
QString Resolved(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

}  // namespace

void MainForm::OpenMemoForm(const std::string& titleUtf8, NotebookMode mode) {
    notebook_.Open(titleUtf8, mode);
    notebookVisible_ = true;
    emit notebookOpened(static_cast<int>(mode));
    emit notebookChanged();
}

void MainForm::OpenNoteClick() {
    notebook_.SetImportLayout(false);
    notebookVisible_ = true;
    emit notebookOpened(-1);
    emit notebookChanged();
}

void MainForm::MemoCloseBtnClick() {
    notebookVisible_ = false;
    emit notebookChanged();
}

void MainForm::CloseNoteClick() {
    MemoCloseBtnClick();
    if (!DatabaseOpen() || Changed() || state_.job == JobType::jadd) return;
    if (state_.currentRecord < 1 || state_.currentRecord > RecordCount()) return;
    if (db_->ReadReleve(state_.currentRecord, *releve_) >= 0) ShowReleve(0, 1);
}

void MainForm::NoteEdited(const QStringList& lines) {
    std::vector<SJIS>& text = notebook_.lines();
    text.clear();
    text.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines) text.push_back(ToSjis(line));
}

void MainForm::PresetNoteSave(const QStringList& filters, int filterIndex,
                              const QString& fileName) {
    noteSave_.filters = filters;
    noteSave_.filterIndex = filterIndex;
    noteSave_.fileName = fileName;
}

void MainForm::BtnSaveFileClick() {
    if (longWork_) return;
    // After an extraction the dialog offers the distribution file (and GeoJSON).
    const bool extraction = HasExtractionToSave();
    FileDialogRequest request = extraction ? ExtractionSaveRequest() : noteSave_;
    if (request.filters.isEmpty()) request.filters = NoteFilters();
    request.title = QStringLiteral("ノートをファイルに保存");
    request.directory = dialogDirectory_;
    const auto chosen = platform_.SaveFileName(request);
    if (!chosen) return;
    if (extraction) {
        SaveExtractionTo(*chosen);
        return;
    }
    // The next save offers plain text again, with the name just used.
    noteSave_.filters = NoteFilters();
    noteSave_.filterIndex = 0;
    noteSave_.fileName = *chosen;
    SaveNoteTo(*chosen);
}

bool MainForm::SaveNoteTo(const QString& path) {
    // A notebook saved over the open database would destroy it.
    const QString target = Resolved(path);
    for (const std::string& own :
         {MainFilePath(state_.databaseName), SubFilePath(state_.databaseName)}) {
        if (DatabaseOpen() && target == Resolved(QString::fromStdString(own))) {
            platform_.Warning(QStringLiteral("開いているデータファイルには書き込めません：") +
                              path);
            return false;
        }
    }
    if (QFileInfo::exists(path)) {
        Question q{QStringLiteral("同名のファイルがあります、書き換えますか？"), Buttons::YesAbort};
        if (platform_.Ask(q) != Answer::Yes) return false;
    }
    const std::string error = notebook_.SaveTo(path.toStdString());
    if (!error.empty()) {
        platform_.Error(QString::fromStdString(error));
        return false;
    }
    return true;
}

void MainForm::AllCopyBtnClick() {
    QString text;
    for (const SJIS& line : notebook_.lines()) text += ToQString(line) + QLatin1Char('\n');
    platform_.SetClipboardText(text);
}

void MainForm::BtnSortLineClick() {
    if (!notebook_.sortEnabled()) return;
    // Japanese order whatever the user's own locale, letter case ignored.
    QCollator collator(QLocale(QLocale::Japanese, QLocale::Japan));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    notebook_.SortLines([&collator](const SJIS& a, const SJIS& b) {
        return collator.compare(ToQString(a), ToQString(b)) < 0;
    });
    emit notebookChanged();
}

void MainForm::BtnFontDialogClick() {
    // The dialog opens with the font last chosen in it, not with the text's font.
    const auto chosen = platform_.ChooseFont(noteFontDialog_);
    if (!chosen) return;
    noteFontDialog_ = *chosen;
    noteFont_ = *chosen;
    emit notebookChanged();
}

// A printer that cannot be opened or a PDF that cannot be written is said; a cancelled
// dialog is not.
void MainForm::PrintNote(PrintRequest::Target target) {
    PrintRequest request;
    request.target = target;
    request.title = QString::fromStdString(notebook_.caption());
    request.font = noteFont_;
    if (platform_.PrintLines(NoteLines(notebook_), request) == PrintOutcome::Failed) {
        platform_.Error(QStringLiteral("印刷できませんでした。プリンタの設定を確かめてください"));
    }
}

void MainForm::PrintMemoBtn1Click() {
    PrintNote(PrintRequest::Target::Printer);
}

void MainForm::PrintPreviewClick() {
    PrintNote(PrintRequest::Target::Preview);
}

}  // namespace kep
