/*
 * Builds the main window around the editor model: a record bar over a splitter holding the site
 * panel and a right column with the name bar, plant table and extraction panel, followed by the
 * range and search panels. The views, status panels, menus and notebook each take the same
 * MainForm and follow its signals. Focus requests from the form and the site panel arrive at
 * FocusTarget, which routes them to one view. Window commands (quit, settings, help, about, notes)
 * go through the session when one is set, or straight to the window, the form or the platform.
 */
#include "ui/main_window.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>

#include "app/app_session.h"
#include "app/help_file.h"
#include "app/version.h"
#include "editor/focus.h"
#include "ui/about_box.h"
#include "ui/extraction_panel_view.h"
#include "ui/fonts.h"
#include "ui/main_menus.h"
#include "ui/name_box_view.h"
#include "ui/notebook_window.h"
#include "ui/plant_table_view.h"
#include "ui/range_panel_view.h"
#include "ui/record_bar_view.h"
#include "ui/search_panel_view.h"
#include "ui/site_panel_view.h"
#include "ui/status_panels.h"

namespace kep {

MainWindow::MainWindow(MainForm& form, Platform& platform) : form_(form), platform_(platform) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(WindowCaption());
    setAcceptDrops(true);
    // BuildCentre must run first: it creates site_, which the connect and SetFonts further down
    // use.
    setCentralWidget(BuildCentre());
    status_ = new StatusPanels(*statusBar(), form_);
    // The openNote lambda reads notebook_ only when the menu item runs, so creating the notebook
    // after the menus is enough. The settings lambda does nothing until SetSession has given a
    // session.
    menus_ = new MainMenus(*this, form_,
                           {[this] { Quit(); },
                            [this] {
                                if (session_) session_->ReadSetClick();
                            },
                            [this] { OpenHelp(); }, [this] { ShowAbout(); },
                            [this] { notebook_->OpenNote(); }, [this] { CloseNote(); }});
    notebook_ = new NotebookWindow(form_, this);
    connect(&form_, &MainForm::focusRequested, this,
            [this](int target, const QString& text) { FocusTarget(target, text); });
    connect(site_, &SitePanelView::focusTargetRequested, this,
            [this](int target) { FocusTarget(target, QString()); });
    SetFonts(fonts_);
    resize(790, 560);
}

MainWindow::~MainWindow() = default;

QWidget* MainWindow::BuildNameBar() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto* useList = new QPushButton(bar);
    useList->setObjectName(QStringLiteral("BtnUsePldn"));
    useList->setFocusPolicy(Qt::NoFocus);
    // The width fits the longer caption "off" plus 16 pixels, so switching to "on" never resizes
    // the row.
    useList->setFixedWidth(useList->fontMetrics().horizontalAdvance(QStringLiteral("off")) + 16);
    connect(useList, &QPushButton::clicked, this, [this] { form_.DropListClick(); });
    auto renderUseList = [this, useList] {
        useList->setText(form_.Opts().dropList ? QStringLiteral("on") : QStringLiteral("off"));
    };
    connect(&form_, &MainForm::stateChanged, useList, renderUseList);
    // Sets the first caption now, because stateChanged only arrives on a later change.
    renderUseList();
    nameBox_ = new NameBoxView(form_, bar);
    row->addWidget(useList);
    row->addWidget(nameBox_, 1);
    auto button = [&](const char* name, const QString& caption, const QString& hint, auto run) {
        auto* b = new QPushButton(caption, bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, run);
        row->addWidget(b);
        return b;
    };
    auto* ins = button("InsList2", QStringLiteral("挿入"), QStringLiteral("植物行挿入"),
                       [this] { form_.InsPlantLineClick(); });
    auto* del = button("DelList2", QStringLiteral("削除"), QStringLiteral("植物行削除"),
                       [this] { form_.DelPlantLineClick(); });
    button("BtnHelp", QStringLiteral("？"), QStringLiteral("ヘルプ"), [this] { OpenHelp(); });
    // On each state change the two row buttons are enabled exactly when the form allows InsertRow
    // and DeleteRow.
    connect(&form_, &MainForm::stateChanged, bar, [this, ins, del] {
        ins->setEnabled(form_.IsEnabled(Command::InsertRow));
        del->setEnabled(form_.IsEnabled(Command::DeleteRow));
    });
    return bar;
}

