// Appending many relevés at once: a whole-file import hands them over in batches.
#include <vector>

#include "store/database.h"
#include "store/record_bytes.h"

namespace kep {
namespace {

int SubRecordsOf(const Releve& r) {
    return (r.plantCount + kPlantsPerSubRecord - 1) / kPlantsPerSubRecord;
}

// Why r cannot be appended, as WriteReleve would refuse it; None when it can.
StoreError AppendRefusal(const Releve& r) {
    if (r.plantCount > kMaxPlants) return StoreError::TooManyPlants;
    if (r.plantCount <= 0) return StoreError::EmptyAppend;
    return StoreError::None;
}

// The chain of a relevé whose records are first, first + 1, ...
void SetConsecutiveChain(Releve& r, long long first) {
    r.chain.fill(0);
    const int records = SubRecordsOf(r);
    for (int i = 1; i <= records; ++i) r.chain[i] = first + i - 1;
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

// Without a sync per write, a long run of batches would leave everything for the final sync;
// asking the system to write every few megabytes lets the disk work while the import reads.
void Database::StartWritebackNow(std::size_t appendedBytes) {
    constexpr std::size_t kWritebackBytes = 2 << 20;
    unsyncedBytes_ += appendedBytes;
    if (syncEachWrite_ || unsyncedBytes_ < kWritebackBytes) return;
    sub_.StartWriteback();
    main_.StartWriteback();
    unsyncedBytes_ = 0;
}

Database::AppendResult Database::AppendLocked(std::span<Releve* const> releves) {
    const long long firstMain = recordCount_ + 1;
    const long long firstSub = subRecordCount_ + 1;
    // Plan first: the batch ends before a relevé that cannot be appended or indexed.
    AppendResult result;
    long long nextFree = firstSub;
    for (const Releve* r : releves) {
        StoreError refusal = AppendRefusal(*r);
        if (refusal == StoreError::None && nextFree - 1 + SubRecordsOf(*r) > kMaxSubRecord) {
            refusal = StoreError::IndexFull;
        }
        if (refusal != StoreError::None) {
            result.error = refusal;
            break;
        }
        nextFree += SubRecordsOf(*r);
        ++result.written;
    }
    const std::span<Releve* const> batch = releves.first(result.written);
    if (batch.empty()) return result;

    // The records in file order: every sub record of the batch, then every main record.
    thread_local std::vector<char> subs, mains;
    subs.resize(static_cast<std::size_t>(nextFree - firstSub) * kSubRecordSize);
    mains.resize(batch.size() * kMainRecordSize);
    char* sub = subs.data();
    char* main = mains.data();
    long long chainStart = firstSub;
    for (const Releve* r : batch) {
        const int records = SubRecordsOf(*r);
        for (int i = 1; i <= records; ++i, sub += kSubRecordSize) {
            FillSubRecord(sub, *r, i, i < records ? chainStart + i : 0);
        }
        const auto record = MainRecordBytes(r->site, chainStart);
        std::copy(record.begin(), record.end(), main);
        main += kMainRecordSize;
        chainStart += records;
    }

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
    SetCounts(std::max(mainFileRecords_, lastMain + 1), std::max(subFileRecords_, nextFree));
    chainStart = firstSub;
    for (Releve* r : batch) {
        SetConsecutiveChain(*r, chainStart);
        chainStart += SubRecordsOf(*r);
    }
    lastWritten_ = lastMain;
    StartWritebackNow(subs.size() + mains.size());
    return result;
}

}  // namespace kep
