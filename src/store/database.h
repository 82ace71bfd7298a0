#pragma once

#include <array>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "store/item_header.h"
#include "store/record_file.h"
#include "store/releve.h"

namespace kep {

constexpr std::size_t kMainRecordSize = 256;
constexpr std::size_t kSubRecordSize = 512;
constexpr long long kMaxSubRecord = 999999;  // six digits of record index
// Where the six-digit record index stands in a main and in a sub record.
constexpr std::size_t kMainIndexOffset = 248;
constexpr std::size_t kSubIndexOffset = 504;

// The sub record number a stored index names; anything but a non-negative number counts
// as 0, "none".
long long RecordIndexValue(std::string_view sixBytes);

// Main and sub file names of a database: the extension replaced by ".kpx" / ".kep".
std::string ChangeFileExt(const std::string& path, const std::string& ext);
std::string MainFilePath(const std::string& path);
std::string SubFilePath(const std::string& path);
// The name the window shows: no folder, no extension.
std::string DatabaseBaseName(const std::string& path);

// The 248-byte banner of main record 0.
std::string BannerText();

enum class StoreError {
    None,
    NotOpen,
    ReadOnly,
    NoSuchRecord,
    DeletedRewrite,  // the relevé was read as deleted
    EmptyAppend,     // a new relevé needs at least one plant
    TooManyPlants,   // more than 360
    IndexFull,       // would need sub record 1,000,000 or more
    IoError,
    Busy,  // another program is writing the same database
};

// A short Japanese sentence for the user.
const char* StoreErrorMessage(StoreError error);

// One open database pair. Record numbers count from 1; record 0 of each file is a header.
class Database {
  public:
    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Creates (truncating) both files with banner and item-name header; leaves them open.
    bool CreateDatabase(const std::string& path, const ItemNames& items);
    // Opens both files; a read-only main file opens the pair for reading only.
    bool OpenDatabase(const std::string& path);
    void CloseDatabase();
    bool IsOpen() const { return main_.IsOpen() && sub_.IsOpen(); }
    bool IsReadOnly() const { return readOnly_; }

    const std::string& mainPath() const { return mainPath_; }
    std::string subPath() const { return SubFilePath(mainPath_); }

    // Relevés, with the empty-sub-file rule: no sub records means no relevés.
    long long RecordCount() const { return recordCount_; }
    long long SubRecordCount() const { return subRecordCount_; }
    // Raw counts from the file sizes, without that rule.
    long long MainRecords() const { return main_.SizeInRecords() - 1; }
    long long SubRecords() const { return sub_.SizeInRecords() - 1; }

    // Reads the item-name header record and applies it; false when it is not ours.
    bool ReadItemHeader(ItemNames& items) const;
    bool WriteItemHeader(const ItemNames& items);

    // Fills r; returns its plant count, or -1 for a deleted or unreadable relevé.
    int ReadReleve(long long n, Releve& r) const;
    // True when the last ReadReleve gave -1 because the disk failed a read, so that a
    // walk can tell a disk error from a deleted or damaged relevé.
    bool ReadFailed() const { return readFailed_; }
    // Appends (n > RecordCount) or rewrites relevé n from r; on success r.chain holds the
    // chain just written. Nothing is written when a precondition fails.
    StoreError WriteReleve(long long n, Releve& r);
    // What AppendReleves did: the first `written` relevés are stored; error says why the next
    // one was not.
    struct AppendResult {
        std::size_t written = 0;
        StoreError error = StoreError::None;
    };
    // Appends relevés one after the other under one lock, the sub records of all of them in
    // one write and then their main records in another, as a whole-file import needs. A
    // relevé WriteReleve would refuse ends the batch before it; a failed write undoes the
    // whole batch. Each stored relevé's r.chain holds the chain written.
    AppendResult AppendReleves(std::span<Releve* const> releves);
    // The relevé number the last successful WriteReleve (or AppendReleves) wrote (an append
    // may land after relevés another program appended meanwhile).
    long long LastWritten() const { return lastWritten_; }
    // Marks relevé n deleted: site block with record index "000000". The sub file is untouched.
    StoreError MarkDeleted(long long n, const SiteBlock& site);

    // Raw records, for inspection.
    bool ReadMainRecord(long long n, std::array<char, kMainRecordSize>& out) const;
    bool ReadSubRecord(long long n, std::array<char, kSubRecordSize>& out) const;

    // Interactive writes are flushed to disk before they count as done; a batch may
    // switch that off and call Sync() at its end.
    void SetSyncEachWrite(bool on) { syncEachWrite_ = on; }
    // For walks over a range of relevés (export, search, reports, merge): reads come from
    // windows read ahead. Writes through this database keep the windows right.
    void SetSequentialReads(bool on) const {
        main_.SetReadAhead(on);
        sub_.SetReadAhead(on);
    }
    bool Sync();

    // How long a write waits for another program's write to the same database.
    static constexpr int kLockWaitMs = 3000;

  private:
    // What a write changes, kept so that a failed write can put it back: the file sizes before
    // it and the old bytes of every record it overwrites. A failed write then leaves every
    // relevé as it was, not half old and half new.
    struct Undo {
        long long mainRecords = 0;
        long long subRecords = 0;
        std::vector<std::pair<long long, std::array<char, kMainRecordSize>>> mains;
        std::vector<std::pair<long long, std::array<char, kSubRecordSize>>> subs;
    };
    void RefreshCounts();
    // The counts from the file sizes in records (header record included).
    void SetCounts(long long mainFileRecords, long long subFileRecords);
    StoreError RewriteLocked(long long n, Releve& r);
    AppendResult AppendLocked(std::span<Releve* const> releves);
    // Asks the system to start writing once a few megabytes were appended without a sync.
    void WritebackAfter(std::size_t appendedBytes);
    bool WriteMain(long long n, const SiteBlock& site, long long firstSub);
    bool SyncIfInteractive();
    void BeginUndo(Undo& undo) const;
    bool KeepMain(Undo& undo, long long n) const;
    bool KeepSub(Undo& undo, long long n) const;
    void RollBack(const Undo& undo);

    RecordFile main_{kMainRecordSize};
    RecordFile sub_{kSubRecordSize};
    std::string mainPath_;
    bool readOnly_ = false;
    bool syncEachWrite_ = true;
    long long recordCount_ = 0;
    long long subRecordCount_ = 0;
    long long mainFileRecords_ = 0;  // the sizes the counts were taken from
    long long subFileRecords_ = 0;
    long long lastWritten_ = 0;
    std::size_t unsyncedBytes_ = 0;  // appended in batches since the system was last asked to write
    mutable bool readFailed_ = false;
};

// Sequential reads for the length of a scope: a walk over a range of relevés.
class SequentialReads {
  public:
    explicit SequentialReads(const Database& db) : db_(db) { db_.SetSequentialReads(true); }
    ~SequentialReads() { db_.SetSequentialReads(false); }
    SequentialReads(const SequentialReads&) = delete;
    SequentialReads& operator=(const SequentialReads&) = delete;

  private:
    const Database& db_;
};

// Site block of a deleted relevé: CR and ED the given date, blank fields, NS "   0",
// ST and DM as given, RM "消去されたレコード".
SiteBlock DeletedSiteBlock(const std::string& date, char layerDigit, char domDigit);

}  // namespace kep
