#pragma once

#include <QPersistentModelIndex>
#include <QTableView>

#include "editor/main_form.h"

namespace kep {

// The plant table PlantsTable over the PlantTable model. Keys the table handles itself and
// typed characters go to MainForm before any cell editor; F2 or a double click opens the
// in-place editor, whose text the model takes as the user's edit. Marks and the tint of
// changed cells are painted from the model's TintRole.
class PlantTableView : public QTableView {
    Q_OBJECT
  public:
    PlantTableView(MainForm& form, QWidget* parent = nullptr);

    // Column widths and row height for the model's layer columns.
    void ApplyGeometry();

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

  private:
    void ShowModelCell(int row, int column);
    void TypeText(const QString& text);

    MainForm& form_;
    QPersistentModelIndex dragFrom_;
    bool following_ = false;  // the view follows the model's current cell
};

}  // namespace kep
