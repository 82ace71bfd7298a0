#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

namespace kep {

// Bytes on a page boundary, for large reads: the kernel copies file pages into an aligned
// buffer markedly faster than into one that starts inside a page, as a large malloc does.
// The bytes start uninitialised; an empty buffer means the memory could not be had.
class PageBuffer {
  public:
    PageBuffer() = default;
    explicit PageBuffer(std::size_t size)
        : bytes_(static_cast<char*>(std::aligned_alloc(kPage, RoundUp(size)))),
          size_(bytes_ ? size : 0) {}

    char* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

  private:
    static constexpr std::size_t kPage = 4096;
    static std::size_t RoundUp(std::size_t n) { return (n + kPage - 1) / kPage * kPage; }
    struct Free {
        void operator()(char* p) const { std::free(p); }
    };

    std::unique_ptr<char, Free> bytes_;
    std::size_t size_ = 0;
};

}  // namespace kep
