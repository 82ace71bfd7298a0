/*
 * Shows the database file name, the record count, the job caption and a scroll bar for choosing
 * the relevé, and provides buttons for adding, writing, reading all and checking. The label texts
 * and the button states come from MainForm and are redrawn on stateChanged. The scroll bar follows
 * RecordSelector's range and position, and only a user move on it reaches JumpToScrollBarScrolled.
 * An event filter on the scroll bar tells the form when it gains focus and maps its keys.
 */
#include "ui/record_bar_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <functional>

namespace kep {

RecordBarView::RecordBarView(MainForm& form, QWidget* parent) : QWidget(parent), form_(form) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    presentFile_ = new QLabel(this);
    presentFile_->setObjectName(QStringLiteral("PresentFile"));
    presentFile_->setToolTip(QStringLiteral("使用中のデータベースファイル名"));
    presentFile_->setFrameShape(QFrame::Panel);
    presentFile_->setFrameShadow(QFrame::Sunken);
    presentFile_->setMinimumWidth(120);
    presentMaxRec_ = new QLabel(this);
    presentMaxRec_->setObjectName(QStringLiteral("PresentMaxRec"));
    presentMaxRec_->setToolTip(QStringLiteral("総レコード数"));
    presentMaxRec_->setFrameShape(QFrame::Panel);
    presentMaxRec_->setFrameShadow(QFrame::Sunken);
    presentMaxRec_->setMinimumWidth(50);
    presentMaxRec_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    selector_ = new QScrollBar(Qt::Horizontal, this);
    selector_->setObjectName(QStringLiteral("JumpToScrollBar"));
    selector_->setToolTip(QStringLiteral("レコードを選択する"));
    // A scroll bar takes no focus by default; the unsaved-changes question runs on entering.
    selector_->setFocusPolicy(Qt::StrongFocus);
    selector_->setMinimumWidth(160);
    // The filter reports focus-in to the form and maps the scroll bar's keys.
    selector_->installEventFilter(this);
    // Only user moves get here, because RenderSelector blocks the bar's signals while it sets the
    // range and position.
    connect(selector_, &QScrollBar::valueChanged, this,
            [this](int value) { form_.JumpToScrollBarScrolled(value); });
    job_ = new QLabel(QStringLiteral("JobMode"), this);
    job_->setObjectName(QStringLiteral("LabelofJob"));
    job_->setMinimumWidth(90);
    job_->setAlignment(Qt::AlignCenter);
    job_->setFrameShape(QFrame::Panel);
    job_->setFrameShadow(QFrame::Raised);
    row->addWidget(presentFile_);
    row->addWidget(presentMaxRec_);
    row->addWidget(selector_, 1);
    row->addWidget(job_);
    addNew_ = Button("BtnToAddNew", QStringLiteral("追加"), QStringLiteral("新規データを追加"),
                     &MainForm::GotoAddItemClick);
    finishAdd_ = Button("BtnFinishAdd", QStringLiteral("終了"), QStringLiteral("新規入力を終了"),
                        &MainForm::FinishAddRecordClick);
    saveToNext_ =
        Button("BtnSaveToNext", QStringLiteral("書"),
               QStringLiteral("レコードを書き込み後に次測定へ"), &MainForm::WriteRelItemClick);
    autoRead_ = Button("BtnAutoRead", QStringLiteral("全書"),
                       QStringLiteral("残りレコードを全部書き込む"), &MainForm::AutoConvTextClick);
    Button("BtnCheckSheet", QStringLiteral("検査"), QStringLiteral("データを検査"),
           &MainForm::CheckVegDataClick);
    connect(&form_, &MainForm::stateChanged, this, [this] { Render(); });
    connect(&form_.Selector(), &RecordSelector::rangeChanged, this, [this] { RenderSelector(); });
    connect(&form_.Selector(), &RecordSelector::positionChanged, this,
            [this] { RenderSelector(); });
    Render();
}

// Creates a named push button and adds it to the row. With no focus, clicking it leaves the
// keyboard focus where it was. A null handler gives a button with no connection.
QPushButton* RecordBarView::Button(const char* name, const QString& caption, const QString& hint,
                                   void (MainForm::*handler)()) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(caption) + 20);
    // The form itself is captured, not this: GCC's sanitizer build miscompiles a member
    // pointer called through this inside a Qt slot lambda.
    if (handler)
        connect(b, &QPushButton::clicked, this,
                [form = &form_, handler] { std::invoke(handler, *form); });
    // The constructor installs the row layout before calling Button, so the button goes to the end
    // of the row.
    if (layout()) layout()->addWidget(b);
    return b;
}

bool RecordBarView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != selector_) return QWidget::eventFilter(watched, event);
    // The focus-in is reported but not consumed, so the bar still takes the focus normally.
    if (event->type() == QEvent::FocusIn) form_.JumpToScrollBarEnter();
    if (event->type() == QEvent::KeyPress) {
        // The arrow keys and Home/End step through the relevés as the mouse does.
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Left:
                // triggerAction emits valueChanged, so each key reaches the form as if the user
                // had dragged the bar.
                selector_->triggerAction(QAbstractSlider::SliderSingleStepSub);
                return true;
            case Qt::Key_Right:
                selector_->triggerAction(QAbstractSlider::SliderSingleStepAdd);
                return true;
            case Qt::Key_Home:
                selector_->triggerAction(QAbstractSlider::SliderToMinimum);
                return true;
            case Qt::Key_End:
                selector_->triggerAction(QAbstractSlider::SliderToMaximum);
                return true;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RecordBarView::RenderSelector() {
    const RecordSelector& s = form_.Selector();
    const QSignalBlocker block(selector_);
    selector_->setRange(static_cast<int>(s.Minimum()), static_cast<int>(s.Maximum()));
    selector_->setValue(static_cast<int>(s.Position()));
    // PageUp, PageDown and clicks in the trough move ten relevés at a time.
    selector_->setPageStep(10);
}

void RecordBarView::Render() {
    presentFile_->setText(form_.PresentFile());
    presentMaxRec_->setText(form_.PresentMaxRec());
    job_->setText(form_.JobCaption());
    // Only these four buttons follow the form's command states; the check button is never disabled
    // here.
    addNew_->setEnabled(form_.IsEnabled(Command::AddNew));
    finishAdd_->setEnabled(form_.IsEnabled(Command::FinishAdd));
    saveToNext_->setEnabled(form_.IsEnabled(Command::SaveToNext));
    autoRead_->setEnabled(form_.IsEnabled(Command::AutoRead));
    RenderSelector();
}

}  // namespace kep
