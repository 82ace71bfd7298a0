// Two programs writing the same database: appends never share records or overwrite each
// other, and a writer that cannot get in says so.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <set>
#include <thread>

#include "../store/store_fixture.h"
#include "cli_process.h"
#include "fault_fixture.h"
#include "store/database.h"
#include "textio/export_range.h"


namespace kep::testing {
namespace {

// Another program's write lock on the main file, as a second window would hold it.
class OtherWriter {
  public:
    // Opens the main file read-write with O_CLOEXEC, so import processes started later do not
    // inherit the descriptor and its lock.
    explicit OtherWriter(const std::string& mainPath)
        : fd_(::open(mainPath.c_str(), O_RDWR | O_CLOEXEC)) {
        // flock with LOCK_EX blocks until the lock is free. locked_ stays false when open or flock
        // fails, so tests check locked() before relying on it.
        locked_ = fd_ >= 0 && ::flock(fd_, LOCK_EX) == 0;
    }
    ~OtherWriter() {
        // Closing the descriptor also drops a flock still held, so a test that never calls Release
        // does not leave the file locked.
        if (fd_ >= 0) ::close(fd_);
    }
    bool locked() const { return locked_; }
    // Unlocks but keeps the descriptor open, and the destructor closes it later.
    void Release() { ::flock(fd_, LOCK_UN); }

  private:
    int fd_;
    bool locked_ = false;
};

TEST(TwoWriters, AWriterWaitsForTheOtherThenRefusesWithAMessage) {
    TempDir d;
    auto db = MakeDatabase(d.Path("db.kpx"), 1, 13);
    const auto before = DatabaseState(d.Path("db.kpx"));
    OtherWriter other(d.Path("db.kpx"));
    ASSERT_TRUE(other.locked());
    auto r = MakeReleve(5, "WAIT");
    EXPECT_EQ(db->WriteReleve(2, *r), StoreError::Busy);
    EXPECT_STREQ(StoreErrorMessage(StoreError::Busy),
                 "他のプログラムがこのデータベースに書き込み中です。しばらくしてから書き込んで"
                 "ください");
    EXPECT_EQ(db->MarkDeleted(1, DeletedSiteBlock("20250101", '5', '2')), StoreError::Busy);
    EXPECT_EQ(DatabaseState(d.Path("db.kpx")), before);

    // Let go while the write waits: it goes through.
    std::thread release([&other] {
        // The delay lets WriteReleve on the main thread start waiting first. It succeeds only
        // because its wait outlasts these 300 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.Release();
    });
    EXPECT_EQ(db->WriteReleve(2, *r), StoreError::None);
    // Joined before other goes out of scope, because the thread holds it by reference.
    release.join();
    EXPECT_EQ(db->RecordCount(), 2);
}

TEST(TwoWriters, AppendsOfTwoDatabasesOnOneFileTakeFreshRecordsEach) {
    TempDir d;
    MakeDatabase(d.Path("db.kpx"), 1, 13);
    Database first, second;
    ASSERT_TRUE(first.OpenDatabase(d.Path("db.kpx")));
    ASSERT_TRUE(second.OpenDatabase(d.Path("db.kpx")));
    // Both saw one relevé; each appends as relevé 2 from its own view.
    auto a = MakeReleve(13, "FIRST");
    auto b = MakeReleve(25, "SECOND");
    ASSERT_EQ(first.WriteReleve(2, *a), StoreError::None);
    // second still sees one relevé, yet its append must not overwrite the record first just wrote.
    ASSERT_EQ(second.WriteReleve(2, *b), StoreError::None);
    EXPECT_EQ(first.LastWritten(), 2);
    // LastWritten reports where the append actually landed: 3, not the 2 that was asked for.
    EXPECT_EQ(second.LastWritten(), 3);
    auto r = std::make_unique<Releve>();
    // ReadReleve returns the size given to MakeReleve, so 13 and 25 show whose relevé sits in each
    // record.
    ASSERT_EQ(second.ReadReleve(2, *r), 13);
    ASSERT_EQ(second.ReadReleve(3, *r), 25);
    EXPECT_EQ(DamageLines(d.Path("db.kpx")), std::vector<std::string>{});
}

pid_t StartImport(const std::string& in, const std::string& db) {
    // Runs the command-line import as a separate process with its output sent to /dev/null. The
    // tests treat a returned pid above zero as started.
    return StartCli({"import-tagged", in, db}, "/dev/null");
}

TEST(TwoWriters, TwoScriptImportsAtOnceStoreEveryReleveOnce) {
    TempDir d;
    constexpr int kEach = 300;
    for (const char* name : {"a", "b"}) {
        auto source = MakeDatabase(d.Path(std::string(name) + ".kpx"), 0, 0);
        // Skipping the sync on each write only speeds up building the sources. Those databases are
        // not what the test examines.
        source->SetSyncEachWrite(false);
        for (int i = 1; i <= kEach; ++i) {
            // Sizes cycle from 1 to 30 (i = 29 gives 30, i = 30 gives 1), so relevés of many
            // lengths mix in the target file.
            auto r = MakeReleve(1 + i % 30, std::string(name) + std::to_string(i));
            ASSERT_EQ(source->WriteReleve(i, *r), StoreError::None);
        }
        ASSERT_TRUE(
            WriteTaggedFile(*source, 1, kEach, ExportHeader{}, d.Path(std::string(name) + ".txt"))
                .ok);
    }
    // The target starts with one relevé, which is why 1 + 2 * kEach entries are expected and the
    // first is skipped.
    MakeDatabase(d.Path("db.kpx"), 1, 5);
    // Both imports start before either is waited on, so they write the one file at the same time.
    pid_t a = StartImport(d.Path("a.txt"), d.Path("db.kpx"));
    pid_t b = StartImport(d.Path("b.txt"), d.Path("db.kpx"));
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    for (pid_t pid : {a, b}) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const auto state = DatabaseState(d.Path("db.kpx"));
    // 1 + 2 * 300 = 601 entries, so no relevé is lost or stored twice.
    ASSERT_EQ(state.size(), 1u + 2 * kEach);
    // Every relevé of both files once, each exactly as the file had it.
    std::multiset<std::string> stored(state.begin() + 1, state.end());
    std::multiset<std::string> expected;
    for (const char* name : {"a", "b"}) {
        // Each file is imported alone into a fresh database made like the target, giving the exact
        // form each relevé should take.
        TempDir alone;
        MakeDatabase(alone.Path("db.kpx"), 1, 5);
        pid_t pid = StartImport(d.Path(std::string(name) + ".txt"), alone.Path("db.kpx"));
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        auto one = DatabaseState(alone.Path("db.kpx"));
        expected.insert(one.begin() + 1, one.end());
    }
    EXPECT_TRUE(stored == expected);
    EXPECT_EQ(DamageLines(d.Path("db.kpx")), std::vector<std::string>{});
}

}  // namespace
}  // namespace kep::testing
