/*
 * Hands relevés from a reading thread to a writing thread through a fixed ring of slots. The
 * reader calls Free, fills the slot (Keep stores the site block and the plant entries in use as
 * bytes) and calls Publish. The writer calls WaitReady, reads Ready(k) (Restore rebuilds a Releve)
 * and then Release, which frees the slots and their bytes and wakes a waiting reader. filled_ and
 * taken_ only grow, and a slot's place is its count modulo the ring length.
 */
#include "textio/read_ahead.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace kep {

void ReadSlot::Keep(const Releve& r) {
    plantCount = r.plantCount;
    // A negative plantCount stores no plant entries; entries start at index 1, so the copy begins
    // at &plants[1].
    const std::size_t plants = kOnespSize * static_cast<std::size_t>(std::max(plantCount, 0));
    records.resize(kSiteBlockSize + plants);
    std::memcpy(records.data(), r.site.bytes.data(), kSiteBlockSize);
    std::memcpy(records.data() + kSiteBlockSize, static_cast<const void*>(&r.plants[1]), plants);
}

void ReadSlot::Restore(Releve& r) const {
    std::memcpy(r.site.bytes.data(), records.data(), kSiteBlockSize);
    // Cleared first so that entries past plantCount are blank whatever r held before.
    r.ClearPlantArray();
    std::memcpy(static_cast<void*>(&r.plants[1]), records.data() + kSiteBlockSize,
                records.size() - kSiteBlockSize);
    r.plantCount = plantCount;
    r.NoteFilled(plantCount);
    r.ClearChain();
}

ReadAheadRing::ReadAheadRing(std::size_t slots, std::size_t maxBytes)
    : slots_(slots), maxBytes_(maxBytes) {}

// The counters are unsigned and only grow, so their difference is the slots in use: with 4 slots,
// filled 7 and released 3 means full. Bytes equal to maxBytes_ still leave room, so one more slot
// may go past it.
bool ReadAheadRing::HasRoom(std::size_t filled) const {
    return filled - released_.load(std::memory_order_acquire) < slots_.size() &&
           bytes_.load(std::memory_order_acquire) <= maxBytes_;
}

ReadSlot* ReadAheadRing::Free() {
    const std::size_t filled = filled_.load(std::memory_order_relaxed);
    if (!HasRoom(filled) || stopped_.load(std::memory_order_acquire)) {
        std::unique_lock lock(mutex_);
        readerWaits_ = true;
        readerWakes_.wait(lock, [&] { return stopped_ || HasRoom(filled); });
        readerWaits_ = false;
        if (stopped_) return nullptr;
    }
    return &slots_[filled % slots_.size()];
}

void ReadAheadRing::Publish(bool last) {
    bytes_.fetch_add(slots_[filled_.load(std::memory_order_relaxed) % slots_.size()].records.size(),
                     std::memory_order_relaxed);
    if (last) last_.store(true, std::memory_order_relaxed);
    // The release store makes the slot's contents visible to the writer's acquire load in
    // ReadyNow.
    filled_.fetch_add(1, std::memory_order_release);
}

std::size_t ReadAheadRing::WaitReady(std::size_t want) {
    // A relevé takes a few microseconds to read: looking again after a tenth of a
    // millisecond finds a batch without keeping a core busy. A slow file still shows
    // progress after a short wait.
    constexpr auto kLook = std::chrono::microseconds(100);
    constexpr auto kGather = std::chrono::milliseconds(20);
    const auto until = std::chrono::steady_clock::now() + kGather;
    for (;;) {
        const std::size_t ready = ReadyNow();
        if (ready >= want || (ready > 0 && (last_.load(std::memory_order_relaxed) ||
                                            std::chrono::steady_clock::now() >= until))) {
            return ready;
        }
        std::this_thread::sleep_for(kLook);
    }
}

void ReadAheadRing::Release(std::size_t count) {
    std::size_t bytes = 0;
    for (std::size_t k = 0; k < count; ++k) bytes += Ready(k).records.size();
    taken_ += count;
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        // Both are changed under the mutex the reader waits on, so a reader that has just found
        // the ring full cannot miss this wake-up.
        bytes_.fetch_sub(bytes, std::memory_order_release);
        released_.store(taken_, std::memory_order_release);
        wake = readerWaits_;
    }
    if (wake) readerWakes_.notify_one();
}

void ReadAheadRing::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    readerWakes_.notify_all();
}

}  // namespace kep
