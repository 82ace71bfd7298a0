#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

namespace kep {

// Bytes of Shift-JIS (code page 932) text as the files hold them.
// A distinct type, so that screen text (UTF-8) and stored bytes never mix unnoticed.
class SJIS {
  public:
    SJIS() = default;
    static SJIS FromBytes(std::string_view bytes) { return SJIS(std::string(bytes)); }
    // ASCII-only literals are the same bytes in both encodings.
    static SJIS Ascii(std::string_view ascii) { return FromBytes(ascii); }

    const std::string& bytes() const { return bytes_; }
    std::string_view view() const { return bytes_; }
    const char* data() const { return bytes_.data(); }
    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    unsigned char at(std::size_t i) const { return static_cast<unsigned char>(bytes_[i]); }

    // Replaces the bytes, keeping the memory already held: a reader that fills the same
    // texts relevé after relevé allocates nothing.
    void Assign(std::string_view bytes) { bytes_.assign(bytes); }

    SJIS& operator+=(const SJIS& other) {
        bytes_ += other.bytes_;
        return *this;
    }
    friend SJIS operator+(SJIS a, const SJIS& b) { return a += b; }
    friend bool operator==(const SJIS&, const SJIS&) = default;
    friend auto operator<=>(const SJIS&, const SJIS&) = default;

    SJIS Sub(std::size_t pos, std::size_t len = std::string::npos) const {
        return pos >= bytes_.size() ? SJIS() : SJIS(bytes_.substr(pos, len));
    }

  private:
    explicit SJIS(std::string bytes) : bytes_(std::move(bytes)) {}
    std::string bytes_;
};

// True when byte b opens a double-byte character in code page 932.
inline bool IsLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// UTF-8 to Shift-JIS. Characters without a code page 932 form become "?";
// invalid UTF-8 sequences do too.
SJIS ToSjis(std::string_view utf8);

// Shift-JIS to UTF-8 for display. Bytes that form no character (a lone lead byte
// at the end of a cut field, an unassigned code) decode to U+FFFD.
std::string FromSjis(const SJIS& text);
std::string FromSjis(std::string_view bytes);

// True when the bytes decode without a single replacement.
bool IsValidSjis(std::string_view bytes);

}  // namespace kep
