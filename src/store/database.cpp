/*
 * Creates, opens, reads and writes the paired files of a database: a main file whose records hold
 * a relevé's site block and the number of its first sub record, and a sub file whose records hold
 * twelve plant entries and the number of the next sub record. Record 0 of each file is a header
 * (the banner in the main file, the item names in the sub file), so the counts are the file sizes
 * less one. Writes of relevés, deletions and the item header take the lock on the main file and
 * keep the bytes they overwrite in an Undo, so a failure can be rolled back. ReadReleve follows
 * the chain from the main record through the sub records.
 */
#include "store/database.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "store/record_bytes.h"
#include "text/fixed_width.h"
#include "text/numbers.h"

namespace kep {

// Digits are parsed directly, so "000123" gives 123; any other byte hands the whole field to
// LenientInt, and a negative result becomes 0, which ReadReleve takes as the end of a chain.
long long RecordIndexValue(std::string_view sixBytes) {
    long long value = 0;
    for (char c : sixBytes) {
        if (c < '0' || c > '9') return std::max(0LL, LenientInt(sixBytes));  // the rare case
        value = value * 10 + (c - '0');
    }
    return value;
}

// The dot counts only when it lies after the last slash: "dir.v2/data" becomes "dir.v2/data.kpx",
// and "a/b.kep" becomes "a/b.kpx".
std::string ChangeFileExt(const std::string& path, const std::string& ext) {
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExt ? path.substr(0, dot) : path) + ext;
}

// Both paths come from the same base, so either file of a pair names the database.
std::string MainFilePath(const std::string& path) {
    return ChangeFileExt(path, ".kpx");
}
std::string SubFilePath(const std::string& path) {
    return ChangeFileExt(path, ".kep");
}

// Looks for the dot only in the part after the last slash, so "dir.v2/data" gives "data".
std::string DatabaseBaseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Pads the identification to 93 bytes and adds "; " and a 153-byte description: 93 + 2 + 153 = 248
// bytes, the site block of header record 0.
std::string BannerText() {
    std::string ident = "KEP & KPX data format 5 - main header file - (c) the KEP developers";
    ident.resize(93, ' ');
    ident += "; ";
    return ident +
           "the first 248 bytes are Locality description  followed 6 bytes record index and 2 "
           "bytes of cr/lf; record index points the head record of plant data.*****";
}

// Text for the user; None has none, and the final return covers a value outside the enumeration.
const char* StoreErrorMessage(StoreError error) {
    switch (error) {
        case StoreError::None:
            return "";
        case StoreError::NotOpen:
            return "データファイルが用意されていません";
        case StoreError::ReadOnly:
            return "読み取り専用のデータベースには書き込めません";
        case StoreError::NoSuchRecord:
            return "指定のレコードはありません";
        case StoreError::DeletedRewrite:
            return "消去されたレコードは書き換えられません";
        case StoreError::EmptyAppend:
            return "植物の無いレコードは追加できません";
        case StoreError::TooManyPlants:
            return "1レコードの植物は360種までです";
        case StoreError::IndexFull:
            return "サブファイルが上限(999999レコード)に達したため書き込めません";
        case StoreError::IoError:
            return "データファイルへの書き込みに失敗しました";
        case StoreError::Busy:
            return "他のプログラムがこのデータベースに書き込み中です。しばらくしてから書き込んでく"
                   "ださい";
    }
    return "";
}

bool Database::CreateDatabase(const std::string& path, const ItemNames& items) {
    CloseDatabase();
    mainPath_ = MainFilePath(path);
    readOnly_ = false;
    std::string banner = BannerText();
    std::array<char, kMainRecordSize> record{};
    std::copy(banner.begin(), banner.end(), record.begin());
    SetIndexAndEnd(record, kMainIndexOffset, 0);
    // The sub file must be open before WriteItemHeader writes its record 0, and the item header
    // takes the main file's lock.
    bool ok = main_.Open(mainPath_, RecordFile::Mode::Create) &&
              sub_.Open(subPath(), RecordFile::Mode::Create) && main_.Write(0, record) &&
              WriteItemHeader(items) && main_.Sync();
    if (!ok) CloseDatabase();
    // After a failure this sets every count to 0, because the files are closed.
    RefreshCounts();
    return ok;
}

