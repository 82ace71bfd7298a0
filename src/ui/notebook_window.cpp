#include "ui/notebook_window.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/fonts.h"

namespace kep {

NotebookWindow::NotebookWindow(QWidget* mainWindow) : QWidget(mainWindow, Qt::Tool) {
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("　KEP5 Data Notebook"));
    setFont(FontFor({QStringLiteral("ＭＳ Ｐゴシック"), 9}));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono = FontFor({QStringLiteral("ＭＳ 明朝"), 0});
    mono.setPixelSize(12);
    mono.setFixedPitch(true);
    memo_->setFont(mono);
    layout->addWidget(memo_);
    resize(364, 489);
}

void NotebookWindow::OpenNote() {
    resize(400, height());
    show();
    raise();
    activateWindow();
    memo_->setFocus();
}

}  // namespace kep
