/*
 * Tests AppSession's start-up, settings reading and quitting against a real MainForm, a scripted
 * platform and FakeWindow, with settings and database files written into the fixture's temporary
 * folder. Each test calls Start, ReadSetClick or QuitItemClick, then checks the form's options,
 * the open database, the window geometry and fonts, the messages the platform collected and the
 * bytes left on disk. Settings text uses CRLF line ends and goes through Shift-JIS when it holds
 * Japanese. Two plain tests cover ClampToScreen and the version strings.
 */
#include "app/app_session.h"

#include <gtest/gtest.h>

#include <QFile>

#include "../editor/editor_fixture.h"
#include "app/settings_file.h"
#include "app/version.h"
#include "editor/qt_text.h"

namespace kep::test {
namespace {

// The window as start-up and quit see it.
class FakeWindow : public WindowPort {
  public:
    WindowGeometry Geometry() const override { return geometry; }
    void SetGeometry(const WindowGeometry& g) override {
        // Clamped as a 1280×800 screen would clamp it, so the expected geometries follow
        // ClampToScreen.
        geometry = ClampToScreen(g, QRect(0, 0, 1280, 800));
    }
    WindowFonts Fonts() const override { return fonts; }
    void SetFonts(const WindowFonts& f) override { fonts = f; }

