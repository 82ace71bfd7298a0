/*
 * Helpers for the fault tests. FaultAt installs a global I/O fault hook that counts disk
 * operations and fails one chosen operation, and its destructor removes the hook. DatabaseState
 * and DamageLines reopen a database file and reduce it to comparable strings or to damage lines
 * taken from the inspection.
 */
#include "fault_fixture.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "store/database.h"
#include "store/inspect.h"

namespace kep::testing {

FaultAt::FaultAt(long long n) : failAt_(n) {
    // The hook fails an operation only when the incremented count equals failAt_. The count starts
    // at 1, so with 0 no operation ever fails.
    SetIoFaultHook([this](IoOp) { return ++count_ != failAt_; });
}

FaultAt::~FaultAt() {
    SetIoFaultHook({});
}

std::vector<std::string> DatabaseState(const std::string& path) {
    std::vector<std::string> state;
    Database db;
    if (!db.OpenDatabase(path)) return state;
    auto r = std::make_unique<Releve>();
    for (long long n = 1; n <= db.RecordCount(); ++n) {
        int plants = db.ReadReleve(n, *r);
        std::string seen(r->site.bytes.begin(), r->site.bytes.end());
        // A negative plant count stands for a deleted relevé. Its plants are then skipped, because
        // the loop below does not run.
        seen += plants < 0 ? "|deleted" : "|" + std::to_string(plants) + "|";
        for (int i = 1; i <= plants; ++i) {
            seen.append(r->plants[i].nam.begin(), r->plants[i].nam.end());
            seen.append(r->plants[i].dom.begin(), r->plants[i].dom.end());
        }
        state.push_back(seen);
    }
    return state;
}

std::vector<std::string> DamageLines(const std::string& path) {
    std::vector<std::string> damage;
    Database db;
    if (!db.OpenDatabase(path)) return damage;
    for (const SJIS& line : InspectionLines(db, path, 1)) {
        std::string text = FromSjis(line);
        // The inspection then turns to the chain of one relevé, which is not part of the
        // whole-file check.
        if (text.find("の参照関係") != std::string::npos) break;  // the one chain shown
        for (const char* sign : {"被参照", "範囲外", "循環", "不正", "超えて"}) {
            if (text.find(sign) != std::string::npos) {
                damage.push_back(text);
                break;
            }
        }
    }
    return damage;
}

std::vector<std::string> FolderEntries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace kep::testing
