#include "textio/line_reader.h"

#include <fstream>

namespace kep {
namespace {
constexpr std::size_t kChunk = 1 << 16;
}

LineReader::LineReader(const std::string& path)
    : owned_(std::make_unique<std::ifstream>(path, std::ios::binary)), in_(owned_.get()) {}

bool LineReader::IsOpen() const {
    auto* file = dynamic_cast<std::ifstream*>(in_);
    return file == nullptr ? static_cast<bool>(*in_) : file->is_open();
}

bool LineReader::FillBuffer() {
    if (pos_ < buffer_.size()) return true;
    buffer_.resize(kChunk);
    in_->read(buffer_.data(), static_cast<std::streamsize>(kChunk));
    buffer_.resize(static_cast<std::size_t>(in_->gcount()));
    pos_ = 0;
    return !buffer_.empty();
}

bool LineReader::AtEnd() {
    return !pushedBack_ && !FillBuffer();
}

bool LineReader::ReadLine(SJIS& line) {
    if (pushedBack_) {
        line = std::move(*pushedBack_);
        pushedBack_.reset();
        ++lineNumber_;
        return true;
    }
    if (!FillBuffer()) return false;
    std::string text;
    while (FillBuffer()) {
        // Copy up to the next line break in one go; most lines end inside the buffer.
        std::size_t end = buffer_.find_first_of("\r\n", pos_);
        std::size_t stop = end == std::string::npos ? buffer_.size() : end;
        if (text.size() < kMaxLineBytes) {
            text.append(buffer_, pos_, std::min(stop - pos_, kMaxLineBytes - text.size()));
        }
        pos_ = stop;
        if (end == std::string::npos) continue;
        char c = buffer_[pos_++];
        if (c == '\r' && FillBuffer() && buffer_[pos_] == '\n') ++pos_;
        break;
    }
    line = SJIS::FromBytes(text);
    last_ = line;
    ++lineNumber_;
    return true;
}

void LineReader::Unread() {
    pushedBack_ = last_;
    --lineNumber_;
}

void LineReader::Rewind() {
    in_->clear();
    in_->seekg(0);
    buffer_.clear();
    pos_ = 0;
    pushedBack_.reset();
    lineNumber_ = 0;
}

}  // namespace kep
