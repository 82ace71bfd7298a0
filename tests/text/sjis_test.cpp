#include "text/sjis.h"

#include <gtest/gtest.h>

namespace kep {
namespace {

struct Vector {
    const char* utf8;
    const char* sjis;
};

// Code page 932 forms that a generic Shift-JIS table gets wrong.
const Vector kVectors[] = {
    {"㎡", "\x87\x75"},            // NEC special character
    {"－", "\x81\x7C"},            // FULLWIDTH HYPHEN-MINUS
    {"～", "\x81\x60"},            // FULLWIDTH TILDE
    {"･", "\xA5"},                 // half-width middle dot
    {"＼", "\x81\x5F"},            // FULLWIDTH REVERSE SOLIDUS
    {"\\~", "\\~"},                // ASCII stays ASCII
    {"ｱｶﾏﾂ", "\xB1\xB6\xCF\xC2"},  // half-width katakana
    {"アカマツ", "\x83\x41\x83\x4A\x83\x7D\x83\x63"},
    {"消去されたレコード",
     "\x8F\xC1\x8B\x8E\x82\xB3\x82\xEA\x82\xBD\x83\x8C\x83\x52\x81\x5B\x83\x68"},
};

TEST(SjisCodec, EncodesAndDecodesCodePage932) {
    for (const auto& v : kVectors) {
        EXPECT_EQ(ToSjis(v.utf8).bytes(), v.sjis) << v.utf8;
        EXPECT_EQ(FromSjis(SJIS::FromBytes(v.sjis)), v.utf8) << v.utf8;
    }
}

TEST(SjisCodec, CharactersWithoutCodePage932FormBecomeQuestionMarks) {
    EXPECT_EQ(ToSjis("A€B").bytes(), "A?B");
    EXPECT_EQ(ToSjis("한글").bytes(), "??");
    EXPECT_EQ(ToSjis("松😀").bytes(), "\x8F\xBC?");
    EXPECT_EQ(ToSjis("a\xFF"
                     "b")
                  .bytes(),
              "a?b");  // invalid UTF-8
}

TEST(SjisCodec, BrokenBytesDecodeToReplacementForDisplayOnly) {
    // A field cut after the lead byte of 松 (8F BC).
    SJIS cut = SJIS::FromBytes("AB\x8F");
    EXPECT_EQ(FromSjis(cut), "AB\xEF\xBF\xBD");
    EXPECT_FALSE(IsValidSjis(cut.view()));
    EXPECT_EQ(cut.bytes(), "AB\x8F");  // the bytes themselves are kept
    // Lone lead byte in the middle, followed by ASCII that is a valid trail byte.
    EXPECT_EQ(FromSjis(SJIS::FromBytes("\x8F"
                                       "A")),
              "就");  // 8F41 is a kanji
    EXPECT_EQ(FromSjis(SJIS::FromBytes("\x8F\r\n")), "\xEF\xBF\xBD\r\n");
    EXPECT_TRUE(IsValidSjis(ToSjis("植生調査").view()));
}

TEST(SjisCodec, DuplicateCodesDecodeAlikeButKeepTheirBytes) {
    // ∵ has two codes in code page 932 (81E6 and the NEC row 879A).
    SJIS first = SJIS::FromBytes("\x81\xE6"), second = SJIS::FromBytes("\x87\x9A");
    EXPECT_EQ(FromSjis(first), FromSjis(second));
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace kep
