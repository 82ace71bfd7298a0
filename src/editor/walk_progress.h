#pragma once

#include <functional>

#include "editor/platform.h"

namespace kep {

// The progress of a walk over relevés first..last (search, extraction, reports), handed to
// the walk as its progress callback. Every kStep-th record it shows the record, tells the
// platform (the window repaints) and asks whether the user has cancelled; asking on every
// record would cost more than reading it.
class WalkProgress {
  public:
    static constexpr long long kStep = 256;

    WalkProgress(Platform& platform, long long first, long long last,
                 std::function<void(long long record)> show = {});

    // False: the user cancelled, the walk stops before this record.
    bool operator()(long long record);
    bool Cancelled() const { return cancelled_; }
    // The last record the walk was about to examine (0 before the first).
    long long Last() const { return last_seen_; }

  private:
    Platform& platform_;
    long long first_;
    long long total_;
    std::function<void(long long)> show_;
    long long last_seen_ = 0;
    bool cancelled_ = false;
};

}  // namespace kep
