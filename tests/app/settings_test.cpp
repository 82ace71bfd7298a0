/*
 * Tests the settings layer, from comma text and INI parsing up to whole files on disk. The comma
 * text and IniFile cases check the two formats on their own. The Settings cases pass a Settings
 * through WriteSettings, IniFile::Serialize, IniFile::Parse and ReadSettings, which takes a
 * fallback Settings and fills an error list. The SettingsFile cases use a QTemporaryDir to check
 * which file a start reads, lookup in another letter case, the size limit and atomic replacement.
 */
#include "app/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <fstream>

#include "app/ini_file.h"
#include "app/settings_file.h"
#include "text/comma_text.h"

namespace kep {
namespace {

// Converts each UTF-8 literal with ToSjis, so edit lists can be written as plain text and compared
// with what ReadSettings gives back.
std::vector<SJIS> Items(std::initializer_list<const char*> texts) {
    std::vector<SJIS> items;
    for (const char* t : texts) items.push_back(ToSjis(t));
    return items;
}

TEST(CommaText, JoinedListsSplitBackToTheSameItems) {
    const std::vector<std::vector<std::string>> lists = {
        {"尾根", "斜面", "谷"}, {"a b", "", "c\"d", "x,y"}, {"a", ""}, {}};
    // Each list is turned into Shift-JIS bytes before joining, because the round trip is checked
    // on the stored form. The cases cover a space, an empty item, a quote, a comma inside an item
    // and the empty list; streaming CommaText(list) only labels a failure.
    for (const auto& list : lists) {
        std::vector<std::string> sjis;
        for (const auto& item : list) sjis.push_back(ToSjis(item).bytes());
        EXPECT_EQ(SplitCommaText(CommaText(sjis)), sjis) << CommaText(list);
    }
    // An item with a space or a quote is wrapped in quotes with the inner quote doubled, and an
    // empty item leaves nothing between two commas.
    EXPECT_EQ(CommaText({"a b", "", "c\"d"}), "\"a b\",,\"c\"\"d\"");
}

TEST(IniFile, ReplacesValuesInPlaceAndKeepsForeignLines) {
    IniFile ini = IniFile::Parse(
        "; written by hand\r\n[Item]\r\nlayer = 7\r\nOther=x\r\n\r\n[Mine]\r\nkeep=1\r\ngarbage "
        "line\n");
    // Section and key names match in any letter case, and the spaces around "=" in "layer = 7" are
    // not part of the value.
    EXPECT_EQ(ini.Value("ITEM", "Layer"), SJIS::Ascii("7"));
    EXPECT_FALSE(ini.Value("Item", "Nope"));
    ini.Set("Item", "Layer", SJIS::Ascii("5"));
    ini.Set("Item", "Datum", SJIS::Ascii("WGS84"));
    ini.Set("WinSize", "Top", SJIS::Ascii("50"));
    // The rewritten key keeps its own spelling "layer" but loses the spaces. A new key in an
    // existing section lands after that section's last key and before its blank line, and a new
    // section goes at the end. The comment and the garbage line survive, and the bare "\n" ending
    // comes back as "\r\n".
    EXPECT_EQ(ini.Serialize(),
              "; written by hand\r\n[Item]\r\nlayer=5\r\nOther=x\r\nDatum=WGS84\r\n\r\n"
              "[Mine]\r\nkeep=1\r\ngarbage line\r\n[WinSize]\r\nTop=50\r\n");
}

TEST(Settings, WrittenFromScratchInKeyOrderAndReadBack) {
    Settings s = Settings::BuiltIn();
    s.directory = ToSjis("/home/植生");
    s.dataFile = SJIS::Ascii("a.kpx");
    s.itemInUse[7] = false;
    s.itemNames[3] = ToSjis("調査地");
    s.edItems[1] = Items({"尾根", "谷 底"});
    s.minMessage = false;
    s.width = 1000;
    IniFile ini;
    WriteSettings(s, ini);
    // Serialize gives Shift-JIS, so FromSjis turns it into UTF-8 before the literals below are
    // looked up.
    std::string text = FromSjis(ini.Serialize());
    std::vector<std::string> order = {"[DataDir]",
                                      "[DataFile]",
                                      "[NameList]",
                                      "[Table]",
                                      "[Item]",
                                      "C02flg=1",
                                      "C02str=識別記号",
                                      "C03flg",
                                      "C07flg=0",
                                      "C34str=備　考",
                                      "Layer=5",
                                      "MinMessage=0",
                                      "Ed12Items=尾根,\"谷 底\"",
                                      "[WinSize]",
                                      "Width=1000"};
    // Each key is searched from where the previous one was found, so the list passes only if the
    // keys appear in this order. Values not set above, such as C02str and Layer=5, come from
    // BuiltIn.
    std::size_t at = 0;
    for (const auto& key : order) {
        auto found = text.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << "\n" << text;
        at = found;
    }
    std::vector<std::string> errors;
    // Parsing the serialized bytes again, with BuiltIn as fallback, must report no error and give
    // back every changed field.
    Settings back = ReadSettings(IniFile::Parse(ini.Serialize()), Settings::BuiltIn(), errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(back.directory, s.directory);
    EXPECT_FALSE(back.itemInUse[7]);
    EXPECT_EQ(back.itemNames[3], s.itemNames[3]);
    EXPECT_EQ(back.edItems[1], s.edItems[1]);
    EXPECT_EQ(back.width, 1000);
}

TEST(Settings, MissingAndMalformedKeys) {
    Settings present = Settings::BuiltIn();
    present.itemNames[2] = ToSjis("番号");
    present.kanaName = false;
    present.edItems[1] = Items({"built", "in"});
    std::vector<std::string> errors;
    Settings s = ReadSettings(IniFile::Parse("[Item]\r\nLayer=abc\r\nDomType=1\r\nC05flg=0\r\n"
                                             "SpCount=x\r\n[Table]\r\nFontSize=big\r\n"
                                             "[WinSize]\r\nTop=-99999\r\n"),
                              present, errors);
    // Only Layer=abc is reported; SpCount=x and FontSize=big fall back without an entry in errors.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("abc"), std::string::npos);
    // The rejected layer falls back to "5".
    EXPECT_EQ(s.layer, SJIS::Ascii("5"));
    EXPECT_EQ(s.domType, SJIS::Ascii("1"));
    EXPECT_FALSE(s.itemInUse[5]);
    EXPECT_EQ(s.itemNames[2], ToSjis("番号"));  // a missing item key keeps the caption
    EXPECT_TRUE(s.kanaName);                    // a missing toggle takes the file default
    EXPECT_TRUE(s.spCount);                     // so does one that is not a number
    EXPECT_FALSE(s.minMessage);                 // on only when no file is read
    EXPECT_TRUE(Settings::BuiltIn().minMessage);
    // The edit list set in `present` is not carried over when the file lacks it.
    EXPECT_TRUE(s.edItems[1].empty());
    EXPECT_EQ(s.fontSize, 9);
    EXPECT_EQ(s.top, -99999);  // placed on screen by the window, not here
    EXPECT_EQ(FromSjis(s.dataFile), "NoName.kpx");
}

TEST(Settings, BinaryAndEmptyFilesGiveDefaults) {
    std::string junk;
    // Builds 4096 bytes by a fixed arithmetic rule, so the binary input is the same on every run.
    for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 7919) % 256);
    // The three inputs are no bytes, binary bytes and 100000 unclosed "[" characters. Each must
    // parse and keep the BuiltIn layer and width.
    for (const std::string& bytes : {std::string(), junk, std::string(100000, '[')}) {
        std::vector<std::string> errors;
        Settings s = ReadSettings(IniFile::Parse(bytes), Settings::BuiltIn(), errors);
        EXPECT_EQ(s.layer, SJIS::Ascii("5"));
        EXPECT_EQ(s.width, 790);
    }
}

}  // namespace
}  // namespace kep