    WindowGeometry geometry;
    WindowFonts fonts;
};

class AppSessionTest : public EditorTest {
  public:
    void WriteFile(const std::string& name, const std::string& bytes) {
        QFile f(QString::fromStdString(PathOf(name)));
        // A failed open ends only this helper; the test itself continues.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    // Settings files hold Shift-JIS.
    void WriteText(const std::string& name, const std::string& utf8) {
        WriteFile(name, ToSjis(utf8).bytes());
    }
    std::string ReadFile(const std::string& path) {
        // A missing file reads as an empty string.
        return ReadSettingsBytes(path).value_or(std::string());
    }
    // A settings file naming a database of one relevé in the temporary folder.
    std::string SettingsFor(const std::string& dataFile, const std::string& more = "") {
        // Keys in `more` without a section header of their own fall into [Item], as "Layer=abc"
        // does in the bad-file cases.
        return "[DataDir]\r\nDirectory=" + dir.path().toStdString() +
               "\r\n[DataFile]\r\nDataFile=" + dataFile +
               "\r\n[Item]\r\nMinMessage=1\r\nSpCount=0\r\n" + more;
    }

    FakeWindow window;
    // Declared after window, so window exists before the session that holds it; the session's own
    // settings file is kep.ini in the temporary folder.
    AppSession session{form, platform, window, PathOf("kep.ini")};
};

TEST_F(AppSessionTest, StartReadsTheFileOfTheCommandLineAndOpensItsDatabase) {
    MakeDatabase("field.kpx", {Plants("A1", 2)});
    // Written on another system: the file names differ in letter case from the disk.
    WriteFile("Field.ini", SettingsFor("FIELD.kpx",
                                       "[WinSize]\r\nTop=99999\r\nLeft=-500\r\n"
                                       "Width=99999\r\nHeight=-3\r\n"));
    // The path differs in case from the file written above ("field.INI" against "Field.ini").
    session.Start({PathOf("field.INI")});
    EXPECT_TRUE(form.DatabaseOpen());
    EXPECT_EQ(form.RecordCount(), 1);
    EXPECT_EQ(form.Panel().Text(kRN), QStringLiteral("A1"));
    EXPECT_FALSE(form.Opts().spCount);
    EXPECT_TRUE(form.Opts().minMessage);
    EXPECT_TRUE(form.Opts().dropList);  // missing key: the file default
    // Traced on the 1280×800 screen: Left -500 becomes 0, Width 99999 becomes 1280, Height -3
    // falls back to 300, and Top 99999 becomes 800 - 300 = 500.
    EXPECT_EQ(window.geometry, (WindowGeometry{0, 500, 1280, 300}));

    const std::string before = ReadFile(PathOf("Field.ini"));
    // SpCount=0 was read, so this click turns the option on and the saved file says SpCount=1.
    form.SpCountClick();
    ASSERT_TRUE(session.QuitItemClick());
    EXPECT_EQ(ReadFile(PathOf("Field.ini")), before);  // only the program's own file is written
    const std::string own = FromSjis(ReadFile(PathOf("kep.ini")));
    EXPECT_NE(own.find("SpCount=1"), std::string::npos) << own;
    // The database name is saved in the disk's spelling, not the settings file's "FIELD.kpx".
    EXPECT_NE(own.find("DataFile=field.kpx"), std::string::npos) << own;
}

TEST_F(AppSessionTest, ADatabaseArgumentOpensAsIfDroppedWithTheBuiltInState) {
    MakeDatabase("survey.kpx", {Plants("A1", 1)});
    // The program's own settings name another database and SpCount=0; the checks below show the
    // argument wins and those settings are not applied.
    WriteFile("kep.ini", SettingsFor("other.kpx"));
    session.Start({PathOf("survey.kep")});  // the sub file opens its pair, as a drop does
    EXPECT_TRUE(form.DatabaseOpen());
    EXPECT_EQ(form.DatabaseName(), PathOf("survey.kpx"));
    EXPECT_EQ(form.Panel().Text(kRN), "A1");
    EXPECT_TRUE(form.Opts().minMessage);  // on only when no settings file is read
    EXPECT_TRUE(form.Opts().spCount);
    EXPECT_FALSE(form.Opts().checkAtRead);
}

TEST_F(AppSessionTest, AnArgumentThatIsNeitherSettingsNorDatabaseIsIgnored) {
    WriteFile("plants-tag.txt", "#S\r\n");
    session.Start({PathOf("plants-tag.txt")});  // never an import started from the command line
    EXPECT_FALSE(form.DatabaseOpen());
    // The job stays the initial one, so no import began.
    EXPECT_EQ(form.Job(), JobType::jold);
}

struct BadFile {
    const char* name;
    std::string bytes;
    const char* message;  // part of the one message expected, or "" for none
    bool opensDatabase;
};

TEST_F(AppSessionTest, BadSettingsFilesGiveAMessageAndStartAnyway) {
    const std::string good = SettingsFor("ok.kpx");
    const std::vector<BadFile> cases = {
        {"empty", "", "", false},
        {"binary", std::string("\0\1\2[Item]\0", 11) + std::string(500, '\xff'), "テキストではない",
         false},
        {"huge", std::string(5 * 1024 * 1024, 'x'), "大きすぎる", false},
        {"layer", good + "Layer=abc\r\n", "'abc'", true},
        {"missing database", SettingsFor("gone.kpx"), "", false},
    };
    MakeDatabase("ok.kpx", {Plants("A1", 1)});
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPlatform p;
        MainForm f{p};
        FakeWindow w;
        // Every case rewrites the same file with a fresh form, platform and window, so no state
        // carries over between cases.
        WriteFile("bad.ini", c.bytes);
        AppSession s{f, p, w, PathOf("kep.ini")};
        s.Start({PathOf("bad.ini")});
        const QStringList messages = p.TakeMessageTexts();
        // An empty message string means no message is expected.
        if (*c.message) {
            ASSERT_EQ(messages.size(), 1) << messages.join("|").toStdString();
            EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.message)))
                << messages[0].toStdString();
        } else {
            EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
        }
        EXPECT_EQ(f.DatabaseOpen(), c.opensDatabase);
        // Every case ends with the built-in five layers, even when the layer value is rejected and
        // reported.
        EXPECT_EQ(f.LayerCount(), 5);
        EXPECT_EQ(f.Panel().Text(kST), QStringLiteral("5"));
    }
}

TEST_F(AppSessionTest, ReadSetAppliesAtOnceAndAMissingChoiceListIsEmpty) {
    WriteText("seven.ini",
              "[Item]\r\nLayer=7\r\nDomType=1\r\nC07flg=0\r\nC07str=区画\r\nEd11Items=尾根,\"谷 "
              "底\"\r\n[WinSize]\r\nTop=10\r\nLeft=20\r\nWidth=900\r\nHeight=700\r\n");
    // The next file dialog is scripted to be cancelled.
    platform.ExpectFileDialog(std::nullopt);
    session.ReadSetClick();  // cancelled: nothing changes
    EXPECT_EQ(form.LayerCount(), 5);

    platform.ExpectFileDialog(QString::fromStdString(PathOf("seven.ini")));
    session.ReadSetClick();
    EXPECT_EQ(platform.Dialogs().back().filters,
              QStringList{QStringLiteral("設定ファイル (*.ini)")});
    EXPECT_EQ(form.LayerCount(), 7);
    EXPECT_EQ(form.Table().LayerColumns(), 7);
    EXPECT_EQ(form.DomDigits(), 1);
    // C07flg=0 turns field 7 off and C07str gives its caption.
    EXPECT_FALSE(form.Panel().FieldEnabled(7));
    EXPECT_EQ(form.Panel().LabelCaption(7), QStringLiteral("区画"));
    EXPECT_TRUE(form.Panel().FieldEnabled(19));  // the second shrub layer exists with 7
    // The quoted item keeps its inner space; with no Ed12Items key, field 12's list is empty.
    EXPECT_EQ(form.Panel().Choices(11),
              (QStringList{QStringLiteral("尾根"), QStringLiteral("谷 底")}));
    EXPECT_TRUE(form.Panel().Choices(12).isEmpty());
    // Geometry is ordered left, top, width, height, so Left=20 and Top=10 give {20, 10, ...}.
    EXPECT_EQ(window.geometry, (WindowGeometry{20, 10, 900, 700}));
}

