/*
 * Merges by reading each relevé of other in turn into one heap Releve and appending it to current
 * with WriteReleve at current's count plus one.
 */
#include "store/merge.h"

#include <memory>

namespace kep {

MergeResult CombineFiles(Database& current, const Database& other, long long first,
                         long long last) {
    MergeResult result;
    auto r = std::make_unique<Releve>();
    for (long long n = std::max(1LL, first); n <= last; ++n) {
        // A non-positive plant count is skipped unless ReadFailed shows a disk error, which stops
        // the merge like a failed write.
        if (other.ReadReleve(n, *r) <= 0) {
            if (!other.ReadFailed()) continue;  // deleted or without plants: skipped
            result.error = StoreError::IoError;
            result.failedAt = n;
            break;
        }
        StoreError error = current.WriteReleve(current.RecordCount() + 1, *r);
        if (error != StoreError::None) {
            result.error = error;
            result.failedAt = n;
            break;
        }
        ++result.appended;
    }
    return result;
}

std::string MergeMessage(long long appended) {
    return std::to_string(appended) + " レコードを連結しました";
}

}  // namespace kep
