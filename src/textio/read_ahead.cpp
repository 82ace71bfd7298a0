#include "textio/read_ahead.h"

#include <chrono>
#include <thread>

namespace kep {

ReadAheadRing::ReadAheadRing(std::size_t slots) {
    slots_.reserve(slots);
    for (std::size_t k = 0; k < slots; ++k) slots_.push_back(std::make_unique<ReadSlot>());
}

ReadSlot* ReadAheadRing::Free() {
    const std::size_t filled = filled_.load(std::memory_order_relaxed);
    auto hasRoom = [&] {
        return filled - released_.load(std::memory_order_acquire) < slots_.size();
    };
    if (!hasRoom()) {
        std::unique_lock lock(mutex_);
        readerWaits_ = true;
        readerWakes_.wait(lock, [&] { return stopped_ || hasRoom(); });
        readerWaits_ = false;
        if (stopped_) return nullptr;
    }
    return slots_[filled % slots_.size()].get();
}

void ReadAheadRing::Publish(bool last) {
    if (last) last_.store(true, std::memory_order_relaxed);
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
    taken_ += count;
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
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
