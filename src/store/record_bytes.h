#pragma once

// The bytes of main and sub records as the database writes them.

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "store/database.h"
#include "store/releve.h"
#include "text/fixed_width.h"

namespace kep {

inline std::string_view IndexBytes(std::span<const char> record, std::size_t offset) {
    return {record.data() + offset, 6};
}

// The six-digit record index at offset and the CR LF that ends a record of size bytes.
inline void SetIndexAndEnd(char* record, std::size_t size, std::size_t offset, long long next) {
    if (next >= 0 && next <= kMaxSubRecord) {
        // RecordIndexText without the string: six digits with leading zeros.
        for (std::size_t k = 6; k-- > 0; next /= 10)
            record[offset + k] = static_cast<char>('0' + next % 10);
    } else {
        std::string index = RecordIndexText(next);
        std::copy(index.begin(), index.end(), record + offset);
    }
    record[size - 2] = '\r';
    record[size - 1] = '\n';
}

template <std::size_t N>
void SetIndexAndEnd(std::array<char, N>& record, std::size_t offset, long long next) {
    SetIndexAndEnd(record.data(), N, offset, next);
}

// Sub record i of a chain into out (kSubRecordSize bytes): plant entries 12(i-1)+1 .. 12i,
// then the link to next.
inline void FillSubRecord(char* out, const Releve& r, int i, long long next) {
    for (int k = 0; k < kPlantsPerSubRecord; ++k) {
        const int entry = kPlantsPerSubRecord * (i - 1) + k + 1;
        char* at = out + kOnespSize * k;
        if (entry > r.plantCount) {
            std::memset(at, ' ',
                        kOnespSize);  // blank after the last plant, whatever the array holds
            continue;
        }
        const Onesp& p = r.plants[entry];
        std::copy(p.nam.begin(), p.nam.end(), at);
        std::copy(p.dom.begin(), p.dom.end(), at + kNameWidth);
    }
    SetIndexAndEnd(out, kSubRecordSize, kSubIndexOffset, next);
}

inline std::array<char, kSubRecordSize> SubRecordBytes(const Releve& r, int i, long long next) {
    std::array<char, kSubRecordSize> record{};
    FillSubRecord(record.data(), r, i, next);
    return record;
}

// A main record: the site block and the index of the relevé's first sub record.
inline std::array<char, kMainRecordSize> MainRecordBytes(const SiteBlock& site,
                                                         long long firstSub) {
    std::array<char, kMainRecordSize> record{};
    std::copy(site.bytes.begin(), site.bytes.end(), record.begin());
    SetIndexAndEnd(record, kMainIndexOffset, firstSub);
    return record;
}

}  // namespace kep
