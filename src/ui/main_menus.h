#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "editor/main_form.h"

class QAction;
class QMainWindow;
class QMenu;

namespace kep {

// Commands that need the window rather than the editor model.
struct WindowCommands {
    std::function<void()> quit;
    std::function<void()> readSettings;
    std::function<void()> help;
    std::function<void()> about;
    std::function<void()> openNote;
    std::function<void()> closeNote;
};

// The menu bar: ファイル(&F), 編集(&E), レコード(&R), ツール(&T), 設定(&D), ノート(&N), ヘルプ.
// Each item carries its documented object name, caption and hint and runs its handler; items whose
// command this build does not have are shown disabled. Check marks and enabled states
// follow the model.
class MainMenus : public QObject {
    Q_OBJECT
  public:
    MainMenus(QMainWindow& window, MainForm& form, WindowCommands commands);
    void Render();
    QAction* Action(const QString& objectName) const;

  private:
    struct Item {
        const char* name;
        const char* caption;
        const char* hint;
        std::function<void()> run;      // none: not in this build
        std::function<bool()> checked;  // a toggle's mark
        std::function<bool()> enabled;  // none: always
    };
    QMenu* Menu(const QString& title, const std::vector<Item>& items, QMenu* into = nullptr);
    void Build();

    QMainWindow& window_;
    MainForm& form_;
    WindowCommands commands_;
    std::vector<std::pair<QAction*, Item>> actions_;
};

}  // namespace kep
