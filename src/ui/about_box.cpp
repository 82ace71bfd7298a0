/*
 * Builds the about dialog: a bold title four points larger than the label's inherited size, the
 * version line, a one-line description of the program in Japanese, and an OK button that closes
 * the dialog through accept.
 */
#include "ui/about_box.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/version.h"

namespace kep {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("バージョン情報"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(ApplicationTitle(), this);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    title->setFont(big);
    auto* version = new QLabel(AboutVersionLine(), this);
    version->setObjectName(QStringLiteral("Version"));
    layout->addWidget(title);
    layout->addWidget(version);
    layout->addWidget(new QLabel(QStringLiteral("植生調査票（レレベ）の入力・検査・検索"), this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

}  // namespace kep
