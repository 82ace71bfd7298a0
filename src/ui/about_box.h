#pragma once

#include <QDialog>

namespace kep {

// "バージョン情報": the program's title and "KEP Version " with the version of the build.
class AboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit AboutBox(QWidget* parent);
};

}  // namespace kep
