#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "store/releve.h"
#include "textio/imported_releve.h"

namespace kep {

// One relevé read ahead: how its read ended, its notebook lines, and what GetDataFromPanel
// made of it, kept small: the site block and the plant entries in use. (The texts and rows
// the reader parsed stay with the reading thread, whose one copy of them stays in its cache.)
struct ReadSlot {
    ReadStatus status = ReadStatus::End;
    std::vector<SJIS> notes;
    SJIS identifier;      // "RN:" and the identifier, for a relevé the store refuses
    int plantCount = 0;
    std::string records;  // site block, then plant entries 1..plantCount

    // r as stored here, and back (the plant array past plantCount blank).
    void Keep(const Releve& r);
    void Restore(Releve& r) const;
};

// A ring of slots between the thread that reads the file and the one that writes the
// database: the reader fills free slots in file order, the writer takes what is ready and
// hands the slots back. Slots keep their memory, so a long import does not allocate.
//
// The ring is long, so that the reader can run far ahead while the import check still runs
// and nothing may be written; the relevés it holds are limited in bytes as well.
//
// Reading is the slower side, so it never stops to wake the writer: publishing a slot is a
// counter going up, and the writer looks at the counter now and then while it waits. Only
// a reader that finds the ring full sleeps, and the writer wakes it.
class ReadAheadRing {
  public:
    ReadAheadRing(std::size_t slots, std::size_t maxBytes);

    // Reader: the next free slot, waiting for one; null once the writer has stopped.
    ReadSlot* Free();
    // Reader: the slot from Free() is filled. last: nothing follows it.
    void Publish(bool last);

    // Writer: waits until at least `want` slots are ready (fewer at the end of the file or
    // after a short wait, never none) and returns how many are.
    std::size_t WaitReady(std::size_t want);
    // Writer: the k-th ready slot.
    ReadSlot& Ready(std::size_t k) { return slots_[(taken_ + k) % slots_.size()]; }
    // Writer: the first count ready slots are done with.
    void Release(std::size_t count);
    // Writer: no more slots are wanted; the reader stops at its next Free().
    void Stop();

  private:
    std::size_t ReadyNow() const { return filled_.load(std::memory_order_acquire) - taken_; }
    bool HasRoom(std::size_t filled) const;

    std::vector<ReadSlot> slots_;
    const std::size_t maxBytes_;
    std::atomic<std::size_t> filled_ = 0;  // slots published so far; written by the reader
    std::atomic<bool> last_ = false;       // the reader has published its last slot
    std::size_t taken_ = 0;                // slots released so far; the writer's own
    std::atomic<std::size_t> bytes_ = 0;   // records held by published, unreleased slots
    std::atomic<bool> stopped_ = false;

    // For a reader that waits for a free slot.
    std::mutex mutex_;
    std::condition_variable readerWakes_;
    std::atomic<std::size_t> released_ = 0;  // taken_ as the reader sees it
    bool readerWaits_ = false;
};

}  // namespace kep
