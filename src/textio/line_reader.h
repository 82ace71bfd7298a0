#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "text/sjis.h"

namespace kep {

// Lines of an import file. A line ends at CR LF, CR or LF, whichever the file uses, so
// files saved on any system read the same. The file stays open from the import check to
// the end of the import, and the check rewinds it before the first relevé is read.
class LineReader {
  public:
    // A line longer than this is cut; no relevé line comes near it, and a binary file
    // without line breaks must not be read into memory whole.
    static constexpr std::size_t kMaxLineBytes = 1 << 20;

    explicit LineReader(std::istream& in) : in_(&in) {}
    // Opens path for reading from byte begin, which must start a line (the check of a
    // large file reads its second half through a reader of its own); IsOpen() tells
    // whether that worked.
    explicit LineReader(const std::string& path, std::uint64_t begin = 0);

    bool IsOpen() const;
    // Whether the file can be opened again and read beside this reader: a plain file, not a
    // pipe, a device or a stream.
    bool CanOpenTwice() const;
    // The file this reader opened (empty for a reader over a stream) and where it starts.
    const std::string& Path() const { return path_; }
    std::uint64_t Begin() const { return begin_; }
    // The next line without its line break; false at the end of the file.
    bool ReadLine(SJIS& line);
    // The same without a copy: the view stays valid until the next read.
    bool ReadLine(std::string_view& line);
    // line, the line just read, is read again by the next ReadLine.
    void Unread(const SJIS& line);
    // The line just read (as a view) is read again by the next ReadLine.
    void UnreadLast();
    bool AtEnd();
    // Back to the first line (the one at begin).
    void Rewind();
    // 1-based number of the line last read, counted from the first line of this reader.
    long long LineNumber() const { return lineNumber_; }
    // Byte position in the file of the line last read; a line given back by Unread or
    // UnreadLast keeps its position when it is read again.
    std::uint64_t LineOffset() const { return lineOffset_; }

  private:
    bool FillBuffer();
    void LongLine();
    void SkipLineBreak();

    std::string path_;
    std::unique_ptr<std::istream> owned_;
    std::istream* in_;
    std::uint64_t begin_ = 0;
    std::unique_ptr<char[]> storage_;
    std::string_view buffer_;         // the part of storage_ the last read filled
    std::uint64_t bufferOffset_ = 0;  // file position of buffer_[0]
    std::size_t pos_ = 0;
    std::string long_;       // a line that did not lie whole in the buffer
    std::string_view last_;  // the line last read
    bool repeat_ = false;    // UnreadLast: last_ is read again
    std::optional<SJIS> pushedBack_;
    SJIS held_;  // a pushed-back line while it is being read as a view
    long long lineNumber_ = 0;
    std::uint64_t lineOffset_ = 0;
};

}  // namespace kep
