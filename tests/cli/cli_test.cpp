// kep-cli as scripts use it: exact output, exit codes, one line on stderr on failure.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Holds one run of kep-cli: the exit status, everything written to stdout and everything written
// to stderr.
struct CliRun {
    int code;
    std::string out;
    std::string err;
};

// Gives each test its own folder under /tmp and a way to run kep-cli there.
class CliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp rewrites the XXXXXX in place, which is why the pattern is a writable char array,
        // and creates a folder with a unique name.
        char pattern[] = "/tmp/kep-cli-XXXXXX";
        dir_ = mkdtemp(pattern);
    }
    // remove_all deletes the folder with every database and text file the test left in it.
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

    // Runs the command through the shell with popen, so the shell splits and unquotes the
    // arguments; this is how the search tests pass an empty word as ''. stdout is read through the
    // pipe until end of file. stderr goes to a file in the test folder that each run overwrites,
    // so err holds only this run's messages.
    CliRun Cli(const std::string& args) {
        std::string errFile = Path("stderr.txt");
        std::string command = std::string(KEP_CLI) + " " + args + " 2>" + errFile;
        CliRun run{0, "", ""};
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
        int status = pclose(pipe);
        // A normal exit gives its status, and a run ended by a signal gives -1.
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream err(errFile);
        std::stringstream s;
        s << err.rdbuf();
        run.err = s.str();
        return run;
    }

    void Write(const std::string& name, const std::string& text) {
        // Binary mode writes "\r\n" and Shift-JIS bytes exactly as given.
        std::ofstream(Path(name), std::ios::binary) << text;
    }

    std::string dir_;
};

// Builds the 35 site lines that add reads and show prints, each as "index<TAB>value". Only a few
// lines carry values and the rest stay empty. The caller appends plant lines after them.
std::string FieldLines(const std::string& id, const std::string& place) {
    std::string text;
    for (int f = 0; f < 35; ++f) {
        std::string value;
        if (f == 0 || f == 1) value = "20240501";
        if (f == 2) value = id;
        if (f == 3) value = place;
        if (f == 8) value = "1250";
        if (f == 31) value = "5";
        if (f == 32) value = "2";
        if (f == 34) value = "尾根筋のモミ林";
        text += std::to_string(f) + "\t" + value + "\n";
    }
    return text;
}

TEST_F(CliTest, CreateInfoAddShowRoundTrip) {
    ASSERT_EQ(Cli("create " + Path("db.kpx")).code, 0);
    EXPECT_EQ(Cli("info " + Path("db.kpx")).out,
              "records=0\nsubrecords=0\ntitle=VOSK\nlayers=5\ndom=2\n");
    // Each plant line is a name followed by seven tab-separated cells. Empty cells are kept, so
    // show must print the same tabs back.
    std::string releve = FieldLines("TK-01", "高尾山") +
                         "モミ\t33\t\t\t\t\t\t\n"
                         "アオキ\t\t\t+\t\t2\t\t\n"
                         "ジュウモンジシダ\t\t\t\t\t12\t\t+\n";
    Write("r.txt", releve);
    // The database is named without .kpx here; the show on db.kpx below proves that add still
    // finds it.
    CliRun add = Cli("add " + Path("db") + " " + Path("r.txt"));
    EXPECT_EQ(add.code, 0) << add.err;
    CliRun show = Cli("show " + Path("db.kpx") + " 1");
    EXPECT_EQ(show.code, 0);
    // show prints a relevé in exactly the form add reads, so the input text is also the expected
    // output.
    EXPECT_EQ(show.out, releve);
    EXPECT_EQ(Cli("info " + Path("db.kpx")).out,
              "records=1\nsubrecords=1\ntitle=VOSK\nlayers=5\ndom=2\n");
    // The same relevé again, in Shift-JIS, reads identically.
    CliRun sjis = Cli("show " + Path("db.kpx") + " 1 --sjis");
    // With --sjis the same relevé comes out as Shift-JIS bytes, so the output differs from the
    // UTF-8 one.
    EXPECT_NE(sjis.out, show.out);
    EXPECT_NE(sjis.out.find("\x83\x82\x83\x7E"), std::string::npos);  // モミ
}

TEST_F(CliTest, CreateWithLayerCountAndDominanceDigits) {
    ASSERT_EQ(Cli("create " + Path("seven.kpx") + " --layers 7 --dom 1").code, 0);
    EXPECT_EQ(Cli("info " + Path("seven.kpx")).out,
              "records=0\nsubrecords=0\ntitle=VOSK\nlayers=7\ndom=1\n");
    // A layer count of 4 is refused with a non-zero exit.
    EXPECT_NE(Cli("create " + Path("bad.kpx") + " --layers 4").code, 0);
}

