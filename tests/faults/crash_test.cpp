// A script import killed at random moments: whatever it had reported stored must be there,
// intact, and the files must hold no damage but unreferenced sub records.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

#include "../store/store_fixture.h"
#include "cli_process.h"
#include "fault_fixture.h"
#include "store/database.h"
#include "textio/export_range.h"


namespace kep::testing {
namespace {

constexpr int kReleves = 2000;
constexpr int kKills = 50;

// Starts `kep-cli import-tagged in db --progress` with its output into a file.
pid_t StartImport(const std::string& in, const std::string& db, const std::string& out) {
    return StartCli({"import-tagged", in, db, "--progress"}, out);
}

// The highest N of the "stored N" lines.
long long LastReported(const std::string& outPath) {
    std::ifstream in(outPath);
    std::string word;
    long long last = 0, n = 0;
    while (in >> word) {
        if (word == "stored" && in >> n) last = std::max(last, n);
    }
    return last;
}

// Waits until the child has reported `count` relevés stored (it reports them all when left
// alone), for half a minute at most.
void WaitForReported(const std::string& outPath, long long count) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (LastReported(outPath) < count && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

void NewDatabase(const std::string& path) {
    Database db;
    ASSERT_TRUE(db.CreateDatabase(path, ItemNames::Defaults()));
}

TEST(CrashConsistency, AKilledImportKeepsEveryReleveItReportedAndDamagesNothing) {
    TempDir d;
    {
        // 2,000 relevés of 1 to 40 plants: chains of one to four sub records.
        auto source = MakeDatabase(d.Path("source.kpx"), 0, 0);
        source->SetSyncEachWrite(false);
        for (int i = 1; i <= kReleves; ++i) {
            auto r = MakeReleve(1 + (i * 7) % 40, "K" + std::to_string(i));
            ASSERT_EQ(source->WriteReleve(i, *r), StoreError::None);
        }
        ASSERT_TRUE(WriteTaggedFile(*source, 1, kReleves, ExportHeader{}, d.Path("in.txt")).ok);
    }
    // An import left to finish gives the relevés every interrupted one must match.
    NewDatabase(d.Path("whole.kpx"));
    const auto started = std::chrono::steady_clock::now();
    pid_t whole = StartImport(d.Path("in.txt"), d.Path("whole.kpx"), d.Path("whole.out"));
    ASSERT_GT(whole, 0);
    int status = 0;
    ASSERT_EQ(waitpid(whole, &status, 0), whole);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto duration = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
    const auto expected = DatabaseState(d.Path("whole.kpx"));
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(kReleves));
    ASSERT_EQ(LastReported(d.Path("whole.out")), kReleves);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<long long> moment(0, duration.count());
    std::uniform_int_distribution<long long> reportedBeforeKill(1, kReleves - 1);
    std::uniform_int_distribution<long long> shortly(0, 2000);
    long long killedMidway = 0;
    for (int kill = 1; kill <= kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const std::string db = d.Path("db" + std::to_string(kill % 2) + ".kpx");
        const std::string out = d.Path("import.out");
        NewDatabase(db);
        pid_t pid = StartImport(d.Path("in.txt"), db, out);
        ASSERT_GT(pid, 0);
        // Most kills wait for a random number of reported relevés first, so that they fall
        // inside the writing whatever the load; the rest come at any moment of the run.
        const bool afterReports = kill % 4 != 0;
        if (afterReports) WaitForReported(out, reportedBeforeKill(random));
        std::this_thread::sleep_for(
            std::chrono::microseconds(afterReports ? shortly(random) : moment(random)));
        ::kill(pid, SIGKILL);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);

        const long long reported = LastReported(out);
        const auto state = DatabaseState(db);
        ASSERT_GE(state.size(), static_cast<std::size_t>(reported));
        for (std::size_t i = 0; i < state.size(); ++i) {
            ASSERT_EQ(state[i], expected[i]) << "relevé " << i + 1 << " of " << state.size();
        }
        EXPECT_EQ(DamageLines(db), std::vector<std::string>{});
        if (reported > 0 && reported < kReleves) ++killedMidway;
    }
    // The moments must really fall inside the writing, not only before or after it.
    EXPECT_GT(killedMidway, kKills / 5);
}

}  // namespace
}  // namespace kep::testing
