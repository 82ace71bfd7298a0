#pragma once

#include <QWidget>

#include "editor/main_form.h"

class QLabel;
class QPushButton;
class QScrollBar;

namespace kep {

// The bar above the panel and the table: the database name PresentFile, the relevé count
// PresentMaxRec, the record scroll bar JumpToScrollBar, the job label LabelofJob and the
// record buttons.
class RecordBarView : public QWidget {
    Q_OBJECT
  public:
    RecordBarView(MainForm& form, QWidget* parent = nullptr);

    QScrollBar* Selector() const { return selector_; }
    void Render();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPushButton* Button(const char* name, const QString& caption, const QString& hint,
                        void (MainForm::*handler)());
    void RenderSelector();

    MainForm& form_;
    QLabel* presentFile_ = nullptr;
    QLabel* presentMaxRec_ = nullptr;
    QLabel* job_ = nullptr;
    QScrollBar* selector_ = nullptr;
    QPushButton* addNew_ = nullptr;
    QPushButton* finishAdd_ = nullptr;
    QPushButton* saveToNext_ = nullptr;
    QPushButton* autoRead_ = nullptr;
};

}  // namespace kep