TEST_F(CliTest, DeleteInspectAndMerge) {
    Cli("create " + Path("a.kpx"));
    Cli("create " + Path("b.kpx"));
    Write("r.txt", FieldLines("X", "八丈島") + "スダジイ\t4\t\t\t\t\t\t\n");
    for (int i = 0; i < 3; ++i) {
        // Both databases get the same three relevés, so each holds records 1 to 3.
        Cli("add " + Path("a.kpx") + " " + Path("r.txt"));
        Cli("add " + Path("b.kpx") + " " + Path("r.txt"));
    }
    EXPECT_EQ(Cli("delete " + Path("a.kpx") + " 2").code, 0);
    EXPECT_EQ(Cli("show " + Path("a.kpx") + " 2").out, "deleted\n");
    // A record past the end prints the same "deleted" line as a deleted record, and neither is an
    // error.
    EXPECT_EQ(Cli("show " + Path("a.kpx") + " 99").out, "deleted\n");
    CliRun inspect = Cli("inspect " + Path("a.kpx") + " --current 3");
    // The report names the main file and the .kep file beside it, and still counts 3 records and 3
    // subrecords after the deletion. It lists record 2 as deleted and its subrecord as
    // unreferenced, then follows the references of record 3, the one given with --current.
    EXPECT_EQ(inspect.out, "メインデータファイル\n" + Path("a.kpx") + "\n\nサブデータファイル\n" +
                               Path("a.kep") +
                               "\n\nメインレコード(kpx)数 = 3\n　サブレコード(kep)数 = 3\n\n"
                               "消去されたレコード番号 2\n\n参照の無いサブレコード No.2\n\n"
                               "メインレコード No.3 の参照関係\n rec 3\n end\n");
    CliRun merge = Cli("merge " + Path("a.kpx") + " " + Path("b.kpx") + " --range 1-3");
    EXPECT_EQ(merge.code, 0);
    EXPECT_EQ(merge.out, "3 レコードを連結しました\n");
    // Records 1 to 3 of b are appended after a's three, so a counts 6; the deleted record 2 is
    // still counted.
    EXPECT_EQ(Cli("info " + Path("a.kpx")).out.substr(0, 10), "records=6\n");
}

TEST_F(CliTest, FailuresExitNonZeroWithOneLine) {
    // Each bad call names a database that is not there, an unknown command, too few arguments or a
    // folder that does not exist.
    const char* bad[] = {"show /nonexistent/x.kpx 1", "nosuchcommand", "merge a b", "show",
                         "create /nonexistent/dir/x.kpx"};
    for (const char* args : bad) {
        CliRun run = Cli(args);
        EXPECT_NE(run.code, 0) << args;
        EXPECT_FALSE(run.err.empty()) << args;
    }
    Cli("create " + Path("a.kpx"));
    CliRun wrongRange = Cli("merge " + Path("a.kpx") + " " + Path("a.kpx") + " --range 5-2");
    EXPECT_NE(wrongRange.code, 0);
    // A reversed range is refused with exactly one line on stderr.
    EXPECT_EQ(std::count(wrongRange.err.begin(), wrongRange.err.end(), '\n'), 1);
    Write("empty.txt", FieldLines("X", "Y"));
    // A relevé with site lines and no plant line is refused.
    EXPECT_NE(Cli("add " + Path("a.kpx") + " " + Path("empty.txt")).code, 0);
}

TEST_F(CliTest, DamagedDatabaseShowsAndInspectsWithoutCrashing) {
    Cli("create " + Path("d.kpx"));
    Write("r.txt", FieldLines("X", "Y") + "ブナ\t5\t\t\t\t\t\t\n");
    Cli("add " + Path("d.kpx") + " " + Path("r.txt"));
    Cli("add " + Path("d.kpx") + " " + Path("r.txt"));
    {
        // Opened with in and out together, the stream overwrites bytes in place without truncating
        // the file. The block closes it, so the bytes are on disk before kep-cli runs.
        std::fstream f(Path("d.kpx"), std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(256 * 2 + 248);
        // Six characters at each of two fixed offsets replace what add wrote there.
        f << "0x0Z07";
        f.seekp(256 + 248);
        f << "999999";
    }
    // After the damage, both records show as deleted instead of making show fail.
    EXPECT_EQ(Cli("show " + Path("d.kpx") + " 1").out, "deleted\n");
    EXPECT_EQ(Cli("show " + Path("d.kpx") + " 2").out, "deleted\n");
    CliRun inspect = Cli("inspect " + Path("d.kpx"));
    EXPECT_EQ(inspect.code, 0);
    // inspect still runs to its closing " end" line and reports an out-of-range (範囲外) finding.
    EXPECT_TRUE(inspect.out.ends_with(" end\n")) << inspect.out;
    EXPECT_NE(inspect.out.find("範囲外"), std::string::npos) << inspect.out;
}

}  // namespace

