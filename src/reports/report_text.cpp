/*
 * Lays out report text in Shift-JIS bytes. It fits text to byte widths without splitting
 * double-byte characters, draws rules from one repeated character and checks a record range before
 * a report runs.
 */
#include "reports/report_text.h"

namespace kep {

std::string FitBytes(std::string_view text, std::size_t width) {
    std::string out;
    out.reserve(width);
    std::size_t i = 0;
    while (i < text.size() && out.size() < width) {
        bool lead = IsLeadByte(static_cast<unsigned char>(text[i]));
        if (!lead) {
            out += text[i++];
        } else if (i + 1 < text.size() && out.size() + 2 <= width) {
            out.append(text.substr(i, 2));
            i += 2;
        } else {
            out += ' ';
            ++i;
        }
    }
    out.resize(width, ' ');
    return out;
}

std::string WholeCharacters(std::string_view text) {
    return FitBytes(text, text.size());
}

std::string Rule(std::string_view character, std::size_t width) {
    SJIS one = ToSjis(character);
    std::string out;
    // An odd width comes out one byte short: width 7 gives 3 characters, 6 bytes.
    for (std::size_t i = 0; i < width / 2; ++i) out += one.bytes();
    return out;
}

std::optional<std::string> CheckReportRange(long long first, long long last, long long count) {
    // The checks run in order, so an empty database is reported before any fault in the range.
    if (count < 1) return "データベースにレコードがありません";
    if (first > last) {
        return "範囲の始め (" + std::to_string(first) + ") が終わり (" + std::to_string(last) +
               ") より後ろです";
    }
    if (first < 1 || last > count) {
        return "範囲 " + std::to_string(first) + "-" + std::to_string(last) +
               " はデータベースの外です (1-" + std::to_string(count) + ")";
    }
    return std::nullopt;
}

}  // namespace kep
