#pragma once

#include <cstddef>
#include <thread>

#include "textio/import_format.h"
#include "textio/line_reader.h"
#include "textio/read_ahead.h"

namespace kep {

// How many relevés, and how many bytes of their records, a reader may hold ahead.
struct RingSize {
    std::size_t slots;
    std::size_t maxBytes;
};

// The thread that reads a file for a whole-file import: each relevé of in, from start, into a
// slot of its ring, turned into records (GetDataFromPanel) there; a relevé without plants
// becomes a skipped one. Stopped and joined however its owner leaves.
class ReadingThread {
  public:
    ReadingThread(ImportFormat& format, LineReader& in, const ReaderStart& start, RingSize size);
    ~ReadingThread();
    ReadingThread(const ReadingThread&) = delete;
    ReadingThread& operator=(const ReadingThread&) = delete;

    ReadAheadRing& ring() { return ring_; }

  private:
    ReadAheadRing ring_;
    std::thread thread_;
};

}  // namespace kep
