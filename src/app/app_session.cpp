/*
 * Runs start-up, the settings commands and quit between the command line, the settings file and
 * the window. Start reads the settings file first, because only a successful read sets
 * databaseNamed_, which the opening of the start database needs. ReadIniFile starts from the
 * window's present settings, so keys missing from the file keep their current values. WriteIniFile
 * merges into the old file's lines. Every message goes through the platform.
 */
#include "app/app_session.h"

#include "app/ini_file.h"
#include "app/settings.h"
#include "app/settings_apply.h"
#include "app/settings_file.h"
#include "store/record_file.h"

namespace kep {
namespace {

// QString::fromStdString takes the bytes as UTF-8.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

AppSession::AppSession(MainForm& form, Platform& platform, WindowPort& window,
                       std::string ownSettingsFile)
    : form_(form), platform_(platform), window_(window), ownFile_(std::move(ownSettingsFile)) {}

// startFile_ is set only when the read succeeded. The order that follows is settings, then
// database, then name list, then the database argument as a drop.
void AppSession::Start(const std::vector<std::string>& args) {
    if (auto file = SettingsFileToRead(args, ownFile_)) {
        if (ReadIniFile(*file)) startFile_ = *file;
    }
    OpenStartDatabase();
    form_.LoadNameList();
    // The desktop opens a database file with the program ("Open with", a double click): the
    // file is taken as if it were dropped on the window.
    if (auto database = DatabaseFileArgument(args)) form_.FilesDropped({Q(*database)});
}

// Nothing opens unless a settings file was read and the form then holds a non-empty database name.
void AppSession::OpenStartDatabase() {
    if (!databaseNamed_ || form_.DatabaseName().empty()) return;
    // A settings file written on another system may name the file in another letter case.
    const std::string path = FindFileIgnoringCase(form_.DatabaseName());
    // A missing file is skipped without a message.
    if (FileExists(path)) form_.OpenDatabaseFile(path);
}

bool AppSession::ReadIniFile(const std::string& path) {
    bool tooLarge = false;
    const auto bytes = ReadSettingsBytes(path, &tooLarge);
    // An absent or unreadable file that is not too large returns false silently.
    if (!bytes) {
        if (tooLarge) {
            platform_.Warning(QStringLiteral("設定ファイル %1 は大きすぎるため読み込みません。"
                                             "既定の設定で始めます。")
                                  .arg(Q(path)));
        }
        return false;
    }
    // A NUL byte anywhere marks the file as not text.
    if (bytes->find('\0') != std::string::npos) {
        platform_.Warning(QStringLiteral("設定ファイル %1 はテキストではないため読み込みません。"
                                         "既定の設定で始めます。")
                              .arg(Q(path)));
        return false;
    }
    std::vector<std::string> errors;
    const Settings present = CollectSettings(form_, window_);
    // Conversion errors are shown one by one, but they do not stop the settings being applied.
    const Settings s = ReadSettings(IniFile::Parse(*bytes), present, errors);
    for (const std::string& e : errors) platform_.Error(Q(e));
    ApplySettings(s, form_, window_, form_.DatabaseOpen());
    databaseNamed_ = true;
    return true;
}

bool AppSession::WriteIniFile(const std::string& path) {
    IniFile ini;
    // An old file that cannot be read or holds a NUL byte is not merged. Only the written keys
    // remain.
    if (auto old = ReadSettingsBytes(path); old && old->find('\0') == std::string::npos) {
        ini = IniFile::Parse(*old);
    }
    WriteSettings(CollectSettings(form_, window_), ini);
    if (WriteFileAtomically(path, ini.Serialize())) return true;
    platform_.Error(QStringLiteral("設定ファイル %1 を書き込めません。").arg(Q(path)));
    return false;
}

void AppSession::ReadSetClick() {
    FileDialogRequest request{readSetTitle_,
                              {QStringLiteral("設定ファイル (*.ini)")},
                              0,
                              QStringLiteral("ini"),
                              QStringLiteral("*.ini"),
                              form_.DialogDirectory()};
    const auto chosen = platform_.OpenFileName(request);
    if (!chosen) return;
    ReadIniFile(chosen->toStdString());
}

// The own file is written even when start read another one. A failed write is reported but does
// not keep the window open.
bool AppSession::QuitItemClick() {
    if (!form_.QuitItemClick()) return false;
    WriteIniFile(ownFile_);
    return true;
}

}  // namespace kep
