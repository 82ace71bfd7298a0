/*
 * Checks fixed-width helpers on Shift-JIS byte strings. Covered are padding left or right to a
 * byte width, cutting longer text, six-digit record index texts, right-aligned numbers wider than
 * their field, trimming of control bytes and blanks, and strict against lenient integer parsing.
 */
#include "text/fixed_width.h"

#include <gtest/gtest.h>

#include "text/numbers.h"

namespace kep {
namespace {

TEST(FixedWidth, PadsAndCutsByBytes) {
    EXPECT_EQ(PadLeftTo(SJIS::Ascii("12"), 4).bytes(), "  12");
    EXPECT_EQ(PadRightTo(SJIS::Ascii("A1"), 8).bytes(), "A1      ");
    // Widths count bytes, and too-long text is cut from the right whichever side the padding goes.
    EXPECT_EQ(PadRightTo(SJIS::Ascii("123456789"), 8).bytes(), "12345678");
    EXPECT_EQ(PadLeftTo(SJIS::Ascii("123456"), 4).bytes(), "1234");
    // Five kanji in an 8-byte field: the cut splits the fifth character.
    SJIS kanji = ToSjis("高木層草本");
    EXPECT_EQ(PadRightTo(kanji, 8).bytes(), kanji.bytes().substr(0, 8));
    SJIS name30 = SJIS::Ascii(std::string(30, 'x'));
    EXPECT_EQ(PadRightTo(name30, 28).size(), 28u);
    // 消去されたレコード is 18 bytes and is followed by 62 spaces in an 80-byte field.
    SJIS rm = PadRightTo(ToSjis("消去されたレコード"), 80);
    EXPECT_EQ(rm.bytes().substr(18), std::string(62, ' '));
}

TEST(FixedWidth, RecordIndexAndRightAlignedNumbers) {
    EXPECT_EQ(RecordIndexText(0), "000000");
    EXPECT_EQ(RecordIndexText(1), "000001");
    EXPECT_EQ(RecordIndexText(123), "000123");
    EXPECT_EQ(RecordIndexText(999999), "999999");
    // Seven digits keep their first six: 1234567 gives "123456", not "234567".
    EXPECT_EQ(RecordIndexText(1234567), "123456");
    EXPECT_EQ(RightAlignedNumber(1, 4).bytes(), "   1");
    // RightAlignedNumber never cuts: 12345 in width 4 stays five bytes.
    EXPECT_EQ(RightAlignedNumber(12345, 4).bytes(), "12345");
}

TEST(FixedWidth, TrimRemovesControlBytesAndBlanks) {
    // The explicit length 9 keeps the leading NUL byte in the input, which a plain C string would
    // end on.
    EXPECT_EQ(TrimBytes(std::string_view("\0 ab c\t\r\n", 9)), "ab c");
    EXPECT_EQ(DisplayText("  12"), "12");
    EXPECT_EQ(TrimBytes("    "), "");
}

TEST(Numbers, StrictAndLenientConversion) {
    struct Case {
        const char* text;
        std::optional<long long> strict;
    } cases[] = {{"000123", 123},
                 {"  12", 12},
                 {"-5", -5},
                 {"+7", 7},
                 {"12a", std::nullopt},
                 {"", std::nullopt},
                 {"  ", std::nullopt},
                 {"1 2", std::nullopt},
                 {"+-1", std::nullopt},
                 {"99999999999999999999", std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(StrictInt(c.text), c.strict) << c.text;
        // LenientInt gives 0 wherever StrictInt gives nothing. That covers trailing letters, inner
        // blanks, a double sign and a value too large for long long.
        EXPECT_EQ(LenientInt(c.text), c.strict.value_or(0)) << c.text;
    }
}

}  // namespace
}  // namespace kep
