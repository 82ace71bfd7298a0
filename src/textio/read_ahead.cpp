#include "textio/read_ahead.h"

#include <chrono>

namespace kep {

ReadAheadRing::ReadAheadRing(std::size_t slots) {
    slots_.reserve(slots);
    for (std::size_t k = 0; k < slots; ++k) slots_.push_back(std::make_unique<ReadSlot>());
}

ReadSlot* ReadAheadRing::Free() {
    std::unique_lock lock(mutex_);
    readerWaits_ = true;
    readerWakes_.wait(lock, [this] { return stopped_ || filled_ - taken_ < slots_.size(); });
    readerWaits_ = false;
    return stopped_ ? nullptr : slots_[filled_ % slots_.size()].get();
}

void ReadAheadRing::Publish(bool last) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        ++filled_;
        last_ = last;
        wake = wanted_ > 0 && (last || filled_ - taken_ >= wanted_);
    }
    if (wake) writerWakes_.notify_one();
}

std::size_t ReadAheadRing::WaitReady(std::size_t want) {
    // A short wait gathers a batch; a slow file still shows progress now and then.
    constexpr auto kGather = std::chrono::milliseconds(20);
    std::unique_lock lock(mutex_);
    wanted_ = want;
    writerWakes_.wait_for(lock, kGather, [&] { return last_ || filled_ - taken_ >= want; });
    wanted_ = 1;
    writerWakes_.wait(lock, [this] { return filled_ > taken_; });
    wanted_ = 0;
    return filled_ - taken_;
}

void ReadAheadRing::Release(std::size_t count) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        taken_ += count;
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
