#pragma once

#include <array>
#include <string_view>

#include "store/database.h"
#include "store/record_file.h"
#include "store/releve.h"

namespace kep {

// Reads relevé after relevé for a walk over many of them (search, extraction). Both files
// are read ahead in windows through descriptors of its own, and a relevé is looked at as
// bytes instead of being spread into a Releve: most relevés of a walk are looked at and
// dropped. Each plant chain is followed and judged exactly as Database::ReadReleve does it,
// so a walk skips the same deleted and unreadable relevés and sees the same plants.
class ReleveScan {
  public:
    // A walk over nearly every relevé wants large windows of the sub file; one that reads a
    // relevé here and there wants small ones, which hold a chain or two.
    explicit ReleveScan(const Database& db,
                        std::size_t subWindowBytes = RecordFile::kReadAheadBytes);
    ReleveScan(const ReleveScan&) = delete;
    ReleveScan& operator=(const ReleveScan&) = delete;

    // False when the files could not be opened again; read with ReadReleve then.
    bool IsOpen() const { return main_.IsOpen() && sub_.IsOpen(); }

    // Relevé n's plant count, or -1 when it is deleted or cannot be read: ReadReleve's
    // answer. Fastest with n increasing.
    int Read(long long n);
    // The same for a relevé whose main record (256 bytes) the caller has read already;
    // Site() then points into it.
    int ReadChainOf(std::string_view mainRecord);

    // After a Read that gave 0 or more, until the next Read: the 248 bytes of the site
    // block, and plant entries 1..count as stored (42 bytes each).
    std::string_view Site() const { return {site_, kSiteBlockSize}; }
    std::string_view Plants() const {
        return {entries_.data(), static_cast<std::size_t>(plantCount_) * kOnespSize};
    }
    // Fills r exactly as ReadReleve would have.
    void CopyTo(Releve& r) const;

  private:
    void ClearChain();

    static constexpr std::size_t kEntryBytes = kPlantsPerSubRecord * kOnespSize;  // 504

    RecordFile main_{kMainRecordSize};
    RecordFile sub_{kSubRecordSize};
    const char* site_ = nullptr;
    std::array<long long, kChainArraySize> chain_{};
    int records_ = 0;
    int plantCount_ = 0;
    std::array<char, kMaxChainRecords * kEntryBytes> entries_{};
};

}  // namespace kep
