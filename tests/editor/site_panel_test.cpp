/*
 * Tests of the site panel in the editor window, driven through the fixture's form and its platform
 * double. They cover which jobs mark typed fields as changed, why text set by the program leaves
 * fields unmarked, byte-width limits with a beep, the remark byte counter, key navigation that
 * depends on the layer count, and the one-step layer-count question. They also check that showing
 * another relevé clears every mark and that rewriting a relevé keeps stored bytes the user did not
 * touch. Each test acts through Type, ChangeJob or a click handler, then reads tints, texts, state
 * flags and platform counters back.
 */
#include "editor/focus.h"
#include "editor/qt_text.h"
#include "editor_fixture.h"

namespace kep::test {
namespace {

using SitePanelTest = EditorTest;

// The message the platform double is told to expect, through ExpectQuestion, whenever the
// layer-count field is typed in the layer test below.
const QString kLayerQuestion = QStringLiteral(
    "階層数の増減は１段階のみ可能です。\nまた、減少する階層のデータは失われます。続けますか？");

// Only the add and browse jobs mark typed fields; the note-record and search jobs leave both the
// tint and the siteChanged flag untouched.
TEST_F(SitePanelTest, UserEditsAreMarkedOnlyInBrowseAndAdd) {
    struct Case {
        JobType job;
        bool marked;
    } cases[] = {{JobType::jadd, true},
                 {JobType::jold, true},
                 {JobType::jnoterec, false},
                 {JobType::jsearch, false}};
    for (const Case& c : cases) {
        // Clears the tints left by the previous case, so each case's expectation comes from its
        // own job alone.
        form.Panel().ReSetPlotColor();
        form.ChangeJob(c.job);
        Type(kRN, "A");
        Type(kEX, "Sato");
        // The comparison with Changed gives a bool, so one expectation covers both the marked and
        // the unmarked cases.
        EXPECT_EQ(form.Panel().Tint(kRN) == FieldTint::Changed, c.marked);
        EXPECT_EQ(form.Panel().Tint(kEX) == FieldTint::Changed, c.marked);
        EXPECT_EQ(form.State().siteChanged, c.marked);
    }
}

TEST_F(SitePanelTest, ProgramTextRunsNoChangeRule) {
    form.ChangeJob(JobType::jadd);
    // SetText stands for text the program puts in, unlike Type, which stands for the user; no mark
    // and no change flag may follow from it.
    form.Panel().SetText(kRN, "X1");
    // Two double-byte characters take 4 of the remark's 80 bytes, so the counter reads 80 - 4 =
    // 76.
    form.Panel().SetText(kRM, "メモ");
    EXPECT_EQ(form.Panel().Tint(kRN), FieldTint::Normal);
    EXPECT_FALSE(form.Changed());
    // The remark counter follows program text too.
    EXPECT_EQ(form.Panel().RemainingRemarkBytes(), 76);
}

// Each field keeps only whole Shift-JIS characters within its byte width. For example, "ab高尾山頂" is
// 2 + 4 × 2 = 10 bytes in an 8-byte field: "ab高尾山" fills exactly 8 bytes, and 頂 is dropped whole.
TEST_F(SitePanelTest, FieldsStopAtTheirWidthInShiftJisBytes) {
    struct Case {
        int field;
        QString typed;
        QString kept;
    } cases[] = {
        {kLC, "高尾山頂上付近の尾根", "高尾山頂"},  // 8 bytes: four kanji
        {kRN, "ABCDEFGHIJ", "ABCDEFGH"},           {kEL, "12345", "1234"},
        {kLC, "ab高尾山頂", "ab高尾山"},  // no half character
        {kEX, "山田太郎です", "山田太郎で"},
    };
    form.ChangeJob(JobType::jadd);
    for (const Case& c : cases) {
        // Beeps are counted from this point, so each overflowing case must add exactly one beep,
        // however many characters were refused.
        const int beeps = platform.beeps;
        Type(c.field, c.typed);
        EXPECT_EQ(form.Panel().Text(c.field), c.kept) << c.typed.toStdString();
        EXPECT_EQ(platform.beeps, beeps + 1);
    }
}

TEST_F(SitePanelTest, TheRemarkCounterCountsBytesAndLineBreaksAsTwo) {
    form.ChangeJob(JobType::jadd);
    Type(kRM, QString(20, QChar(u'あ')));
    EXPECT_EQ(form.Panel().RemainingRemarkBytes(), 40);
    // Type replaces the remark, so the 40 bytes of the previous text no longer count. a, b, CR LF,
    // c and d make 6 bytes, which leaves 80 - 6 = 74.
    Type(kRM, "ab\ncd");
    EXPECT_EQ(form.Panel().RemainingRemarkBytes(), 74);
    // The stored bytes hold the line break as CR LF, while the text shown holds a single LF.
    EXPECT_EQ(form.Panel().Bytes(kRM), SJIS::Ascii("ab\r\ncd"));
    EXPECT_EQ(form.Panel().Text(kRM), "ab\ncd");
    Type(kRM, QString(41, QChar(u'あ')));  // 82 bytes: typing stops at 80
    EXPECT_EQ(form.Panel().RemainingRemarkBytes(), 0);
    // Typing in the add job marks the site as changed, even when the input was cut at the limit.
    EXPECT_TRUE(form.State().siteChanged);
}

TEST_F(SitePanelTest, EnterAndArrowsFollowTheNavigationTable) {
    struct Case {
        int field;
        NavKey key;
        int layers;
        int target;
    } cases[] = {
        {2, NavKey::Enter, 5, 3},
        {2, NavKey::Up, 5, kFocusStay},
        {2, NavKey::Right, 5, 9},
        {8, NavKey::Right, 5, kFocusStay},
        {15, NavKey::Enter, 5, 30},
        {30, NavKey::Enter, 5, kEX},
        {16, NavKey::Left, 5, 23},
        {16, NavKey::Right, 5, kFocusStay},
        {25, NavKey::Enter, 5, 20},
        {25, NavKey::Enter, 7, 19},
        {20, NavKey::Down, 5, 22},
        {20, NavKey::Down, 7, 21},
        {29, NavKey::Enter, 5, kRM},
        {kRM, NavKey::Enter, 5, kFocusStay},
        {kEX, NavKey::Enter, 3, kFocusStay},  // Edit16 is disabled with 3 layers
        {7, NavKey::Tab, 5, kFocusPlantTable},
    };
    for (const Case& c : cases) {
        // A target depends both on the form's layer count and on which height and cover fields are
        // enabled, so each case sets both. For example, Enter on field 25 goes to 20 with 5 layers
        // but to 19 with 7.
        form.SetLayerCount(c.layers);
        form.Panel().EnableLayerFields(c.layers);
        EXPECT_EQ(form.FieldKeyDown(c.field, c.key), c.target)
            << c.field << " key " << static_cast<int>(c.key) << " layers " << c.layers;
    }
}

// Clearing inUse for item 7 disables its field and its label, so Enter on field 6 stays where it
// is instead of moving into 7.
TEST_F(SitePanelTest, ADisabledItemCannotTakeTheFocus) {
    ItemNames items = ItemNames::Defaults();
    items.inUse[7] = false;
    form.SetItemNames(items);
    EXPECT_FALSE(form.Panel().FieldEnabled(7));
    EXPECT_FALSE(form.Panel().LabelEnabled(7));
    EXPECT_EQ(form.FieldKeyDown(6, NavKey::Enter), kFocusStay);
    // Only the item switched off is disabled; the layer-count field stays usable.
    EXPECT_TRUE(form.Panel().FieldEnabled(kST));
}

// Moves of one step pass when the answer is Yes. 7→3 skips a step and 3→4 is no allowed count, so
// both keep the old value; an empty choice or a No keeps it too. The panel text, the table's layer
// columns and the form must always agree.
TEST_F(SitePanelTest, ChangingTheLayerCountAsksAndMovesOneStepOnly) {
    struct Case {
        int from;
        QString chosen;
        Answer answer;
        int result;
    } cases[] = {
        {5, "3", Answer::Yes, 3}, {5, "7", Answer::Yes, 7}, {7, "3", Answer::Yes, 7},
        {5, "3", Answer::No, 5},  {5, "", Answer::Yes, 5},  {3, "4", Answer::Yes, 3},
        {1, "2", Answer::Yes, 2}, {2, "1", Answer::Yes, 1},
    };
    for (const Case& c : cases) {
        form.SetLayerCount(c.from);
        // A plant table with the starting number of layer columns, so the test can see it follow
        // the accepted count.
        form.Table().SetNewTable(20, c.from);
        form.Panel().ReSetPlotColor();
        platform.ExpectQuestion(kLayerQuestion, c.answer);
        Type(kST, c.chosen);
        EXPECT_EQ(form.LayerCount(), c.result) << c.from << "->" << c.chosen.toStdString();
        EXPECT_EQ(form.Panel().Text(kST), QString::number(c.result));
        EXPECT_EQ(form.Table().LayerColumns(), c.result);
        // The site counts as changed only when the user agreed and the count actually moved.
        EXPECT_EQ(form.State().siteChanged, c.answer == Answer::Yes && c.result != c.from);
    }
    // The first question asked in the loop must be a warning box shown at that fixed position.
    const auto& q = platform.AskedQuestions().front();
    EXPECT_EQ(q.kind, MessageKind::Warning);
    EXPECT_EQ(q.at, (BoxPosition{150, 310}));
}

// Fields 16 to 22 hold heights and fields 23 to 29 hold covers, each cover field seven places
// after its height field. Five layers, for example, leave 19 and 21 and their cover fields 26 and
// 28 disabled.
TEST_F(SitePanelTest, TheLayerCountEnablesItsHeightAndCoverFields) {
    struct Case {
        int layers;
        std::vector<int> enabled;
    } cases[] = {
        {7, {16, 17, 18, 19, 20, 21, 22}},
        {5, {16, 17, 18, 20, 22}},
        {3, {20, 21, 22}},
        {2, {21, 22}},
        {1, {22}},
    };
    for (const Case& c : cases) {
        form.Panel().EnableLayerFields(c.layers);
        for (int h = 16; h <= 22; ++h) {
            bool on = std::find(c.enabled.begin(), c.enabled.end(), h) != c.enabled.end();
            EXPECT_EQ(form.Panel().FieldEnabled(h), on) << c.layers << " H " << h;
            EXPECT_EQ(form.Panel().FieldEnabled(h + 7), on) << c.layers << " C " << h + 7;
        }
    }
}

TEST_F(SitePanelTest, DominanceDigitsFallBackToTwo) {
    // Input that is no digit falls back to 2 dominance digits.
    Type(kDM, "x");
    EXPECT_EQ(form.DomDigits(), 2);
    EXPECT_EQ(form.Panel().Tint(kDM), FieldTint::Normal);  // no plants: not marked
    Type(kDM, "1");
    EXPECT_EQ(form.DomDigits(), 1);
}

// A database of two relevés is opened and the first one is edited. Jumping to the second one, with
// the save question answered No, discards the edits and clears every tint and the changed state.
TEST_F(SitePanelTest, ShowingAReleveClearsEveryMark) {
    OpenThroughMenu(MakeDatabase("a.kpx", {Plants("A1", 2), Plants("B2", 3)}));
    Type(kLC, "山");
    Type(kEX, "佐藤");
    EXPECT_TRUE(form.Changed());
    platform.ExpectQuestion("データが変更されています、保存しますか？", Answer::No);
    form.JumpToScrollBarScrolled(2);
    EXPECT_EQ(form.Panel().Text(kRN), "B2");
    EXPECT_EQ(form.Panel().Tint(kLC), FieldTint::Normal);
    EXPECT_FALSE(form.Changed());
}

// A rewrite must copy the bytes of untouched fields as they are stored, even when they are not
// valid Shift-JIS, rather than re-encode them from the text shown on screen.
TEST_F(SitePanelTest, UntouchedFieldsKeepTheirStoredBytesOnARewrite) {
    const auto path = MakeDatabase("bytes.kpx", {Plants("A1", 2)});
    // A locality cut inside its fifth kanji and a code page 932 duplicate code (NEC row 13
    // "①" 0x8740 has an IBM twin) in the surveyor field.
    {
        Database db;
        ASSERT_TRUE(db.OpenDatabase(path));
        auto r = std::make_unique<Releve>();
        ASSERT_EQ(db.ReadReleve(1, *r), 2);
        // "A" and four kanji in 8 bytes: the fourth kanji loses its second byte.
        r->site.SetField(kLC, SJIS::Ascii("A") + ToSjis(QStringLiteral("高尾山頂")));
        r->site.SetField(kEX, SJIS::FromBytes("\xfa\x4a\x87\x54"));  // IBM ext. + NEC code
        ASSERT_EQ(db.WriteReleve(1, *r), StoreError::None);
    }
    OpenThroughMenu(path);
    const Releve before = ReadBack(1);
    // Proves that the stored locality cannot come through a decode and re-encode unchanged, so the
    // equality checks below mean the bytes were copied.
    ASSERT_FALSE(IsValidSjis(before.site.Field(kLC)));
    // Only the date field is edited before the write.
    Type(kDT, "20240101");
    form.WriteRelItemClick();

    const Releve after = ReadBack(1);
    EXPECT_EQ(after.site.Field(kLC), before.site.Field(kLC));
    EXPECT_EQ(after.site.Field(kEX), before.site.Field(kEX));
    EXPECT_EQ(SiteText(after, kDT), "20240101");
}

}  // namespace
}  // namespace kep::test