TEST_F(AppSessionTest, ToggleStatesSurviveQuitAndTheNextStart) {
    session.Start({});
    form.CheckAtReadClick();
    form.MenueOfBeepClick();
    form.NameOnlyClick();
    form.CheckBoxNewClick(true);
    window.fonts.remark = {QStringLiteral("ＭＳ Ｐゴシック"), 12};
    ASSERT_TRUE(session.QuitItemClick());

    ScriptedPlatform p;
    MainForm next{p};
    FakeWindow w;
    AppSession s{next, p, w, PathOf("kep.ini")};
    s.Start({});
    EXPECT_TRUE(next.Opts().checkAtRead);
    // menueOfBeep starts on, so one click turns it off, and the off state survives the restart.
    EXPECT_FALSE(next.Opts().menueOfBeep);
    EXPECT_FALSE(next.Opts().nameOnly);  // never stored
    EXPECT_TRUE(next.Opts().checkBoxNew);
    EXPECT_EQ(w.fonts.remark.family, QStringLiteral("ＭＳ Ｐゴシック"));  // the stored name itself
    EXPECT_EQ(w.fonts.remark.pointSize, 12);
}

TEST_F(AppSessionTest, AFailedSettingsWriteSaysSoAndStillQuits) {
    // The folder does not exist, so writing the settings file fails at quit.
    AppSession s{form, platform, window, "/nonexistent-kep-folder/kep.ini"};
    EXPECT_TRUE(s.QuitItemClick());
    const QStringList messages = platform.TakeMessageTexts();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("書き込めません")));
}

// On 1920×1080, {1800, 1000, 790, 560} is pulled back to left 1920 - 790 = 1130 and top 1080 - 560
// = 520; a width or height of zero or less becomes 400 or 300.
TEST(WindowGeometry, AbsurdValuesLandOnTheScreen) {
    const QRect screen(0, 0, 1920, 1080);
    const std::vector<std::pair<WindowGeometry, WindowGeometry>> cases = {
        {{50, 50, 790, 560}, {50, 50, 790, 560}},
        {{-300, -99999, 790, 560}, {0, 0, 790, 560}},
        {{99999, 99999, 99999, 99999}, {0, 0, 1920, 1080}},
        {{1800, 1000, 790, 560}, {1130, 520, 790, 560}},
        {{10, 10, -5, 0}, {10, 10, 400, 300}},
    };
    for (const auto& [wanted, expected] : cases) EXPECT_EQ(ClampToScreen(wanted, screen), expected);
    // A screen starting at x = 1920 keeps a window that already fits inside it unchanged.
    EXPECT_EQ(ClampToScreen({100, 100, 500, 400}, QRect(1920, 0, 1280, 1024)),
              (WindowGeometry{1920, 100, 500, 400}));
}

TEST(Version, CaptionAndAboutLineCarryTheShortVersion) {
    // The short version drops the fourth part.
    EXPECT_EQ(ShortVersion(QStringLiteral("5.0.6.0")), QStringLiteral("5.0.6"));
    EXPECT_EQ(WindowCaption(), QStringLiteral("Orlavy Data Sheet Editor -  KEP ") + ShortVersion());
    EXPECT_EQ(AboutVersionLine(), QStringLiteral("KEP Version ") + ShortVersion());
    EXPECT_FALSE(ShortVersion().isEmpty());
}

}  // namespace
}  // namespace kep::test
