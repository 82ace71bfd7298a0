#pragma once

#include <QComboBox>
#include <QListView>

#include "editor/main_form.h"

namespace kep {

// The name entry box GetNameList: shows the name list and forwards the user's typing,
// keys, choices and focus changes to MainForm's GetNameList… handlers.
class NameBoxView : public QComboBox {
    Q_OBJECT
  public:
    NameBoxView(MainForm& form, QWidget* parent = nullptr);

    // Focus from a rule of the table, with the text the box takes over (program text).
    void TakeFocus(const QString& text);
    void Render();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    bool HandleForm(QEvent* event);  // true when the form's rule took the event
    void OpenList();
    void CloseList();

    MainForm& form_;
    QListView* typingList_ = nullptr;  // the list that opens while typing
};

}  // namespace kep