namespace kep {
namespace {

TEST(SettingsFile, WhichFileAStartReads) {
    const std::string own = "/opt/kep/kep.ini";
    // With no argument the program's own file is read. A first argument ending in .INI in any case
    // gives that path with a lower-case extension, and later arguments are ignored. A first
    // argument that is not an .ini file gives nullopt, so no settings file is read.
    EXPECT_EQ(SettingsFileToRead({}, own), own);
    EXPECT_EQ(SettingsFileToRead({"/w/field.INI"}, own), "/w/field.ini");
    EXPECT_EQ(SettingsFileToRead({"/w/field.ini", "more"}, own), "/w/field.ini");
    EXPECT_EQ(SettingsFileToRead({"survey.kpx"}, own), std::nullopt);
}

TEST(SettingsFile, FoundInAnotherLetterCaseAndWrittenWhole) {
    QTemporaryDir dir;
    std::string upper = dir.filePath("field.INI").toStdString();
    // The file is created as field.INI but asked for as field.ini, so ReadSettingsBytes must find
    // it through a different letter case.
    std::ofstream(upper) << "[Item]\r\nLayer=7\r\n";
    auto bytes = ReadSettingsBytes(dir.filePath("field.ini").toStdString());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, "[Item]\r\nLayer=7\r\n");
    // A missing file gives an empty optional, not an empty string.
    EXPECT_FALSE(ReadSettingsBytes(dir.filePath("none.ini").toStdString()));

    std::string target = dir.filePath("own.ini").toStdString();
    ASSERT_TRUE(WriteFileAtomically(target, "new"));
    EXPECT_EQ(*ReadSettingsBytes(target), "new");
    // A folder that refuses the write keeps the old file whole.
    ASSERT_TRUE(WriteFileAtomically(target, "old contents"));
    std::string sub = dir.filePath("ro").toStdString();
    QDir().mkpath(QString::fromStdString(sub));
    std::ofstream(sub + "/s.ini") << "kept";
    // Mode 0555 removes write permission from the folder, so no new file can be created beside
    // s.ini. The write must then fail, and the old bytes must remain.
    chmod(sub.c_str(), 0555);
    if (geteuid() != 0) {  // root writes anywhere; the check means nothing then
        EXPECT_FALSE(WriteFileAtomically(sub + "/s.ini", "lost?"));
        EXPECT_EQ(*ReadSettingsBytes(sub + "/s.ini"), "kept");
    }
    // Restores write permission so QTemporaryDir can delete the folder when the test ends.
    chmod(sub.c_str(), 0755);
}

TEST(SettingsFile, HugeFilesAreNotRead) {
    QTemporaryDir dir;
    std::string path = dir.filePath("big.ini").toStdString();
    // Writes 5 MiB of one letter, which is enough to be refused.
    std::ofstream(path) << std::string(5 * 1024 * 1024, 'x');
    bool tooLarge = false;
    // The read gives nothing and sets tooLarge, so the caller learns why nothing was read.
    EXPECT_FALSE(ReadSettingsBytes(path, &tooLarge));
    EXPECT_TRUE(tooLarge);
}

}  // namespace
}  // namespace kep
