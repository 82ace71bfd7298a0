#include "textio/line_reader.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kep {
namespace {
// Large reads: an import goes through a file of many megabytes twice.
constexpr std::size_t kChunk = 1 << 18;

// Position of the first CR or LF from pos, or the size.
std::size_t LineEnd(std::string_view buffer, std::size_t pos) {
    const char* p = buffer.data() + pos;
    const char* end = buffer.data() + buffer.size();
#if defined(__SSE2__)
    // Sixteen bytes at a time where the processor compares them at once.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto hits = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        if (hits != 0) return static_cast<std::size_t>(p - buffer.data()) + std::countr_zero(hits);
    }
#endif
    // Eight bytes at a time: a byte is CR or LF when it XORs to zero with one of them.
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    auto zeroBytes = [](std::uint64_t x) { return ~(((x & kLow7) + kLow7) | x) & ~kLow7; };
    for (std::uint64_t w; std::endian::native == std::endian::little && end - p >= 8; p += 8) {
        std::memcpy(&w, p, 8);
        const std::uint64_t hits = zeroBytes(w ^ (kOnes * '\r')) | zeroBytes(w ^ (kOnes * '\n'));
        if (hits != 0)
            return static_cast<std::size_t>(p - buffer.data()) + std::countr_zero(hits) / 8;
    }
    while (p < end && *p != '\n' && *p != '\r') ++p;
    return static_cast<std::size_t>(p - buffer.data());
}
}  // namespace

LineReader::LineReader(const std::string& path, std::uint64_t begin)
    : path_(path),
      owned_(std::make_unique<std::ifstream>(path, std::ios::binary)),
      in_(owned_.get()),
      begin_(begin),
      bufferOffset_(begin) {
    if (begin > 0) in_->seekg(static_cast<std::streamoff>(begin));
}

bool LineReader::IsOpen() const {
    auto* file = dynamic_cast<std::ifstream*>(in_);
    return file == nullptr ? static_cast<bool>(*in_) : file->is_open();
}

bool LineReader::CanOpenTwice() const {
    std::error_code error;
    return !path_.empty() && std::filesystem::is_regular_file(path_, error);
}

bool LineReader::FillBuffer() {
    if (pos_ < buffer_.size()) return true;
    bufferOffset_ += buffer_.size();
    // Left uninitialised: a small file touches only the pages it is read into.
    if (!storage_) storage_ = std::make_unique_for_overwrite<char[]>(kChunk);
    in_->read(storage_.get(), static_cast<std::streamsize>(kChunk));
    buffer_ = std::string_view(storage_.get(), static_cast<std::size_t>(in_->gcount()));
    pos_ = 0;
    return !buffer_.empty();
}

bool LineReader::AtEnd() {
    if (pushedBack_ || repeat_) return false;
    // Refilling the buffer would overwrite the line last read; keep a copy of it.
    if (pos_ >= buffer_.size() && !last_.empty() && last_.data() != long_.data()) {
        long_.assign(last_);
        last_ = long_;
    }
    return !FillBuffer();
}

bool LineReader::ReadLine(SJIS& line) {
    if (pushedBack_) {
        line = std::move(*pushedBack_);
        pushedBack_.reset();
        ++lineNumber_;
        return true;
    }
    std::string_view view;
    if (!ReadLine(view)) return false;
    line = SJIS::FromBytes(view);
    return true;
}

bool LineReader::ReadLine(std::string_view& line) {
    ++lineNumber_;
    if (repeat_) {
        repeat_ = false;
        line = last_;
        return true;
    }
    if (pushedBack_) {
        held_ = std::move(*pushedBack_);
        pushedBack_.reset();
        line = last_ = held_.view();
        return true;
    }
    if (!FillBuffer()) {
        --lineNumber_;
        return false;
    }
    // Most lines end inside the buffer and are seen there without a copy. (The view is
    // built in a local first: reading it back from last_ right after storing it stalls.)
    const std::size_t end = LineEnd(buffer_, pos_);
    // A CR at the end of the buffer may have its LF in the next read.
    if (end + 1 < buffer_.size()) {
        const std::string_view found(buffer_.data() + pos_, end - pos_);
        lineOffset_ = bufferOffset_ + pos_;
        pos_ = end + 1;
        if (buffer_[end] == '\r' && buffer_[pos_] == '\n') ++pos_;
        last_ = found;
        line = found;
        return true;
    }
    LongLine();
    line = last_ = long_;
    return true;
}

void LineReader::LongLine() {
    long_.clear();
    lineOffset_ = bufferOffset_ + pos_;
    while (FillBuffer()) {
        std::size_t stop = LineEnd(buffer_, pos_);
        if (long_.size() < kMaxLineBytes) {
            long_.append(buffer_, pos_, std::min(stop - pos_, kMaxLineBytes - long_.size()));
        }
        pos_ = stop;
        if (stop == buffer_.size()) continue;
        SkipLineBreak();
        break;
    }
}

void LineReader::SkipLineBreak() {
    char c = buffer_[pos_++];
    if (c == '\r' && FillBuffer() && buffer_[pos_] == '\n') ++pos_;
}

void LineReader::Unread(const SJIS& line) {
    pushedBack_ = line;
    --lineNumber_;
}

void LineReader::UnreadLast() {
    repeat_ = true;
    --lineNumber_;
}

void LineReader::Rewind() {
    in_->clear();
    in_->seekg(static_cast<std::streamoff>(begin_));
    buffer_ = {};
    bufferOffset_ = begin_;
    pos_ = 0;
    last_ = {};
    repeat_ = false;
    pushedBack_.reset();
    lineNumber_ = 0;
    lineOffset_ = 0;
}

}  // namespace kep
