#pragma once

#include <QFrame>

#include "editor/main_form.h"

class QLabel;
class QLineEdit;

namespace kep {

// The search panel SearchPanel: the word box EditSearchWord (Enter searches onward, Escape
// ends the search) and the buttons BtnToSearch, BtnToTop and BtnCanceSearch.
class SearchPanelView : public QFrame {
    Q_OBJECT
  public:
    SearchPanelView(MainForm& form, QWidget* parent = nullptr);
    void Render();

  private:
    MainForm& form_;
    QLabel* label_ = nullptr;
    QLineEdit* word_ = nullptr;
};

}  // namespace kep