QWidget* MainWindow::BuildCentre() {
    auto* centre = new QWidget(this);
    auto* column = new QVBoxLayout(centre);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    recordBar_ = new RecordBarView(form_, centre);
    column->addWidget(recordBar_);
    auto* split = new QSplitter(Qt::Horizontal, centre);
    site_ = new SitePanelView(form_, split);
    auto* right = new QWidget(split);
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 4, 4, 4);
    rightColumn->addWidget(BuildNameBar());
    plants_ = new PlantTableView(form_, right);
    rightColumn->addWidget(plants_, 1);
    new ExtractionPanelView(form_, right);
    split->addWidget(site_);
    split->addWidget(right);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    column->addWidget(split, 1);
    range_ = new RangePanelView(form_, centre);
    column->addWidget(range_);
    column->addWidget(new SearchPanelView(form_, centre));
    connect(&form_, &MainForm::plantRowToTop, plants_, [this](int row) {
        // The form counts rows one above the model index, so row 5 scrolls model row 4, column 1,
        // to the top.
        plants_->scrollTo(plants_->model()->index(row - 1, 1), QAbstractItemView::PositionAtTop);
    });
    return centre;
}

void MainWindow::FocusTarget(int target, const QString& nameBoxText) {
    if (target == kFocusPlantTable) {
        plants_->setFocus(Qt::OtherFocusReason);
    } else if (target == kFocusNameBox) {
        nameBox_->TakeFocus(nameBoxText);
    } else if (target == kFocusSelector) {
        recordBar_->Selector()->setFocus(Qt::OtherFocusReason);
    } else if (target >= 0) {
        site_->FocusField(target);
    }
}

WindowGeometry MainWindow::Geometry() const {
    return {x(), y(), width(), height()};
}

void MainWindow::SetGeometry(const WindowGeometry& wanted) {
    QScreen* s = screen();
    // When the window has a screen, the wanted rectangle is clamped to that screen's available
    // area, and the clamped position is what the form is told.
    const WindowGeometry g = s ? ClampToScreen(wanted, s->availableGeometry()) : wanted;
    resize(g.width, g.height);
    move(g.left, g.top);
    form_.SetWindowPosition(g.left, g.top);
}

void MainWindow::SetFonts(const WindowFonts& fonts) {
    fonts_ = fonts;
    site_->SetFonts(fonts);
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // Questions placed relative to the window follow it.
    form_.SetWindowPosition(x(), y());
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags that carry URLs are accepted; which of them are local files is sorted out on
    // drop.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        // URLs that are not local files are dropped silently, so the form may get an empty list.
        if (url.isLocalFile()) paths << url.toLocalFile();
    }
    event->acceptProposedAction();
    form_.FilesDropped(paths);
}

void MainWindow::Quit() {
    // With no session the window closes at once; with one, it closes only when the session's quit
    // handler returns true.
    if (session_ == nullptr || session_->QuitItemClick()) close();
}

void MainWindow::OpenHelp() {
    const QString help = HelpFilePath(QCoreApplication::applicationDirPath());
    // Both a missing help path and a failure to open it lead to the same message.
    if (help.isEmpty() || !QDesktopServices::openUrl(QUrl::fromLocalFile(help))) {
        platform_.Information(
            QStringLiteral("ヘルプファイル kep5.html が見つからないか、開けませんでした。"));
    }
}

void MainWindow::ShowAbout() {
    // Runs modally on the stack and is destroyed when exec returns.
    AboutBox about(this);
    about.exec();
}

void MainWindow::CloseNote() {
    form_.CloseNoteClick();
}

}  // namespace kep
