// The word box: what the user may search for and the message for what could never be found.
#include "search/search_word.h"

#include <gtest/gtest.h>

namespace kep {
namespace {

struct WordCase {
    const char* typed;
    SearchKind kind;
    const char* searched;  // UTF-8 of the Shift-JIS word, or nullptr for a refusal
    const char* message;   // start of the message
};

class SearchWordTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(SearchWordTest, PreparesOrRefuses) {
    const WordCase& c = GetParam();
    SearchWord w = PrepareSearchWord(c.typed, c.kind);
    if (c.searched) {
        EXPECT_TRUE(w.ok()) << w.error;
        EXPECT_EQ(w.word, ToSjis(c.searched));
    } else {
        EXPECT_FALSE(w.ok());
        EXPECT_EQ(w.error.rfind(c.message, 0), 0u) << w.error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Words, SearchWordTest,
    ::testing::Values(
        WordCase{" アカマツ\t", SearchKind::Plant, "アカマツ", ""},
        WordCase{"高尾 山", SearchKind::Place, "高尾 山", ""},
        WordCase{"", SearchKind::Place, nullptr, "検索語を入力してください"},
        WordCase{"  \r\n", SearchKind::Plant, nullptr, "検索語を入力してください"},
        // 29 characters: more than the word box holds.
        WordCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZabc", SearchKind::Place, nullptr, "検索語が長すぎます"},
        // 28 characters but 56 bytes: fine for a place, never a stored plant name.
        WordCase{"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフ", SearchKind::Place,
                 "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフ", ""},
        WordCase{"アイウエオカキクケコサシスセソ", SearchKind::Plant, nullptr,
                 "植物名が長すぎます"},
        WordCase{"モミ😀", SearchKind::Plant, nullptr, "検索語に Shift-JIS で表せない文字"},
        WordCase{"한국", SearchKind::Place, nullptr, "検索語に Shift-JIS で表せない文字"},
        // A question mark typed by the user is a character like any other.
        WordCase{"?", SearchKind::Place, "?", ""}));

}  // namespace
}  // namespace kep
