#pragma once

#include <QFrame>

#include "editor/main_form.h"

class QLabel;
class QPushButton;
class QSpinBox;

namespace kep {

// The record-range panel GetRangePanel: title, first and last relevé, and its buttons.
class RangePanelView : public QFrame {
    Q_OBJECT
  public:
    RangePanelView(MainForm& form, QWidget* parent = nullptr);
    void Render();

  private:
    QSpinBox* Spin(const char* name);

    MainForm& form_;
    QLabel* title_ = nullptr;
    QSpinBox* first_ = nullptr;
    QSpinBox* last_ = nullptr;
    QPushButton* thisRec_ = nullptr;
};

}  // namespace kep
