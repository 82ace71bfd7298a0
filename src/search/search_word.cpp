/*
 * Turns the UTF-8 text of the word box into the Shift-JIS bytes a search compares, or into the
 * message that refuses a word that could never match.
 */
#include "search/search_word.h"

#include <algorithm>

#include "store/releve.h"
#include "text/fixed_width.h"

namespace kep {
namespace {

// Counts characters by skipping UTF-8 continuation bytes (10xxxxxx): a word of two three-byte
// characters is 6 bytes but counts as 2.
std::size_t Utf8Chars(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

bool HasSjisForm(std::string_view utf8) {
    // The codec marks a character it cannot take with "?"; count them against the input's own.
    SJIS converted = ToSjis(utf8);
    // A "?" typed by the user survives conversion, so only question marks beyond the input's own
    // count mark characters the codec could not take.
    auto questions = [](std::string_view s) { return std::count(s.begin(), s.end(), '?'); };
    return questions(converted.view()) == questions(utf8);
}

SearchWord PrepareSearchWord(std::string_view utf8, SearchKind kind) {
    std::string_view trimmed = TrimBytes(utf8);
    if (trimmed.empty()) return {SJIS(), "検索語を入力してください"};
    if (Utf8Chars(trimmed) > kSearchWordMaxChars) {
        return {SJIS(), "検索語が長すぎます（28文字まで）"};
    }
    if (!HasSjisForm(trimmed)) {
        return {SJIS(), "検索語に Shift-JIS で表せない文字があります: " + std::string(trimmed)};
    }
    SJIS word = ToSjis(trimmed);
    // The 28-character limit still lets a word of double-byte characters reach 56 bytes, which
    // could never equal a stored plant name.
    if (kind == SearchKind::Plant && word.size() > kNameWidth) {
        return {SJIS(), "植物名が長すぎます（28バイトまで）"};
    }
    return {word, ""};
}

}  // namespace kep