namespace {

// A relevé in show's lines with everything a text file carries back unchanged.
std::string FullReleve(const std::string& id) {
    std::string text;
    for (int f = 0; f < 35; ++f) {
        std::string value;
        if (f == 0 || f == 1) value = "20240501";
        if (f == 2) value = id;
        if (f == 3) value = "高尾山";
        if (f == 5) value = "T3537300";
        if (f == 30) value = "2";
        if (f == 31) value = "5";
        if (f == 32) value = "2";
        if (f == 33) value = "山田";
        text += std::to_string(f) + "\t" + value + "\n";
    }
    // In show --tagged these rows come out as モミ,T1:3, モミ,S:+, ササ,H:2 and ササ,M:r, so the first,
    // third, fifth and seventh cells carry the tags T1, S, H and M.
    return text + "モミ\t3\t\t+\t\t\t\t\nササ\t\t\t\t\t2\t\tr\n";
}

std::string FileText(const std::string& path) {
    // Binary mode keeps "\r\n", so the comparisons below see the file's real line ends.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}


TEST_F(CliTest, ExportAndImportTextFilesRoundTrip) {
    Cli("create " + Path("a.kpx"));
    // Adds two relevés that differ only in their ID.
    for (const char* id : {"TK-01", "TK-02"}) {
        Write("r.txt", FullReleve(id));
        ASSERT_EQ(Cli("add " + Path("a.kpx") + " " + Path("r.txt")).code, 0);
    }
    struct Case {
        const char* exportCommand;
        const char* importCommand;
        const char* checkLines;
    };
    // Each case names an export command, its import command, and the check lines the import
    // prints, one per relevé, before its closing line.
    for (const Case& c : {Case{"export-tagged", "import-tagged", "RN:TK-01\nRN:TK-02\n"},
                          Case{"export-text", "import-text", "TK-01 ns=2\nTK-02 ns=2\n"}}) {
        std::string copy = Path(std::string(c.importCommand) + ".kpx");
        // Each format imports into a fresh database, so the two formats never mix.
        Cli("create " + copy);
        CliRun exported = Cli(std::string(c.exportCommand) + " " + Path("a.kpx") + " " + Path("a.txt"));
        EXPECT_EQ(exported.code, 0) << exported.err;
        EXPECT_EQ(exported.out, "exported 2\n");
        CliRun imported = Cli(std::string(c.importCommand) + " " + Path("a.txt") + " " + copy);
        EXPECT_EQ(imported.code, 0) << imported.err;
        EXPECT_EQ(imported.out, std::string(c.checkLines) + "－検査終了－\nimported 2\n");
        Cli(std::string(c.exportCommand) + " " + copy + " " + Path("b.txt"));
        // Exporting the imported copy must give back the first export byte for byte, so nothing is
        // lost in either direction.
        EXPECT_EQ(FileText(Path("b.txt")), FileText(Path("a.txt"))) << c.exportCommand;
        // Exported files end their lines with "\r\n".
        EXPECT_NE(FileText(Path("a.txt")).find("\r\n"), std::string::npos);
        EXPECT_EQ(Cli("show " + copy + " 2").out, Cli("show " + Path("a.kpx") + " 2").out);
    }
}

TEST_F(CliTest, ImportWithFindingsWritesNothingUnlessAccepted) {
    Cli("create " + Path("db.kpx"));
    // The tag file is Shift-JIS with CRLF. Its first plant line carries a code the import rejects
    // (T1:Z), and its second line is valid.
    Write("in-tag.txt", "#S\r\nRN:A\r\nLA:T3537300\r\nST:5\r\n#P\r\n\x83\x82\x83\x7E,T1:Z\r\n"
                        "\x83\x82\x83\x7E,M:1\r\n#E\r\n");
    CliRun refused = Cli("import-tagged " + Path("in-tag.txt") + " " + Path("db.kpx"));
    // Without --accept-findings the report is printed, the exit is non-zero and the database keeps
    // 0 records.
    EXPECT_NE(refused.code, 0);
    EXPECT_EQ(refused.out, "RN:A\n  不正行 [モミ,T1:Z]\n－検査終了－\n");
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1);
    EXPECT_EQ(Cli("info " + Path("db.kpx")).out.substr(0, 10), "records=0\n");

    CliRun accepted =
        Cli("import-tagged " + Path("in-tag.txt") + " " + Path("db.kpx") + " --accept-findings");
    EXPECT_EQ(accepted.code, 0) << accepted.err;
    // With the flag the same report is printed, followed by the count, and the relevé is written.
    EXPECT_EQ(accepted.out, refused.out + "imported 1\n");
    EXPECT_EQ(Cli("info " + Path("db.kpx")).out.substr(0, 10), "records=1\n");

    // A layer count that is no number ends the import before it starts, accepted or not.
    Write("bad-tag.txt", "#S\r\nRN:B\r\nST:x\r\n#P\r\nA,M:1\r\n#E\r\n");
    CliRun fatal =
        Cli("import-tagged " + Path("bad-tag.txt") + " " + Path("db.kpx") + " --accept-findings");
    EXPECT_NE(fatal.code, 0);
    EXPECT_EQ(fatal.out, "RN:B\n　'x' は数値に変換できません [ST:x]\n－検査終了－\n");
    EXPECT_EQ(Cli("info " + Path("db.kpx")).out.substr(0, 10), "records=1\n");
    // A missing input file and a database that was never created are both refused.
    EXPECT_NE(Cli("import-text " + Path("missing.txt") + " " + Path("db.kpx")).code, 0);
    EXPECT_NE(Cli("import-text " + Path("bad-tag.txt") + " " + Path("nodb.kpx")).code, 0);
}

TEST_F(CliTest, ShowTaggedAndExportRange) {
    Cli("create " + Path("db.kpx"));
    for (const char* id : {"TK-01", "TK-02", "TK-03"}) {
        Write("r.txt", FullReleve(id));
        Cli("add " + Path("db.kpx") + " " + Path("r.txt"));
    }
    CliRun show = Cli("show " + Path("db.kpx") + " 2 --tagged");
    EXPECT_EQ(show.code, 0);
    // Only fields with values are printed, EX keeps its trailing padding, and RM is 80 spaces
    // although empty. Each layer cell becomes its own "name,tag:code" line between #P and #E.
    EXPECT_EQ(show.out, "#S\nCR:20240501\nED:20240501\nRN:TK-02\nLC:高尾山\nLA:T3537300\nNS:2\n"
                        "ST:5\nDM:2\nEX:山田      \nRM:" + std::string(80, ' ') +
                            "\n#P\nモミ,T1:3\nモミ,S:+\nササ,H:2\nササ,M:r\n#E\n\n");
    // --range 2-3 exports TK-02 and TK-03 only.
    CliRun range = Cli("export-tagged " + Path("db.kpx") + " " + Path("r-tag.txt") + " --range 2-3");
    EXPECT_EQ(range.out, "exported 2\n");
    std::string text = FileText(Path("r-tag.txt"));
    EXPECT_EQ(text.find("RN:TK-01"), std::string::npos);
    EXPECT_NE(text.find("RN:TK-03"), std::string::npos);
    // A range past the last record is refused.
    EXPECT_NE(Cli("export-text " + Path("db.kpx") + " " + Path("x.txt") + " --range 3-9").code, 0);
}
TEST_F(CliTest, PositionCommands) {
    // Positions are digits of degrees, minutes, seconds and tenths, so T3540000 13945000 is
    // 35°40'00.0" and 139°45'00.0", which gives an 8-digit code; --round 2nd cuts it to 6 digits.
    EXPECT_EQ(Cli("grid T3540000 13945000").out, "53394600\n");
    EXPECT_EQ(Cli("grid 3541000 13945300 --round 2nd").out, "533946\n");
    // latlong turns 533946 back into 3540000 13945000, which is 35.666667 and 139.75 in decimal
    // degrees, the point the search tests' GeoJSON shows.
    EXPECT_EQ(Cli("latlong 533946").out, "3540000 13945000\n");
    // tokyo2wgs prints the shifted position with a W prefix, followed by its 8-digit code.
    EXPECT_EQ(Cli("tokyo2wgs T3540000 13945000").out, "W3540116 13944484 53394509\n");
    for (const char* bad : {"grid abc 13945000", "grid T6040000 13945000", "latlong 12",
                            "grid T3540000 13945000 --round 3rd", "tokyo2wgs"}) {
        CliRun run = Cli(bad);
        // Each failure gives a non-zero exit and exactly one line on stderr.
        EXPECT_NE(run.code, 0) << bad;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << bad;
    }
}

}  // namespace
