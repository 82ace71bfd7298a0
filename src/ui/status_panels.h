#pragma once

#include <QObject>
#include <vector>

#include "editor/main_form.h"

class QLabel;
class QStatusBar;

namespace kep {

// The status bar StatusBar1 with its eight panels: 1 the data folder, 3 the name list's
// source, 4 its size, 5 and 6 the creation date, 7 and 8 the modification date.
class StatusPanels : public QObject {
    Q_OBJECT
  public:
    StatusPanels(QStatusBar& bar, MainForm& form);
    // Panel n (1..8).
    QLabel* Panel(int n) const { return panels_.at(static_cast<std::size_t>(n - 1)); }
    void Render();

  private:
    MainForm& form_;
    std::vector<QLabel*> panels_;
};

}  // namespace kep
