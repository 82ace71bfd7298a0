#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace kep {

// The notebook: the one text sink of checks, reports and extractions. A parented tool
// window, so it stays above the main window on X11 and on Wayland; closing it only hides it.
// Its text model and toolbar come with the notebook commands; this is the window they
// live in.
class NotebookWindow : public QWidget {
    Q_OBJECT
  public:
    explicit NotebookWindow(QWidget* mainWindow);

    QPlainTextEdit* Memo() const { return memo_; }
    // OpenNote: width 400, shown with the focus; caption, height and text stay.
    void OpenNote();

  private:
    QPlainTextEdit* memo_ = nullptr;
};

}  // namespace kep
