#include "ui/qt_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>

#include "app/version.h"
#include "ui/fonts.h"
#include "ui/line_printer.h"

namespace kep {
namespace {

QMessageBox::Icon IconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Confirmation:
            return QMessageBox::Question;
        case MessageKind::Warning:
            return QMessageBox::Warning;
        case MessageKind::Information:
            return QMessageBox::Information;
        case MessageKind::Error:
            return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// A requested position; a Wayland compositor may place the box where it likes.
void Place(QMessageBox& box, std::optional<BoxPosition> at) {
    if (at) box.move(at->left, at->top);
}

}  // namespace

Answer QtPlatform::Ask(const Question& question) {
    QMessageBox box(IconOf(question.kind), ApplicationTitle(), question.text, QMessageBox::NoButton,
                    window_);
    const bool abort = question.buttons == Buttons::YesAbort;
    box.setStandardButtons(QMessageBox::Yes | (abort ? QMessageBox::Abort : QMessageBox::No));
    box.setDefaultButton(QMessageBox::Yes);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
    if (abort) {
        box.button(QMessageBox::Abort)->setText(QStringLiteral("中止(&A)"));
    } else {
        box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
    }
    Place(box, question.at);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::Abort:
            return Answer::Abort;
        default:
            // Escape or the close box: the careful answer of the two offered.
            return abort ? Answer::Abort : Answer::No;
    }
}

void QtPlatform::Tell(MessageKind kind, const QString& text, std::optional<BoxPosition> at) {
    QMessageBox box(IconOf(kind), ApplicationTitle(), text, QMessageBox::Ok, window_);
    Place(box, at);
    box.exec();
}

std::optional<QString> QtPlatform::FileDialog(const FileDialogRequest& request, bool save) {
    QFileDialog dialog(window_, request.title, request.directory);
    dialog.setNameFilters(request.filters.isEmpty() ? QStringList{QStringLiteral("* (*)")}
                                                    : request.filters);
    if (request.filterIndex >= 0 && request.filterIndex < request.filters.size())
        dialog.selectNameFilter(request.filters.at(request.filterIndex));
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The command asks about an existing file itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // A dialog preset with a real name (not a pattern) may name a file that does not exist
    // yet, as the new-database command does.
    const bool pattern = request.fileName.contains(QLatin1Char('*'));
    dialog.setFileMode(save || !pattern ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!pattern) dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> QtPlatform::OpenFileName(const FileDialogRequest& request) {
    return FileDialog(request, false);
}

std::optional<QString> QtPlatform::SaveFileName(const FileDialogRequest& request) {
    return FileDialog(request, true);
}

QString QtPlatform::ClipboardText() {
    return QGuiApplication::clipboard()->text();
}

void QtPlatform::SetClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

void QtPlatform::Beep() {
    QApplication::beep();
}

Qt::InputMethodHints InputHintsFor(Qt::InputMethodHints present, InputMode mode) {
    present &= ~(Qt::ImhLatinOnly | Qt::ImhPreferLatin);
    if (mode == InputMode::Off) present |= Qt::ImhLatinOnly | Qt::ImhPreferLatin;
    return present;
}

void ApplyInputMode(QWidget& control, InputMode mode) {
    control.setInputMethodHints(InputHintsFor(control.inputMethodHints(), mode));
    static const char* const names[] = {"off", "hiragana", "katakana"};
    control.setProperty("kepInputMode", QString::fromLatin1(names[static_cast<int>(mode)]));
}

void QtPlatform::SetInputMode(const QString& control, InputMode mode) {
    if (!window_) return;
    if (window_->objectName() == control) ApplyInputMode(*window_, mode);
    for (QWidget* w : window_->findChildren<QWidget*>(control)) ApplyInputMode(*w, mode);
}

void QtPlatform::SetBusy(bool busy) {
    if (busy) {
        if (busyDepth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0 && --busyDepth_ == 0) {
        QApplication::restoreOverrideCursor();
        delete progress_;
    }
}

void QtPlatform::Progress(qint64 done, qint64 total) {
    if (!progress_) {
        // Window-modal: while it shows, only its cancel button takes input, so no second
        // command can start inside the running one.
        progress_ = new QProgressDialog(QStringLiteral("処理中です…"), QStringLiteral("中止"), 0,
                                        100, window_);
        progress_->setObjectName(QStringLiteral("ProgressDialog"));
        progress_->setWindowModality(Qt::WindowModal);
        progress_->setMinimumDuration(500);
        progress_->setAutoReset(false);
        progress_->setAutoClose(false);
    }
    const int percent = total > 0 ? static_cast<int>(done * 100 / total) : 0;
    progress_->setValue(std::clamp(percent, 0, 99));
    SeeEvents(QEventLoop::ExcludeUserInputEvents);
}

bool QtPlatform::StepProgress(const QString& text, qint64 done, qint64 total) {
    Progress(done, total);
    if (progress_) progress_->setLabelText(text);
    // The stop button answers between two relevés; the window's own commands are held by
    // the editor while the job runs.
    SeeEvents(QEventLoop::AllEvents);
    return !CancelRequested();
}

// Long commands run in the event loop's thread: the window repaints and the stop button
// answers some thirty times a second. (After every relevé, repainting the window took ten
// times as long as storing the relevé.)
void QtPlatform::SeeEvents(QEventLoop::ProcessEventsFlags flags) {
    constexpr qint64 kEveryMs = 30;
    if (eventsSeen_.isValid() && eventsSeen_.elapsed() < kEveryMs) return;
    QApplication::processEvents(flags);
    eventsSeen_.start();
}

void QtPlatform::EndProgress() {
    delete progress_;
    eventsSeen_.invalidate();
}

bool QtPlatform::CancelRequested() {
    return progress_ && progress_->wasCanceled();
}

std::optional<FontChoice> QtPlatform::ChooseFont(const FontChoice& current) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, FontFor(current), window_);
    if (!ok) return std::nullopt;
    return FontChoice{font.family(), font.pointSize()};
}

PrintOutcome QtPlatform::PrintLines(const QStringList& lines, const PrintRequest& request) {
    return PrintNotebookLines(lines, request, window_);
}

}  // namespace kep
