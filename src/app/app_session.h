#pragma once

#include <string>
#include <vector>

#include "app/window_port.h"
#include "editor/main_form.h"

namespace kep {

// Start-up, the settings commands and quit: the steps between the command line, the
// settings file and the window. The window implements WindowPort; every question and
// message goes through the platform.
class AppSession {
  public:
    // ownSettingsFile: the program's own settings file (OwnSettingsFile of the program path).
    AppSession(MainForm& form, Platform& platform, WindowPort& window, std::string ownSettingsFile);

    // FormCreate from the settings file on: reads the settings file the command line
    // chooses, opens the database it names without a dialog, loads the name list.
    void Start(const std::vector<std::string>& args);

    // Reads a settings file and applies it; false when there was none to read. A file too
    // large or not text gets a message and is not read; a non-number Layer or DomType gets
    // the conversion-error message and its default.
    bool ReadIniFile(const std::string& path);
    // Writes every key into path (keeping lines others put there); false after a message.
    bool WriteIniFile(const std::string& path);

    // "設定を読込み、一括変更"
    void ReadSetClick();
    // "終了する": closes the database and writes the program's own settings file, also when
    // the settings came from another file. False when the window must stay open.
    bool QuitItemClick();

    const std::string& OwnSettingsFile() const { return ownFile_; }
    // The settings file the start read, if any.
    const std::string& StartSettingsFile() const { return startFile_; }

  private:
    void OpenStartDatabase();

    MainForm& form_;
    Platform& platform_;
    WindowPort& window_;
    std::string ownFile_;
    std::string startFile_;
    bool databaseNamed_ = false;  // a settings file named the database to open
    QString readSetTitle_ = QStringLiteral("デーベースファイルの指定");
};

}  // namespace kep
