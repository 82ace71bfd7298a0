// The program: the window library started on the command line's settings file.
#include <QApplication>

#include "app/app_session.h"
#include "app/settings_file.h"
#include "editor/main_form.h"
#include "ui/fonts.h"
#include "ui/main_window.h"
#include "ui/qt_platform.h"

int main(int argc, char** argv) {
    // QApplication is created first, before any font, platform or window object.
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kep"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kep"));
    kep::InstallFontSubstitutions();
    QApplication::setFont(kep::FontFor({QStringLiteral("ＭＳ Ｐゴシック"), 9}));

    kep::QtPlatform platform;
    kep::MainForm form(platform);
    kep::MainWindow window(form, platform);
    // Platform and window point at each other: the window is built from the platform, then handed
    // back to it.
    platform.SetWindow(&window);
    kep::AppSession session(
        form, platform, window,
        kep::OwnSettingsFile(QCoreApplication::applicationFilePath().toStdString()));
    // The session is made after the window and given to it; all of them live until exec returns.
    window.SetSession(&session);

    std::vector<std::string> args;
    // mid(1) skips the program path, so only the user's arguments are passed on.
    for (const QString& arg : QCoreApplication::arguments().mid(1))
        args.push_back(arg.toStdString());
    window.show();
    session.Start(args);
    return QApplication::exec();
}
