#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTest>
#include <string>

#include "../editor/editor_fixture.h"
#include "app/app_session.h"
#include "ui/main_window.h"

namespace kep::test {

// The real main window, started on a settings file that names field.kpx in the test's
// folder; the platform answers from the test's script.
class WindowTest : public EditorTest {
  public:
    // Writes the settings file with extra sections after the data file and starts the window.
    void StartWindow(const std::string& extra) {
        const std::string ini = "[DataDir]\r\nDirectory=" + dir.path().toStdString() +
                                "\r\n[DataFile]\r\nDataFile=field.kpx\r\n" + extra;
        QFile f(QString::fromStdString(PathOf("field.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini.data(), static_cast<qint64>(ini.size()));
        f.close();
        session.Start({PathOf("field.ini")});
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    template <typename T>
    T* Find(const char* name) {
        T* w = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    MainWindow window{form, platform};
    AppSession session{form, platform, window, PathOf("kep.ini")};
};

}  // namespace kep::test
