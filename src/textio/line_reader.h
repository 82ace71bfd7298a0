#pragma once

#include <cstddef>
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
    // Opens path for reading; IsOpen() tells whether that worked.
    explicit LineReader(const std::string& path);

    bool IsOpen() const;
    // The next line without its line break; false at the end of the file.
    bool ReadLine(SJIS& line);
    // The same without a copy: the view stays valid until the next read.
    bool ReadLine(std::string_view& line);
    // line, the line just read, is read again by the next ReadLine.
    void Unread(const SJIS& line);
    // The line just read (as a view) is read again by the next ReadLine.
    void UnreadLast();
    bool AtEnd();
    void Rewind();
    // 1-based number of the line last read.
    long long LineNumber() const { return lineNumber_; }

  private:
    bool FillBuffer();
    void LongLine();
    void SkipLineBreak();

    std::unique_ptr<std::istream> owned_;
    std::istream* in_;
    std::string buffer_;
    std::size_t pos_ = 0;
    std::string long_;       // a line that did not lie whole in the buffer
    std::string_view last_;  // the line last read
    bool repeat_ = false;    // UnreadLast: last_ is read again
    std::optional<SJIS> pushedBack_;
    SJIS held_;  // a pushed-back line while it is being read as a view
    long long lineNumber_ = 0;
};

}  // namespace kep