bool Database::OpenDatabase(const std::string& path) {
    CloseDatabase();
    mainPath_ = MainFilePath(path);
    // One read-only main file opens both files read-only, and the write methods then refuse with
    // ReadOnly.
    readOnly_ = IsReadOnlyFile(mainPath_);
    auto mode = readOnly_ ? RecordFile::Mode::ReadOnly : RecordFile::Mode::ReadWrite;
    bool ok = main_.Open(mainPath_, mode) && sub_.Open(subPath(), mode);
    if (!ok) CloseDatabase();
    RefreshCounts();
    return ok;
}

void Database::CloseDatabase() {
    main_.Close();
    sub_.Close();
    recordCount_ = subRecordCount_ = 0;
}

void Database::RefreshCounts() {
    if (!IsOpen()) {
        SetCounts(0, 0);
        return;
    }
    SetCounts(main_.SizeInRecords(), sub_.SizeInRecords());
}

// Record 0 of each file is a header: a main file of 11 records and a sub file of 30 give 10
// relevés and 29 sub records.
void Database::SetCounts(long long mainFileRecords, long long subFileRecords) {
    mainFileRecords_ = mainFileRecords;
    subFileRecords_ = subFileRecords;
    recordCount_ = std::max(0LL, mainFileRecords - 1);
    subRecordCount_ = std::max(0LL, subFileRecords - 1);
    // With no sub record beyond the header, no relevé has plants to read, so main records alone
    // count as none.
    if (subRecordCount_ == 0) recordCount_ = 0;
}

bool Database::ReadItemHeader(ItemNames& items) const {
    std::array<char, kSubRecordSize> record{};
    return ReadSubRecord(0, record) &&
           ApplyItemHeader(std::string_view(record.data(), kItemHeaderTextSize), items);
}

// Sub record 0 holds the item names and index 0, which ends any chain that would start there.
bool Database::WriteItemHeader(const ItemNames& items) {
    if (readOnly_ || !IsOpen()) return false;
    SJIS text = ItemHeaderText(items);
    std::array<char, kSubRecordSize> record{};
    std::copy(text.bytes().begin(), text.bytes().end(), record.begin());
    SetIndexAndEnd(record, kSubIndexOffset, 0);
    if (!main_.Lock(kLockWaitMs)) return false;
    Undo undo;
    BeginUndo(undo);
    // In a freshly created file undo.subRecords is 0, so KeepSub keeps nothing and a failure is
    // undone by truncation.
    bool ok = KeepSub(undo, 0) && sub_.Write(0, record) && SyncIfInteractive();
    if (!ok) RollBack(undo);
    main_.Unlock();
    return ok;
}

bool Database::ReadMainRecord(long long n, std::array<char, kMainRecordSize>& out) const {
    return main_.Read(n, out);
}

bool Database::ReadSubRecord(long long n, std::array<char, kSubRecordSize>& out) const {
    return sub_.Read(n, out);
}

int Database::ReadReleve(long long n, Releve& r) const {
    // Everything is cleared first so a failed or deleted read never leaves plants of an earlier
    // relevé in r.
    r.ClearChain();
    r.ClearPlantArray();
    r.plantCount = 0;
    readFailed_ = false;
    std::array<char, kMainRecordSize> mainRecord{};
    if (!ReadMainRecord(n, mainRecord)) {
        readFailed_ = main_.ReadFailed();
        r.site = SiteBlock();
        return -1;
    }
    std::copy_n(mainRecord.begin(), kSiteBlockSize, r.site.bytes.begin());
    // Record 0 of the sub file is the item header, so an index of 0 in a main record means no
    // chain, that is, a deleted relevé.
    r.chain[1] = RecordIndexValue(IndexBytes(mainRecord, kMainIndexOffset));
    std::array<char, kSubRecordSize> subRecord{};
    for (int i = 1; i <= kMaxChainRecords && r.chain[i] > 0; ++i) {
        // A link back into the chain is damage: the chain ends before it.
        if (std::find(r.chain.begin() + 1, r.chain.begin() + i, r.chain[i]) !=
            r.chain.begin() + i) {
            r.chain[i] = 0;
            break;
        }
        if (!ReadSubRecord(r.chain[i], subRecord)) {
            readFailed_ = sub_.ReadFailed();
            r.chain[i] = 0;
            return -1;
        }
        // Twelve entries of 42 bytes lie in the record exactly as in the plant array.
        std::memcpy(static_cast<void*>(&r.plants[kPlantsPerSubRecord * (i - 1) + 1]),
                    subRecord.data(), kOnespSize * kPlantsPerSubRecord);
        r.NoteFilled(kPlantsPerSubRecord * i);
        // Beyond 30 records the chain cannot be held; it is read up to there.
        if (i < kMaxChainRecords)
            r.chain[i + 1] = RecordIndexValue(IndexBytes(subRecord, kSubIndexOffset));
    }
    // The site block is still filled here, so a deleted relevé returns -1 with its site readable.
    if (r.chain[1] == 0) return -1;
    r.plantCount = r.CountPlants(kMaxPlants);
    return r.plantCount;
}

