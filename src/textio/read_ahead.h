#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "store/releve.h"
#include "textio/imported_releve.h"

namespace kep {

// One relevé read ahead: what the reader gave, and the records GetDataFromPanel made of it.
struct ReadSlot {
    ReadResult read;
    Releve releve;
};

// A fixed ring of slots between the thread that reads the file and the one that writes the
// database: the reader fills free slots in file order, the writer takes what is ready and
// hands the slots back. Slots keep their memory, so a long import does not allocate.
class ReadAheadRing {
  public:
    explicit ReadAheadRing(std::size_t slots);

    // Reader: the next free slot, waiting for one; null once the writer has stopped.
    ReadSlot* Free();
    // Reader: the slot from Free() is filled. last: nothing follows it.
    void Publish(bool last);

    // Writer: waits until at least `want` slots are ready (fewer at the end of the file or
    // after a short wait, never none) and returns how many are.
    std::size_t WaitReady(std::size_t want);
    // Writer: the k-th ready slot.
    ReadSlot& Ready(std::size_t k) { return *slots_[(taken_ + k) % slots_.size()]; }
    // Writer: the first count ready slots are done with.
    void Release(std::size_t count);
    // Writer: no more slots are wanted; the reader stops at its next Free().
    void Stop();

    std::size_t size() const { return slots_.size(); }

  private:
    std::vector<std::unique_ptr<ReadSlot>> slots_;
    std::mutex mutex_;
    // Each side is woken only when what it waits for has come, not at every slot.
    std::condition_variable readerWakes_;
    std::condition_variable writerWakes_;
    std::size_t filled_ = 0;  // slots published so far
    std::size_t taken_ = 0;   // slots released so far
    std::size_t wanted_ = 0;  // ready slots the waiting writer wants; 0 when it is not waiting
    bool readerWaits_ = false;
    bool last_ = false;  // the reader has published its last slot
    bool stopped_ = false;
};

}  // namespace kep
