/*
 * Checks the item header text built from ItemNames and read back into it. The text is 504 bytes:
 * "#30$", the title, then $-separated items each led by a 1 or 0 use flag, then a "K=… D=…$"
 * trailer carrying layerCount and domDigits. ApplyItemHeader parses such text into an existing
 * ItemNames; anything it cannot read keeps its previous value.
 */
#include "store/item_header.h"

#include <gtest/gtest.h>

#include "text/fixed_width.h"

namespace kep {
namespace {

TEST(ItemHeader, DefaultTextLayout) {
    SJIS text = ItemHeaderText(ItemNames::Defaults());
    ASSERT_EQ(text.size(), 504u);
    std::string utf8 = FromSjis(Trimmed(text));
    EXPECT_EQ(utf8.rfind("#30$VOSK$項目名$1識別記号$1調査地名$", 0), 0u) << utf8;
    EXPECT_TRUE(utf8.ends_with("$1出現種数$K=5 D=2$")) << utf8;
}

TEST(ItemHeader, TrailerAndFlagsRoundTrip) {
    ItemNames items = ItemNames::Defaults();
    items.layerCount = 7;
    items.domDigits = 1;
    // Clearing inUse writes flag 0 before item 15's name.
    items.inUse[15] = false;
    SJIS text = ItemHeaderText(items);
    EXPECT_TRUE(Trimmed(text).bytes().ends_with("K=7 D=1$"));
    EXPECT_NE(FromSjis(text).find("$0面積(㎡)$"), std::string::npos);

    ItemNames read = ItemNames::Defaults();
    ASSERT_TRUE(ApplyItemHeader(text.view(), read));
    EXPECT_FALSE(read.inUse[15]);
    EXPECT_EQ(FromSjis(read.names[15]), "面積(㎡)");
    EXPECT_EQ(read.layerCount, 7);
    EXPECT_EQ(read.domDigits, 1);
    EXPECT_EQ(read.title, SJIS::Ascii("VOSK"));
}

TEST(ItemHeader, LongNamesCutTheTrailerAway) {
    ItemNames items = ItemNames::Defaults();
    // Twenty-nine long names push the text past 504 bytes; it is cut there and loses the trailer,
    // so reading leaves layerCount at the 5 set beforehand.
    for (int f = 2; f <= 30; ++f) items.names[f] = ToSjis("とても長い項目名です");
    items.layerCount = 3;
    SJIS text = ItemHeaderText(items);
    EXPECT_EQ(text.size(), 504u);
    EXPECT_EQ(text.bytes().find("K="), std::string::npos);
    ItemNames read = ItemNames::Defaults();
    read.layerCount = 5;
    ASSERT_TRUE(ApplyItemHeader(text.view(), read));
    EXPECT_EQ(read.layerCount, 5);  // kept: the trailer is gone
    EXPECT_EQ(FromSjis(read.names[2]), "とても長い項目名です");
}

// Text of one damaged header, whether ApplyItemHeader reports success, and the values ItemNames
// must hold afterwards.
struct DamagedHeader {
    const char* text;
    bool applied;
    const char* title;
    const char* name2;
    const char* name3;
    int layers;
};

// A wrong item count, no $ after the count, or empty text are rejected and change nothing.
// Otherwise items up to the damage are applied, while an empty or cut-off item keeps its default
// and a title without a closing $ is not taken.
TEST(ItemHeader, DamagedHeadersApplyWhatCanBeRead) {
    const DamagedHeader cases[] = {
        {"#31$X$項目名$1A$", false, "VOSK", "識別記号", "調査地名", 5},
        {"#30X$", false, "VOSK", "識別記号", "調査地名", 5},
        {"", false, "VOSK", "識別記号", "調査地名", 5},
        {"#30$T$項目名$1A$0B", true, "T", "A", "調査地名", 5},  // cut inside item 3
        {"#30$T$項目名$$1B$", true, "T", "識別記号", "B", 5},   // empty item 2
        {"#30$T", true, "VOSK", "識別記号", "調査地名", 5},     // no closing $
    };
    for (const auto& c : cases) {
        ItemNames items = ItemNames::Defaults();
        SJIS bytes = PadRightTo(ToSjis(c.text), 504);
        EXPECT_EQ(ApplyItemHeader(bytes.view(), items), c.applied) << c.text;
        EXPECT_EQ(FromSjis(items.title), c.title) << c.text;
        EXPECT_EQ(FromSjis(items.names[2]), c.name2) << c.text;
        EXPECT_EQ(FromSjis(items.names[3]), c.name3) << c.text;
        EXPECT_EQ(items.layerCount, c.layers) << c.text;
    }
}

}  // namespace
}  // namespace kep
