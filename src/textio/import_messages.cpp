#include "textio/import_messages.h"

namespace kep {
namespace {

// A notebook line should stay readable: a 100,000-byte line is shown by its start.
constexpr std::size_t kQuotedBytes = 200;

// Largest cut at or below limit that does not split a double-byte character.
std::size_t CharacterBoundary(std::string_view bytes, std::size_t limit) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t step = IsLeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
        if (i + step > limit) break;
        i += step;
    }
    return std::min(i, bytes.size());
}

}  // namespace

SJIS ShortText(const SJIS& text) {
    if (text.size() <= kQuotedBytes) return text;
    static const SJIS ellipsis = ToSjis("…");
    return text.Sub(0, CharacterBoundary(text.view(), kQuotedBytes)) + ellipsis;
}

SJIS QuotedLine(const SJIS& line) {
    return SJIS::Ascii("[") + ShortText(line) + SJIS::Ascii("]");
}

SJIS Note(std::string_view utf8Message, const SJIS& subject) {
    return ToSjis(utf8Message) + SJIS::Ascii(" ") + QuotedLine(subject);
}

SJIS Note(std::string_view utf8Message) {
    return ToSjis(utf8Message);
}

}  // namespace kep
