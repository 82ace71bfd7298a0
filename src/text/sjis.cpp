#include "text/sjis.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace kep {
namespace {

// One converter per direction and thread; iconv_t is not shareable between threads.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("code page 932 converter missing: ") + from +
                                     " -> " + to);
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts in; on a byte sequence it cannot take, calls onBad(out, in, left) which must
    // consume at least one input byte.
    template <typename OnBad>
    std::string Run(std::string_view in, OnBad onBad) {
        std::string out;
        out.reserve(in.size() * 2);
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        size_t left = in.size();
        char buffer[1024];
        while (left > 0) {
            char* dst = buffer;
            size_t room = sizeof buffer;
            size_t rc = iconv(cd_, &src, &left, &dst, &room);
            out.append(buffer, static_cast<size_t>(dst - buffer));
            if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
                size_t used = onBad(out, std::string_view(src, left));
                src += used;
                left -= used;
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

  private:
    iconv_t cd_;
};

Converter& Encoder() {
    thread_local Converter c("CP932", "UTF-8");
    return c;
}
Converter& Decoder() {
    thread_local Converter c("UTF-8", "CP932");
    return c;
}

// Length of the UTF-8 sequence that starts with b, or 1 for a stray byte.
size_t Utf8Length(unsigned char b) {
    if (b >= 0xF0 && b <= 0xF4) return 4;
    if (b >= 0xE0) return b <= 0xEF ? 3 : 1;
    if (b >= 0xC2) return 2;
    return 1;
}

bool IsPlainAscii(std::string_view s) {
    for (unsigned char c : s) {
        if (c >= 0x80) return false;
    }
    return true;
}

}  // namespace

SJIS ToSjis(std::string_view utf8) {
    if (IsPlainAscii(utf8)) return SJIS::FromBytes(utf8);
    return SJIS::FromBytes(Encoder().Run(utf8, [](std::string& out, std::string_view rest) {
        out += '?';
        size_t n = Utf8Length(static_cast<unsigned char>(rest[0]));
        return n <= rest.size() ? n : rest.size();
    }));
}

std::string FromSjis(std::string_view bytes) {
    if (IsPlainAscii(bytes)) return std::string(bytes);
    return Decoder().Run(bytes, [](std::string& out, std::string_view rest) {
        out += "\xEF\xBF\xBD";
        // An unassigned double-byte code is one character; a lone lead byte is one byte.
        bool pair = IsLeadByte(static_cast<unsigned char>(rest[0])) && rest.size() >= 2 &&
                    static_cast<unsigned char>(rest[1]) >= 0x40 &&
                    static_cast<unsigned char>(rest[1]) != 0x7F;
        return size_t{pair ? 2u : 1u};
    });
}

std::string FromSjis(const SJIS& text) {
    return FromSjis(text.view());
}

bool IsValidSjis(std::string_view bytes) {
    bool valid = true;
    Decoder().Run(bytes, [&valid](std::string&, std::string_view) {
        valid = false;
        return size_t{1};
    });
    return valid;
}

}  // namespace kep