// The sizes before writing let KeepMain and KeepSub tell an overwritten record from an appended
// one.
void Database::BeginUndo(Undo& undo) const {
    undo.mainRecords = main_.SizeInRecords();
    undo.subRecords = sub_.SizeInRecords();
}

bool Database::KeepMain(Undo& undo, long long n) const {
    if (n >= undo.mainRecords) return true;  // an append: cutting the file undoes it
    std::array<char, kMainRecordSize> bytes{};
    if (!main_.Read(n, bytes)) return false;
    undo.mains.emplace_back(n, bytes);
    return true;
}

bool Database::KeepSub(Undo& undo, long long n) const {
    if (n >= undo.subRecords) return true;
    std::array<char, kSubRecordSize> bytes{};
    if (!sub_.Read(n, bytes)) return false;
    undo.subs.emplace_back(n, bytes);
    return true;
}

void Database::RollBack(const Undo& undo) {
    // Best effort: the disk that failed one write may fail these too.
    for (const auto& [n, bytes] : undo.subs) sub_.Write(n, bytes);
    for (const auto& [n, bytes] : undo.mains) main_.Write(n, bytes);
    // Appended records are undone by cutting each file back to its size before the write.
    if (main_.SizeInRecords() > undo.mainRecords) main_.Truncate(undo.mainRecords);
    if (sub_.SizeInRecords() > undo.subRecords) sub_.Truncate(undo.subRecords);
    SyncIfInteractive();
}

// Without a sync per write this returns true with nothing synced.
bool Database::SyncIfInteractive() {
    return !syncEachWrite_ || (sub_.Sync() && main_.Sync());
}

StoreError Database::WriteReleve(long long n, Releve& r) {
    if (!IsOpen()) return StoreError::NotOpen;
    if (readOnly_) return StoreError::ReadOnly;
    if (n < 1) return StoreError::NoSuchRecord;
    if (r.plantCount > kMaxPlants) return StoreError::TooManyPlants;
    // An append always goes to recordCount_ + 1: with 10 relevés, n = 15 is written as record 11.
    const bool append = n > recordCount_;
    if (append && r.plantCount == 0) return StoreError::EmptyAppend;
    if (!append && r.chain[1] == 0) return StoreError::DeletedRewrite;
    // Another program may have appended since our counts were taken: under the lock the
    // counts are taken again, so both never use the same record numbers.
    if (!main_.Lock(kLockWaitMs)) return StoreError::Busy;
    RefreshCounts();
    Releve* const one[] = {&r};
    StoreError error = append ? AppendLocked(one).error : RewriteLocked(n, r);
    main_.Unlock();
    return error;
}

