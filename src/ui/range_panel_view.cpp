/*
 * Shows the form's record-range state (title, first and last relevé, buttons) and hands the user's
 * changes straight back to the form. Render copies RangePanel into the widgets whenever
 * rangePanelChanged fires. It blocks the spin boxes' signals while doing so, so redrawing never
 * reads as a user edit.
 */
#include "ui/range_panel_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <functional>

namespace kep {

RangePanelView::RangePanelView(MainForm& form, QWidget* parent) : QFrame(parent), form_(form) {
    setObjectName(QStringLiteral("GetRangePanel"));
    setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(this);
    title_ = new QLabel(QStringLiteral("タイトル"), this);
    title_->setObjectName(QStringLiteral("LabelAGetRange"));
    row->addWidget(title_, 1);
    first_ = Spin("EditRange1");
    row->addWidget(first_);
    row->addWidget(new QLabel(QStringLiteral("～"), this));
    last_ = Spin("EditRange2");
    row->addWidget(last_);
    // Creates one named push button in the row and connects its click to the given MainForm
    // handler.
    auto button = [&](const char* name, const QString& caption, void (MainForm::*handler)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // The form itself is captured, not this (see RecordBarView::Button).
        connect(b, &QPushButton::clicked, this,
                [form = &form_, handler] { std::invoke(handler, *form); });
        row->addWidget(b);
        return b;
    };
    button("BtnRangeOK", QStringLiteral("上範囲"), &MainForm::BtnRangeOKClick);
    thisRec_ = button("BtnThisRec", QStringLiteral("現頁"), &MainForm::BtnThisRecClick);
    button("BtnRangeCancel", QStringLiteral("終了"), &MainForm::BtnRangeCancelClick);
    connect(&form_, &MainForm::rangePanelChanged, this, [this] { Render(); });
    Render();
}

QSpinBox* RangePanelView::Spin(const char* name) {
    auto* spin = new QSpinBox(this);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setMinimum(1);
    // A change in either box sends both values, so the form always receives the pair together.
    connect(spin, &QSpinBox::valueChanged, this,
            [this] { form_.SetRangeValues(first_->value(), last_->value()); });
    return spin;
}

void RangePanelView::Render() {
    const RangePanel& r = form_.Range();
    setVisible(r.visible);
    title_->setText(r.title);
    thisRec_->setVisible(r.thisRecVisible);
    // QSpinBox holds an int, so a larger record count is capped at INT32_MAX.
    const int maximum = static_cast<int>(std::min<long long>(r.maximum, INT32_MAX));
    for (auto [spin, value] : {std::pair{first_, r.start}, std::pair{last_, r.end}}) {
        // Without the blocker, setMaximum could clamp the value and setValue would emit
        // valueChanged, which would call SetRangeValues back from inside Render.
        const QSignalBlocker block(spin);
        spin->setMaximum(maximum);
        spin->setValue(static_cast<int>(value));
    }
}

}  // namespace kep
