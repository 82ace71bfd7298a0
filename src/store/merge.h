#pragma once

#include "store/database.h"

namespace kep {

struct MergeResult {
    long long appended = 0;               // relevés really appended
    StoreError error = StoreError::None;  // the failure that stopped the merge, if any
    long long failedAt = 0;               // relevé of the other database that failed
};

// Appends relevés first..last of other to current, each with fresh sub records at the end
// of current's sub file and its site block unchanged. Deleted relevés and relevés without
// plants are skipped. Stops at the first failed write; what was appended stays.
MergeResult CombineFiles(Database& current, const Database& other, long long first, long long last);

// "N レコードを連結しました"
std::string MergeMessage(long long appended);

}  // namespace kep