StoreError Database::RewriteLocked(long long n, Releve& r) {
    if (n > recordCount_) return StoreError::NoSuchRecord;
    // Plan the chain first, so that nothing is written when it cannot be indexed.
    auto chain = r.chain;
    long long nextFree = subRecordCount_ + 1;
    const long long firstNew = nextFree;
    const int records = (r.plantCount + kPlantsPerSubRecord - 1) / kPlantsPerSubRecord;
    for (int i = 1; i <= records; ++i) {
        if (i == records) {
            chain[i + 1] = 0;
        } else if (chain[i + 1] == 0) {
            chain[i + 1] = nextFree++;
        }
    }
    // The index field has six digits, so no sub record number may pass kMaxSubRecord.
    if (nextFree - 1 > kMaxSubRecord) return StoreError::IndexFull;

    // New records first, in file order, then the reused ones, the main record last: an
    // interruption leaves unreferenced sub records, never a relevé pointing at garbage.
    std::vector<int> order;
    for (int i = 1; i <= records; ++i) {
        if (chain[i] >= firstNew) order.push_back(i);
    }
    std::sort(order.begin(), order.end(), [&](int a, int b) { return chain[a] < chain[b]; });
    // Reused records go last row first, so each is written after the record it points to.
    for (int i = records; i >= 1; --i) {
        if (chain[i] < firstNew) order.push_back(i);
    }
    // The sizes are those the caller has just taken under the lock.
    Undo undo;
    undo.mainRecords = mainFileRecords_;
    undo.subRecords = subFileRecords_;
    bool ok = KeepMain(undo, n);
    for (int i : order) ok = ok && KeepSub(undo, chain[i]);
    if (!ok) {
        RefreshCounts();
        return StoreError::IoError;  // nothing written yet
    }
    // The new records are numbered one after the other: they go to the file in one write.
    std::size_t fresh = 0;
    // New numbers are assigned one after the other, so the leading new records form one run for
    // WriteRun.
    while (fresh < order.size() &&
           chain[order[fresh]] == firstNew + static_cast<long long>(fresh)) {
        ++fresh;
    }
    long long lastSub = 0;
    for (int i : order) lastSub = std::max(lastSub, chain[i]);
    std::array<char, kSubRecordSize * kMaxChainRecords> run;
    for (std::size_t k = 0; k < fresh; ++k) {
        const int i = order[k];
        const auto bytes = SubRecordBytes(r, i, chain[i + 1]);
        std::copy(bytes.begin(), bytes.end(), run.begin() + kSubRecordSize * k);
    }
    if (fresh > 0) ok = sub_.WriteRun(firstNew, {run.data(), kSubRecordSize * fresh});
    for (std::size_t k = fresh; k < order.size() && ok; ++k) {
        const int i = order[k];
        ok = sub_.Write(chain[i], SubRecordBytes(r, i, chain[i + 1]));
    }
    if (ok && syncEachWrite_) ok = sub_.Sync();
    // The main record is written last; until then it still points to the old chain.
    ok = ok && WriteMain(n, r.site, chain[1]);
    if (!ok) {
        RollBack(undo);
        RefreshCounts();
        return StoreError::IoError;
    }
    // What the files hold now, without asking the system again.
    SetCounts(std::max(mainFileRecords_, n + 1), std::max(subFileRecords_, lastSub + 1));
    // r takes the chain as written, so a following rewrite reuses these numbers.
    r.chain = chain;
    lastWritten_ = n;
    return StoreError::None;
}

bool Database::WriteMain(long long n, const SiteBlock& site, long long firstSub) {
    return main_.Write(n, MainRecordBytes(site, firstSub)) && (!syncEachWrite_ || main_.Sync());
}

// Writes the given site with index 0, so ReadReleve returns -1 for this relevé and searches skip
// it; its sub records stay in the file.
StoreError Database::MarkDeleted(long long n, const SiteBlock& site) {
    if (!IsOpen()) return StoreError::NotOpen;
    if (readOnly_) return StoreError::ReadOnly;
    if (n < 1 || n > recordCount_) return StoreError::NoSuchRecord;
    if (!main_.Lock(kLockWaitMs)) return StoreError::Busy;
    Undo undo;
    BeginUndo(undo);
    bool ok = KeepMain(undo, n) && WriteMain(n, site, 0);
    if (!ok) RollBack(undo);
    main_.Unlock();
    RefreshCounts();
    return ok ? StoreError::None : StoreError::IoError;
}

bool Database::Sync() {
    // A read-only database reports success without syncing, as long as it is open.
    return IsOpen() && (readOnly_ || (sub_.Sync() && main_.Sync()));
}

// Builds the site stored for a deleted relevé: the date in both kCR and kED, "0" in kNS, the given
// digits in kST and kDM, and a fixed remark.
SiteBlock DeletedSiteBlock(const std::string& date, char layerDigit, char domDigit) {
    SiteBlock site;
    site.SetField(kCR, SJIS::Ascii(date));
    site.SetField(kED, SJIS::Ascii(date));
    site.SetField(kNS, SJIS::Ascii("0"));
    site.SetField(kST, SJIS::FromBytes(std::string(1, layerDigit)));
    site.SetField(kDM, SJIS::FromBytes(std::string(1, domDigit)));
    site.SetField(kRM, ToSjis("消去されたレコード"));
    return site;
}

}  // namespace kep
