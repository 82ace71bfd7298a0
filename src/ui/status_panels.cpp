/*
 * Builds eight sunken labels in the main window's status bar and keeps five of them in step with
 * MainForm and the site panel. Render rereads all five whenever the form's state or name status
 * changes, or when the site panel reports a full refresh (-1) or a change to kCR or kED; panels 5
 * and 7 hold fixed captions.
 */
#include "ui/status_panels.h"

#include <QLabel>
#include <QStatusBar>

namespace kep {

// Parented to the bar, so this object is deleted with it.
StatusPanels::StatusPanels(QStatusBar& bar, MainForm& form) : QObject(&bar), form_(form) {
    bar.setObjectName(QStringLiteral("StatusBar1"));
    bar.setToolTip(QStringLiteral("データファイルの基本情報"));
    // Panel 1 takes three shares of spare width and panel 3 one share; the rest stay at their
    // minimum width.
    const int stretch[] = {3, 0, 1, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        auto* label = new QLabel(&bar);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMinimumWidth(i == 1 ? 10 : 60);
        bar.addPermanentWidget(label, stretch[i]);
        panels_.push_back(label);
    }
    Panel(5)->setText(QStringLiteral("Created"));
    Panel(7)->setText(QStringLiteral("Modefied"));
    connect(&form_, &MainForm::stateChanged, this, [this] { Render(); });
    connect(&form_, &MainForm::nameStatusChanged, this, [this] { Render(); });
    connect(&form_.Panel(), &SitePanel::fieldChanged, this, [this](int field) {
        if (field == -1 || field == kCR || field == kED) Render();
    });
    Render();
}

void StatusPanels::Render() {
    Panel(1)->setText(form_.DialogDirectory());
    Panel(3)->setText(form_.StatusPanel3());
    Panel(4)->setText(form_.StatusPanel4());
    Panel(6)->setText(form_.Panel().Text(kCR));
    Panel(8)->setText(form_.Panel().Text(kED));
}

}  // namespace kep
