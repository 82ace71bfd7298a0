// Appending relevés: one typed relevé, or a whole-file import handing them over in batches.
#include <vector>

#include "store/database.h"
#include "store/record_bytes.h"

namespace kep {
namespace {

int SubRecordsOf(const Releve& r) {
    return (r.plantCount + kPlantsPerSubRecord - 1) / kPlantsPerSubRecord;
}

// Why r cannot be appended; None when it can.
StoreError AppendRefusal(const Releve& r) {
    if (r.plantCount > kMaxPlants) return StoreError::TooManyPlants;
    if (r.plantCount <= 0) return StoreError::EmptyAppend;
    return StoreError::None;
}

// How many of the relevés can go to the files from sub record firstSub on, and why the next
// one cannot.
Database::AppendResult PlanAppend(std::span<Releve* const> releves, long long firstSub) {
    Database::AppendResult plan;
    long long lastSub = firstSub - 1;
    for (const Releve* r : releves) {
        StoreError refusal = AppendRefusal(*r);
        if (refusal == StoreError::None && lastSub + SubRecordsOf(*r) > kMaxSubRecord) {
            refusal = StoreError::IndexFull;
        }
        if (refusal != StoreError::None) {
            plan.error = refusal;
            break;
        }
        lastSub += SubRecordsOf(*r);
        ++plan.written;
    }
    return plan;
}

// The records of the batch in file order: every sub record, each relevé's chain numbered on
// from firstSub, and every main record.
void LayOutRecords(std::span<Releve* const> batch, long long firstSub, std::vector<char>& subs,
                   std::vector<char>& mains) {
    subs.clear();
    mains.resize(batch.size() * kMainRecordSize);
    char* main = mains.data();
    long long chainStart = firstSub;
    for (const Releve* r : batch) {
        const int records = SubRecordsOf(*r);
        subs.resize(subs.size() + static_cast<std::size_t>(records) * kSubRecordSize);
        char* sub = subs.data() + subs.size() - static_cast<std::size_t>(records) * kSubRecordSize;
        for (int i = 1; i <= records; ++i, sub += kSubRecordSize) {
            FillSubRecord(sub, *r, i, i < records ? chainStart + i : 0);
        }
        const auto record = MainRecordBytes(r->site, chainStart);
        main = std::copy(record.begin(), record.end(), main);
        chainStart += records;
    }
}

// Each relevé's chain as LayOutRecords numbered it.
void SetChains(std::span<Releve* const> batch, long long firstSub) {
    for (Releve* r : batch) {
        r->chain.fill(0);
        const int records = SubRecordsOf(*r);
        for (int i = 1; i <= records; ++i) r->chain[i] = firstSub++;
    }
}

}  // namespace

Database::AppendResult Database::AppendReleves(std::span<Releve* const> releves) {
    if (!IsOpen()) return {0, StoreError::NotOpen};
    if (readOnly_) return {0, StoreError::ReadOnly};
    if (releves.empty()) return {};
    // Under the lock the counts are taken again: another program may have appended.
    if (!main_.Lock(kLockWaitMs)) return {0, StoreError::Busy};
    RefreshCounts();
    AppendResult result = AppendLocked(releves);
    main_.Unlock();
    return result;
}

Database::AppendResult Database::AppendLocked(std::span<Releve* const> releves) {
    const long long firstMain = recordCount_ + 1;
    const long long firstSub = subRecordCount_ + 1;
    // Plan first: nothing is written for a relevé that cannot be appended or indexed.
    const AppendResult plan = PlanAppend(releves, firstSub);
    const std::span<Releve* const> batch = releves.first(plan.written);
    if (batch.empty()) return plan;
    thread_local std::vector<char> subs, mains;
    LayOutRecords(batch, firstSub, subs, mains);

    // The sizes are those the caller has just taken under the lock.
    const long long lastMain = firstMain + static_cast<long long>(batch.size()) - 1;
    Undo undo;
    undo.mainRecords = mainFileRecords_;
    undo.subRecords = subFileRecords_;
    bool ok = true;
    for (long long n = firstMain; n <= lastMain && ok; ++n) ok = KeepMain(undo, n);
    if (!ok) {
        RefreshCounts();
        return {0, StoreError::IoError};  // nothing written yet
    }
    // Sub records first: an interruption leaves unreferenced sub records, never a relevé
    // pointing at garbage.
    ok = sub_.WriteRun(firstSub, subs) && (!syncEachWrite_ || sub_.Sync()) &&
         main_.WriteRun(firstMain, mains) && (!syncEachWrite_ || main_.Sync());
    if (!ok) {
        RollBack(undo);
        RefreshCounts();
        return {0, StoreError::IoError};
    }
    // What the files hold now, without asking the system again.
    const long long nextFree = firstSub + static_cast<long long>(subs.size() / kSubRecordSize);
    SetCounts(std::max(mainFileRecords_, lastMain + 1), std::max(subFileRecords_, nextFree));
    SetChains(batch, firstSub);
    lastWritten_ = lastMain;
    WritebackAfter(subs.size() + mains.size());
    return plan;
}

// Without a sync per write, a long run of batches would leave everything for the final sync;
// asking the system to write every few megabytes lets the disk work while the import reads.
void Database::WritebackAfter(std::size_t appendedBytes) {
    constexpr std::size_t kWritebackBytes = 2 << 20;
    unsyncedBytes_ += appendedBytes;
    if (syncEachWrite_ || unsyncedBytes_ < kWritebackBytes) return;
    sub_.StartWriteback();
    main_.StartWriteback();
    unsyncedBytes_ = 0;
}

}  // namespace kep
