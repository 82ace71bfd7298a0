/*
 * Reports a walk over first..last: on every kStep-th record from first, it shows the record, tells
 * the platform and checks for cancellation.
 */
#include "editor/walk_progress.h"

#include <algorithm>

namespace kep {

WalkProgress::WalkProgress(Platform& platform, long long first, long long last,
                           std::function<void(long long)> show)
    : platform_(platform),
      first_(first),
      total_(std::max(0LL, last - first + 1)),
      show_(std::move(show)) {}

bool WalkProgress::operator()(long long record) {
    last_seen_ = record;
    // With first=10, records 10, 266, 522 and so on are checked; every other record returns true
    // without asking.
    if ((record - first_) % kStep != 0) return true;
    if (show_) show_(record);
    platform_.Progress(record - first_, total_);
    if (platform_.CancelRequested()) cancelled_ = true;
    return !cancelled_;
}

}  // namespace kep
