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
    // Most lines end inside the buffer and are copied once, straight from it.
    std::size_t end = buffer_.find_first_of("\r\n", pos_);
    if (end != std::string::npos && end - pos_ <= kMaxLineBytes) {
        line = SJIS::FromBytes(std::string_view(buffer_).substr(pos_, end - pos_));
        pos_ = end;
        SkipLineBreak();
    } else {
        line = SJIS::FromBytes(LongLine());
    }
    ++lineNumber_;
    return true;
}

std::string LineReader::LongLine() {
    std::string text;
    while (FillBuffer()) {
        std::size_t end = buffer_.find_first_of("\r\n", pos_);
        std::size_t stop = end == std::string::npos ? buffer_.size() : end;
        if (text.size() < kMaxLineBytes) {
            text.append(buffer_, pos_, std::min(stop - pos_, kMaxLineBytes - text.size()));
        }
        pos_ = stop;
        if (end == std::string::npos) continue;
        SkipLineBreak();
        break;
    }
    return text;
}

void LineReader::SkipLineBreak() {
    char c = buffer_[pos_++];
    if (c == '\r' && FillBuffer() && buffer_[pos_] == '\n') ++pos_;
}

void LineReader::Unread(const SJIS& line) {
    pushedBack_ = line;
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
