// A database on a full disk and on a read-only one: writes are refused with a message and
// nothing already stored changes.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <memory>

#include "../store/store_fixture.h"
#include "app/settings_file.h"
#include "fault_fixture.h"
#include "reports/notebook.h"
#include "store/database.h"

namespace kep::testing {
namespace {

// A small tmpfs of its own, where the test runs as root (CI does); unmounted at the end.
class SmallDisk {
  public:
    SmallDisk(const std::string& dir, const char* size) : dir_(dir) {
        ::mkdir(dir.c_str(), 0755);
        mounted_ = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, size) == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    bool MakeReadOnly() {
        return ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

  private:
    std::string dir_;
    bool mounted_ = false;
};

// Fills what is left of the disk.
void FillDisk(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
    }
    std::fclose(f);
}

TEST(FullDisk, AppendsUntilFullThenRefusesAndKeepsEveryStoredReleve) {
    TempDir d;
    SmallDisk disk(d.Path("disk"), "size=256k");
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs without root; the fault sweep covers this";
    const std::string path = d.Path("disk/db.kpx");
    auto db = MakeDatabase(path, 0, 0);
    StoreError error = StoreError::None;
    std::vector<std::string> before;
    for (int i = 1; i < 1000 && error == StoreError::None; ++i) {
        before = DatabaseState(path);
        auto r = MakeReleve(40, "F" + std::to_string(i));
        error = db->WriteReleve(db->RecordCount() + 1, *r);
    }
    ASSERT_EQ(error, StoreError::IoError);
    EXPECT_STRNE(StoreErrorMessage(error), "");
    EXPECT_GT(before.size(), 10u);
    EXPECT_EQ(DatabaseState(path), before);
    EXPECT_EQ(DamageLines(path), std::vector<std::string>{});

    // Every byte taken: a rewrite that needs more records fails and leaves the old relevé.
    FillDisk(d.Path("disk/filler"));
    auto r = std::make_unique<Releve>();
    ASSERT_EQ(db->ReadReleve(1, *r), 40);
    auto longer = MakeReleve(200, "LONGER");
    longer->chain = r->chain;
    EXPECT_EQ(db->WriteReleve(1, *longer), StoreError::IoError);
    EXPECT_EQ(DatabaseState(path), before);
    EXPECT_EQ(DamageLines(path), std::vector<std::string>{});

    // The settings and the notebook keep their previous files.
    WriteFileBytes(d.Path("disk/kep.ini"), "");  // may be empty already: the disk is full
    const std::string settings = FileBytes(d.Path("disk/kep.ini"));
    EXPECT_FALSE(WriteFileAtomically(d.Path("disk/kep.ini"), std::string(64 * 1024, 'A')));
    EXPECT_EQ(FileBytes(d.Path("disk/kep.ini")), settings);
    Notebook notebook;
    for (int i = 0; i < 4000; ++i) notebook.Add(ToSjis("ノートの行"));
    EXPECT_NE(notebook.SaveTo(d.Path("disk/note.txt")), "");
    EXPECT_EQ(FolderEntries(d.Path("disk")),
              (std::vector<std::string>{"db.kep", "db.kpx", "filler", "kep.ini"}));
}

// Each write the window and the script offer, on a read-only database.
void ExpectEveryWriteRefused(const std::string& path) {
    const std::string mainBytes = FileBytes(path);
    const std::string subBytes = FileBytes(SubFilePath(path));
    Database db;
    ASSERT_TRUE(db.OpenDatabase(path));
    EXPECT_TRUE(db.IsReadOnly());
    auto r = std::make_unique<Releve>();
    ASSERT_EQ(db.ReadReleve(1, *r), 13);
    EXPECT_EQ(db.WriteReleve(1, *r), StoreError::ReadOnly);
    EXPECT_EQ(db.WriteReleve(db.RecordCount() + 1, *r), StoreError::ReadOnly);
    EXPECT_EQ(db.MarkDeleted(1, DeletedSiteBlock("20250101", '5', '2')), StoreError::ReadOnly);
    EXPECT_FALSE(db.WriteItemHeader(ItemNames::Defaults()));
    EXPECT_STREQ(StoreErrorMessage(StoreError::ReadOnly),
                 "読み取り専用のデータベースには書き込めません");
    db.CloseDatabase();
    EXPECT_EQ(FileBytes(path), mainBytes);
    EXPECT_EQ(FileBytes(SubFilePath(path)), subBytes);
}

TEST(ReadOnlyDatabase, MainFileWithoutWriteBitRefusesEveryWrite) {
    TempDir d;
    MakeDatabase(d.Path("db.kpx"), 2, 13);
    ASSERT_EQ(::chmod(d.Path("db.kpx").c_str(), 0444), 0);
    ExpectEveryWriteRefused(d.Path("db.kpx"));
}

TEST(ReadOnlyDatabase, ReadOnlyFileSystemRefusesEveryWrite) {
    TempDir d;
    SmallDisk disk(d.Path("disk"), "size=256k");
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs without root";
    MakeDatabase(d.Path("disk/db.kpx"), 2, 13);
    ASSERT_TRUE(disk.MakeReadOnly());
    ExpectEveryWriteRefused(d.Path("disk/db.kpx"));
}

}  // namespace
}  // namespace kep::testing
