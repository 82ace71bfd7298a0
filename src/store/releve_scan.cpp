#include "store/releve_scan.h"

#include <algorithm>
#include <cstring>

namespace kep {
namespace {

// RecordIndexValue, with the six digits of a sound link read in place.
long long LinkAt(const char* at) {
    long long value = 0;
    for (int k = 0; k < 6; ++k) {
        const unsigned digit = static_cast<unsigned char>(at[k]) - unsigned{'0'};
        if (digit > 9) return RecordIndexValue({at, 6});
        value = value * 10 + digit;
    }
    return value;
}

bool BlankName(const char* entry) {
    return std::all_of(entry, entry + kNameWidth,
                       [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

}  // namespace

ReleveScan::ReleveScan(const Database& db, std::size_t subWindowBytes) {
    if (!db.IsOpen() || !main_.Open(db.mainPath(), RecordFile::Mode::ReadOnly) ||
        !sub_.Open(db.subPath(), RecordFile::Mode::ReadOnly)) {
        main_.Close();
        sub_.Close();
        return;
    }
    main_.SetReadAhead(true);
    sub_.SetReadAhead(true, subWindowBytes);
}

int ReleveScan::Read(long long n) {
    std::span<const char> main = main_.View(n);
    if (main.empty()) {
        ClearChain();
        return -1;
    }
    return ReadChainOf({main.data(), main.size()});
}

int ReleveScan::ReadChainOf(std::string_view mainRecord) {
    ClearChain();
    if (mainRecord.size() < kMainRecordSize) return -1;
    site_ = mainRecord.data();
    long long link = LinkAt(mainRecord.data() + kMainIndexOffset);
    // The rules of ReadReleve: a link back into the chain ends it before that record, the
    // chain is read up to 30 records, a record that cannot be read makes the relevé unreadable.
    while (link > 0 && records_ < kMaxChainRecords) {
        const auto read = chain_.begin() + 1;
        if (std::find(read, read + records_, link) != read + records_) break;
        std::span<const char> sub = sub_.View(link);
        if (sub.empty()) return -1;
        // The record less its link and line end. (Sized by the view, the copy goes to the
        // library's memcpy, markedly faster here than the string move the compiler inlines
        // for a constant size.)
        std::memcpy(entries_.data() + kEntryBytes * static_cast<std::size_t>(records_), sub.data(),
                    sub.size() - (kSubRecordSize - kEntryBytes));
        chain_[static_cast<std::size_t>(++records_)] = link;
        link = LinkAt(sub.data() + kSubIndexOffset);
    }
    if (records_ == 0) return -1;
    const int entries = kPlantsPerSubRecord * records_;
    const char* entry = entries_.data();
    // Most names start with a character, which settles them at the first byte.
    while (plantCount_ < entries &&
           (static_cast<unsigned char>(entry[0]) > ' ' || !BlankName(entry))) {
        ++plantCount_;
        entry += kOnespSize;
    }
    return plantCount_;
}

void ReleveScan::ClearChain() {
    // Only the links the last relevé set can be other than 0.
    std::fill_n(chain_.begin() + 1, records_, 0);
    records_ = plantCount_ = 0;
}

void ReleveScan::CopyTo(Releve& r) const {
    std::copy_n(site_, kSiteBlockSize, r.site.bytes.begin());
    r.chain = chain_;
    // The chain's entries overwrite the array's first ones; only those after them that the
    // previous relevé filled need clearing.
    const int entries = kPlantsPerSubRecord * records_;
    std::memcpy(static_cast<void*>(&r.plants[1]), entries_.data(),
                kEntryBytes * static_cast<std::size_t>(records_));
    if (r.filled > entries) {
        std::memset(static_cast<void*>(&r.plants[static_cast<std::size_t>(entries) + 1]), ' ',
                    kOnespSize * static_cast<std::size_t>(r.filled - entries));
    }
    r.filled = entries;
    r.plantCount = plantCount_;
}

}  // namespace kep
