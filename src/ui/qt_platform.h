#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QWidget>

#include "editor/platform.h"

namespace kep {

// The desktop services of the editor with Qt: the one place that opens message boxes, file
// and font dialogs, touches the clipboard or prints. Every other class asks through
// Platform, so tests can answer in its place.
class QtPlatform : public Platform {
  public:
    // window: the parent of every dialog and where controls are looked up by object name.
    void SetWindow(QWidget* window) { window_ = window; }

    Answer Ask(const Question& question) override;
    void Tell(MessageKind kind, const QString& text, std::optional<BoxPosition> at) override;
    std::optional<QString> OpenFileName(const FileDialogRequest& request) override;
    std::optional<QString> SaveFileName(const FileDialogRequest& request) override;
    QString ClipboardText() override;
    void SetClipboardText(const QString& text) override;
    void Beep() override;
    void SetInputMode(const QString& control, InputMode mode) override;
    void SetBusy(bool busy) override;
    void Progress(qint64 done, qint64 total) override;
    bool StepProgress(const QString& text, qint64 done, qint64 total) override;
    void EndProgress() override;
    bool CancelRequested() override;
    std::optional<FontChoice> ChooseFont(const FontChoice& current) override;
    PrintOutcome PrintLines(const QStringList& lines, const PrintRequest& request) override;

  private:
    std::optional<QString> FileDialog(const FileDialogRequest& request, bool save);
    void SeeEvents(QEventLoop::ProcessEventsFlags flags);

    QPointer<QWidget> window_;
    int busyDepth_ = 0;
    // Shown by long work that lasts; its button (or Escape) cancels. Gone with the busy cursor.
    QPointer<QProgressDialog> progress_;
    // When long work last let the window repaint and its stop button answer.
    QElapsedTimer eventsSeen_;
};

// The input-method hints that stand for a mode: Off asks for Latin input only; katakana and
// hiragana lift that restriction and leave the kana mode to the user's input method (Linux
// has no call to switch it). The mode itself is kept as the property "kepInputMode".
Qt::InputMethodHints InputHintsFor(Qt::InputMethodHints present, InputMode mode);
void ApplyInputMode(QWidget& control, InputMode mode);

}  // namespace kep
