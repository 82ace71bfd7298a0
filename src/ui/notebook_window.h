#pragma once

#include <QWidget>

#include "editor/platform.h"

class QPlainTextEdit;
class QWidget;

namespace kep {

class MainForm;

// The notebook: the one text sink of checks, reports and extractions. A parented tool
// window, so it stays above the main window on X11 and on Wayland; closing it only hides it.
// It shows the editor's notebook model and forwards the user's edits and buttons; the
// commands themselves (save, sort, copy, font, print, the import steps) are the model's.
class NotebookWindow : public QWidget {
    Q_OBJECT
  public:
    NotebookWindow(MainForm& form, QWidget* mainWindow);

    QPlainTextEdit* Memo() const { return memo_; }
    // OpenNote: width 400, shown with the focus; caption, height and text stay.
    void OpenNote();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* BuildToolbar();
    QWidget* BuildImportButtons();
    void Render();
    void Place(int mode);
    void UserEdited();
    void CloseFromToolbar();

    MainForm& form_;
    QPlainTextEdit* memo_ = nullptr;
    QWidget* panelTop_ = nullptr;
    QWidget* panelBot_ = nullptr;
    QWidget* sortButton_ = nullptr;
    bool rendering_ = false;
    FontChoice shownFont_;
};

}  // namespace kep
