#pragma once

#include "editor/platform.h"

namespace kep {

// Marks a range job or an import of all relevés as running for a scope, under the busy
// cursor. The window keeps one relevé in memory; while the flag is up no command may
// touch it, whatever the event loop delivers between two relevés.
class LongWork {
  public:
    LongWork(bool& flag, Platform& platform) : flag_(flag), busy_(platform) { flag_ = true; }
    ~LongWork() { flag_ = false; }
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

  private:
    bool& flag_;
    BusyCursor busy_;
};

}  // namespace kep
