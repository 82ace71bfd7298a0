#pragma once

#include <QMainWindow>

#include "app/window_port.h"
#include "editor/main_form.h"

namespace kep {

class AppSession;
class MainMenus;
class NameBoxView;
class NotebookWindow;
class PlantTableView;
class RangePanelView;
class RecordBarView;
class SitePanelView;
class StatusPanels;

// The main window: lays out the views of the editor model, carries the menus, takes dropped
// files and is the window start-up and quit read and set. It holds no rule of its own.
class MainWindow : public QMainWindow, public WindowPort {
    Q_OBJECT
  public:
    MainWindow(MainForm& form, Platform& platform);
    ~MainWindow() override;

    // Start-up, the settings command and quit go through the session.
    void SetSession(AppSession* session) { session_ = session; }

    SitePanelView* SitePanel() const { return site_; }
    PlantTableView* Plants() const { return plants_; }
    NotebookWindow* Notebook() const { return notebook_; }
    MainMenus* Menus() const { return menus_; }

    WindowGeometry Geometry() const override;
    void SetGeometry(const WindowGeometry& geometry) override;
    WindowFonts Fonts() const override { return fonts_; }
    void SetFonts(const WindowFonts& fonts) override;

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

  private:
    QWidget* BuildCentre();
    QWidget* BuildNameBar();
    void FocusTarget(int target, const QString& nameBoxText);
    void Quit();
    void OpenHelp();
    void ShowAbout();
    void CloseNote();

    MainForm& form_;
    Platform& platform_;
    AppSession* session_ = nullptr;
    WindowFonts fonts_;
    RecordBarView* recordBar_ = nullptr;
    SitePanelView* site_ = nullptr;
    PlantTableView* plants_ = nullptr;
    NameBoxView* nameBox_ = nullptr;
    RangePanelView* range_ = nullptr;
    StatusPanels* status_ = nullptr;
    MainMenus* menus_ = nullptr;
    NotebookWindow* notebook_ = nullptr;
};

}  // namespace kep
