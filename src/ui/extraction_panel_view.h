#pragma once

#include <QFrame>
#include <array>

#include "editor/main_form.h"

class QButtonGroup;
class QGridLayout;
class QComboBox;
class QLabel;
class QLineEdit;

namespace kep {

// The extraction panel Panel_ToExtract: three plant rows (name, minimum cover, operator),
// the form group, the counters and the start and end buttons. Enter starts, Escape ends.
// It floats over the plant table while it shows.
class ExtractionPanelView : public QFrame {
    Q_OBJECT
  public:
    ExtractionPanelView(MainForm& form, QWidget* parent = nullptr);
    void Render();

  private:
    void BuildRow(QGridLayout& grid, int row);
    QWidget* BuildForms();
    QWidget* BuildButtons();

    MainForm& form_;
    std::array<QLineEdit*, 3> names_{};
    std::array<QComboBox*, 3> covers_{};
    std::array<QButtonGroup*, 3> operators_{};
    QButtonGroup* forms_ = nullptr;
    QLabel* searched_ = nullptr;
    QLabel* found_ = nullptr;
};

}  // namespace kep
