// Every disk operation of every write the user can start is made to fail in turn. Each
// failure must be reported, and afterwards every relevé (or file) must read back either as
// it was before the write or as the write would have left it, never half of each.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>

#include "../store/store_fixture.h"
#include "app/settings_file.h"
#include "editor/names/name_list.h"
#include "fault_fixture.h"
#include "reports/notebook.h"
#include "store/database.h"
#include "store/merge.h"
#include "textio/export_range.h"
#include "textio/import_run.h"
#include "textio/line_reader.h"
#include "textio/tagged_reader.h"

namespace kep::testing {
namespace {

struct Outcome {
    bool ok = false;
    std::string message;  // what the user is told when it failed
};

// The message is filled in even on success; the sweep only looks at it when ok is false.
Outcome FromStore(StoreError error) {
    return {error == StoreError::None, StoreErrorMessage(error)};
}

// Runs the write itself with the fault armed; what a case does before (opening the
// database, reading the relevé on screen) is not counted.
struct Arm {
    // 0 arms nothing, and the write is only counted; n fails its n-th disk operation.
    long long failAt = 0;
    long long ops = 0;
    bool fired = false;
    // The FaultAt lives only for the call to write, so count and fired are read before its
    // destructor removes the hook.
    Outcome operator()(const std::function<Outcome()>& write) {
        FaultAt fault(failAt);
        Outcome outcome = write();
        ops = fault.count();
        fired = fault.fired();
        return outcome;
    }
};

// setup builds the files in a fresh folder, run performs the write through an Arm, and state
// reduces the folder to the items compared before and after.
struct SweepCase {
    std::string name;
    std::function<void(const TempDir&)> setup;  // the files before the write
    std::function<Outcome(const TempDir&, Arm&)> run;
    std::function<std::vector<std::string>(const TempDir&)> state;
    bool database = true;  // inspect it afterwards
};

std::string Db(const TempDir& d) {
    return d.Path("db.kpx");
}

// Relevés of 5, 13 and 40 plants: one, two and four sub records.
void ThreeReleves(const std::string& path) {
    auto db = MakeDatabase(path, 0, 0);
    for (int plants : {5, 13, 40}) {
        auto r = MakeReleve(plants, "R" + std::to_string(plants));
        // Each relevé is appended at RecordCount() + 1, which makes them records 1, 2 and 3.
        ASSERT_EQ(db->WriteReleve(db->RecordCount() + 1, *r), StoreError::None);
    }
}

void ThreeRelevesDb(const TempDir& d) {
    ThreeReleves(Db(d));
}

std::vector<std::string> DbState(const TempDir& d) {
    return DatabaseState(Db(d));
}

// A write on the database as it stands open in the window.
std::function<Outcome(const TempDir&, Arm&)> OnDatabase(
    std::function<StoreError(Database&)> write) {
    // A failed open returns before the fault is armed, so arm.fired stays false and the sweep's
    // assertion catches it.
    return [write](const TempDir& d, Arm& arm) {
        auto db = std::make_unique<Database>();
        if (!db->OpenDatabase(Db(d))) return Outcome{false, "open"};
        return arm([&] { return FromStore(write(*db)); });
    };
}

// Relevé n, as read for the screen, rewritten with `plants` plants.
std::function<Outcome(const TempDir&, Arm&)> Rewrite(long long n, int plants) {
    return [n, plants](const TempDir& d, Arm& arm) {
        auto db = std::make_unique<Database>();
        auto old = std::make_unique<Releve>();
        if (!db->OpenDatabase(Db(d)) || db->ReadReleve(n, *old) < 0) return Outcome{false, "open"};
        auto r = MakeReleve(plants, "W" + std::to_string(plants));
        // Reusing the chain read from disk makes the write reuse, extend or cut the existing sub
        // records, as a rewrite from the screen does.
        r->chain = old->chain;
        return arm([&] { return FromStore(db->WriteReleve(n, *r)); });
    };
}

// The folder listing comes first, so a temporary file left behind makes the state differ from both
// before and after.
std::vector<std::string> FileState(const TempDir& d, const std::string& name) {
    std::vector<std::string> state = FolderEntries(d.Path(""));
    state.push_back(FileBytes(d.Path(name)));
    return state;
}

std::vector<SweepCase> StoreCases() {
    return {
        {"create", [](const TempDir&) {},
         [](const TempDir& d, Arm& arm) {
             Database db;
             return arm([&] {
                 return Outcome{db.CreateDatabase(Db(d), ItemNames::Defaults()),
                                "ファイルを作成できません"};
             });
         },
         // Before: no files. After: the pair, empty. A failed creation may leave the pair
         // but never a relevé.
         [](const TempDir& d) {
             auto state = DatabaseState(Db(d));
             std::string files;
             for (const auto& name : FolderEntries(d.Path(""))) files += name + " ";
             // The file names go in front as item one, so a failed creation may match the empty
             // folder or the pair of files, never a mix.
             state.insert(state.begin(), files);
             return state;
         }},
        {"append", ThreeRelevesDb, OnDatabase([](Database& db) {
             auto r = MakeReleve(13, "NEW");
             return db.WriteReleve(db.RecordCount() + 1, *r);
         }),
         DbState},
        // 13 → 40 plants: two records reused, two appended; 40 → 5: the chain is cut;
        // 13 → 20: the same records in place; no plants: the main record only.
        {"rewrite longer", ThreeRelevesDb, Rewrite(2, 40), DbState},
        {"rewrite shorter", ThreeRelevesDb, Rewrite(3, 5), DbState},
        {"rewrite same length", ThreeRelevesDb, Rewrite(2, 20), DbState},
        {"rewrite site only", ThreeRelevesDb, Rewrite(1, 0), DbState},
        {"delete", ThreeRelevesDb, OnDatabase([](Database& db) {
             return db.MarkDeleted(2, DeletedSiteBlock("20250101", '5', '2'));
         }),
         DbState},
        {"item header", ThreeRelevesDb,
         [](const TempDir& d, Arm& arm) {
             Database db;
             if (!db.OpenDatabase(Db(d))) return Outcome{false, "open"};
             ItemNames items = ItemNames::Defaults();
             items.layerCount = 7;
             return arm([&] { return Outcome{db.WriteItemHeader(items), "write"}; });
         },
         [](const TempDir& d) {
             auto state = DatabaseState(Db(d));
             // Adds the item header record at offset 0 of the sub-record file, so a half-written
             // header is also caught.
             state.push_back(RecordAt(d.Path("db.kep"), kSubRecordSize, 0));
             return state;
         }},
    };
}

// The other database holds a deleted relevé between two kept ones.
void MergeSetup(const TempDir& d) {
    ThreeReleves(Db(d));
    ThreeReleves(d.Path("other.kpx"));
    Database other;
    ASSERT_TRUE(other.OpenDatabase(d.Path("other.kpx")));
    // The deleted relevé in the other database is one of the three merged below, so only two are
    // appended.
    ASSERT_EQ(other.MarkDeleted(2, DeletedSiteBlock("20250101", '5', '2')), StoreError::None);
}

void ImportSetup(const TempDir& d) {
    ThreeReleves(Db(d));
    ThreeReleves(d.Path("source.kpx"));
    Database source;
    ASSERT_TRUE(source.OpenDatabase(d.Path("source.kpx")));
    ASSERT_TRUE(WriteTaggedFile(source, 1, 3, ExportHeader{}, d.Path("in.txt")).ok);
}

// "全部" of the tagged import, as the script runs it after an accepted check.
Outcome ImportEverything(const TempDir& d, Arm& arm) {
    auto db = std::make_unique<Database>();
    if (!db->OpenDatabase(Db(d))) return {false, "open"};
    LineReader in(d.Path("in.txt"));
    TaggedReader reader;
    // The check runs before arming, so only the writing of the import is swept.
    if (reader.Check(in, 5).fatal) return {false, "check"};
    // With syncing per write turned off, the one Sync at the end is itself a disk operation that
    // can fail, and a failure there must also be reported.
    db->SetSyncEachWrite(false);
    return arm([&] {
        ImportRun run = ImportAll(reader, in, {SJIS::Ascii("5"), SJIS::Ascii("2"), "20250101"},
                                  *db);
        const bool synced = db->Sync();
        // On failure, the last notebook line of the run becomes the message; a failed Sync
        // replaces it with the write error.
        std::string message = run.lines.empty() ? "" : FromSjis(run.lines.back());
        if (!synced) message = "データファイルに書き込めません";
        // Success needs a good Sync, no stop and all three relevés imported.
        return Outcome{synced && !run.stopped && run.imported == 3, message};
    });
}

std::vector<SweepCase> CommandCases() {
    return {
        {"merge", MergeSetup,
         [](const TempDir& d, Arm& arm) {
             Database current, other;
             if (!current.OpenDatabase(Db(d)) || !other.OpenDatabase(d.Path("other.kpx")))
                 return Outcome{false, "open"};
             return arm([&] {
                 // Records 1 to 3 of the other database are merged; its deleted record 2 is left
                 // out, so exactly 2 are appended.
                 MergeResult result = CombineFiles(current, other, 1, 3);
                 return Outcome{result.error == StoreError::None && result.appended == 2,
                                StoreErrorMessage(result.error)};
             });
         },
         DbState},
        {"tagged import", ImportSetup, ImportEverything, DbState},
        {"settings save", [](const TempDir& d) { WriteFileBytes(d.Path("kep.ini"), "[old]\r\n"); },
         [](const TempDir& d, Arm& arm) {
             return arm([&] {
                 return Outcome{WriteFileAtomically(d.Path("kep.ini"), "[new]\r\nA=1\r\n"),
                                "設定ファイルを保存できません"};
             });
         },
         [](const TempDir& d) { return FileState(d, "kep.ini"); }, false},
        {"name list save", [](const TempDir& d) { WriteFileBytes(d.Path("names.txt"), "old\r\n"); },
         [](const TempDir& d, Arm& arm) {
             NameList list;
             list.SetNames(QStringList{QStringLiteral("ススキ"), QStringLiteral("アカマツ")});
             QString error;
             return arm([&] {
                 bool ok = list.Save(QString::fromStdString(d.Path("names.txt")), &error);
                 return Outcome{ok, error.toStdString()};
             });
         },
         [](const TempDir& d) { return FileState(d, "names.txt"); }, false},
        {"notebook save", [](const TempDir& d) { WriteFileBytes(d.Path("note.txt"), "old\r\n"); },
         [](const TempDir& d, Arm& arm) {
             Notebook notebook;
             notebook.Add(ToSjis("一行目"));
             notebook.Add(ToSjis("二行目"));
             return arm([&] {
                 std::string message = notebook.SaveTo(d.Path("note.txt"));
                 return Outcome{message.empty(), message};
             });
         },
         [](const TempDir& d) { return FileState(d, "note.txt"); }, false},
    };
}

// An index past the end of v never matches, so an extra item in now fails the check against that
// vector.
bool SameOrEmpty(const std::vector<std::string>& v, std::size_t i, const std::string& s) {
    return i < v.size() ? v[i] == s : false;
}

// An unfailed counting run on a clean folder gives the before and after states and the number of
// disk operations. Each operation n is then failed in its own fresh folder.
void Sweep(const SweepCase& c) {
    SCOPED_TRACE(c.name);
    TempDir clean;
    c.setup(clean);
    const auto before = c.state(clean);
    Arm counting;
    ASSERT_TRUE(c.run(clean, counting).ok);
    const auto after = c.state(clean);
    // Before and after must differ, or any state left by a failure would pass the check.
    ASSERT_NE(before, after);
    ASSERT_GT(counting.ops, 0);
    for (long long n = 1; n <= counting.ops; ++n) {
        SCOPED_TRACE("failing disk operation " + std::to_string(n) + " of " +
                     std::to_string(counting.ops));
        TempDir d;
        c.setup(d);
        Arm arm{n};
        Outcome outcome = c.run(d, arm);
        // The armed operation must really be reached, so each n tests a real failure.
        ASSERT_TRUE(arm.fired);
        EXPECT_FALSE(outcome.ok);
        EXPECT_FALSE(outcome.message.empty());
        const auto now = c.state(d);
        EXPECT_LE(now.size(), std::max(before.size(), after.size()));
        for (std::size_t i = 0; i < now.size(); ++i) {
            // Items are judged one by one: with three relevés, a state of before, after, before
            // passes, but an item matching neither fails.
            EXPECT_TRUE(SameOrEmpty(before, i, now[i]) || SameOrEmpty(after, i, now[i]))
                << "item " << i + 1 << " is neither as before nor as after";
        }
        if (c.database) {
            EXPECT_EQ(DamageLines(Db(d)), std::vector<std::string>{});
        }
    }
}

class FaultSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(FaultSweep, EveryFailedDiskOperationIsReportedAndLeavesBeforeOrAfter) {
    Sweep(GetParam());
}

std::vector<SweepCase> AllCases() {
    auto cases = StoreCases();
    for (auto& c : CommandCases()) cases.push_back(c);
    return cases;
}

// Spaces in the case names become underscores, because gtest accepts only letters, digits and
// underscores in parameter names; for example, "rewrite longer" becomes rewrite_longer.
INSTANTIATE_TEST_SUITE_P(Writes, FaultSweep, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<SweepCase>& info) {
                             std::string name;
                             for (char ch : info.param.name) name += ch == ' ' ? '_' : ch;
                             return name;
                         });

}  // namespace
}  // namespace kep::testing
