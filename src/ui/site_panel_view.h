#pragma once

#include <QWidget>
#include <map>

#include "app/window_port.h"
#include "editor/main_form.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kep {

class ClickableLabel;

// The site data panel: one control per site field under its documented object name, built
// from SiteFieldViews(). It shows the SitePanel model and forwards the user's edits and
// navigation keys to MainForm; program text is rendered with the signals blocked, so it
// never comes back as an edit.
class SitePanelView : public QWidget {
    Q_OBJECT
  public:
    SitePanelView(MainForm& form, QWidget* parent = nullptr);

    // The control of a field number (2..35), or null.
    QWidget* Control(int field) const;
    void FocusField(int field);
    void SetFonts(const WindowFonts& fonts);

  signals:
    // A navigation key asked for a target outside the panel (the plant table).
    void focusTargetRequested(int target);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Build();
    QWidget* MakeControl(const struct SiteFieldView& view);
    QLabel* MakeLabel(int field, const QString& caption);
    QLabel* GridLabel(const QString& caption);
    void AddRow(QGridLayout* grid, int row, int column, int field);
    void ConnectEdits(int field, QWidget* control);
    void Render(int field);
    void RenderOne(int field);
    void RenderLabels();
    void RenderChoices(int field);
    void RenderState();
    void UserEdited(int field, const QString& text);

    MainForm& form_;
    std::map<int, QWidget*> controls_;
    std::map<int, QLabel*> labels_;
    std::map<int, QString> shown_;
    std::map<QObject*, int> fieldOf_;  // controls whose keys navigate  // the text each control
                                       // shows, as the model gave it
    QLineEdit* editN_ = nullptr;
    ClickableLabel* speciesCounter_ = nullptr;
    QLabel* remCount_ = nullptr;
    QCheckBox* checkBoxNew_ = nullptr;
};

}  // namespace kep
