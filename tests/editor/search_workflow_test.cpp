/*
 * Checks the editor's plant-name and place searches over five relevés built in SetUp. A search
 * starts with FindPlantItemClick or FindLocItemClick and takes its word through
 * EditSearchWordChange. It then steps with BtnToSearchClick, onward from the relevé after the one
 * shown, or with BtnSearchTopClick, from relevé 1. The tests follow the found relevé, the
 * highlighted cell or field, the plantRowToTop signal and the input mode asked for the search box.
 * They also check the return to jold when no later hit exists or the search is cancelled.
 */
#include <QSignalSpy>

#include "editor/qt_text.h"
#include "editor_fixture.h"

namespace kep::test {
namespace {

// Every plant gets a single "+" cover code; fields sets extra site fields by field id.
ReleveSpec With(const std::string& rn, std::vector<std::string> names,
                std::map<int, std::string> fields = {}) {
    ReleveSpec given{rn, {}};
    for (const std::string& n : names) given.plants.push_back({n, {"+"}});
    given.fields = std::move(fields);
    return given;
}

// Given five relevés: アカマツ in 1, 3 (second row) and 5, relevé 4 deleted although it holds
// アカマツ too; コナラ only in relevé 1.
class SearchWorkflow : public EditorTest {
  public:
    // R2 holds only near misses, アカマツ林 and half-width ｱｶﾏﾂ. R1 and R5 both hold 高尾 in kLC, so the
    // first-hit order can be checked.
    void SetUp() override {
        auto gone = With("R4", {"アカマツ"});
        gone.deleted = true;
        OpenThroughMenu(
            MakeDatabase("s.kpx", {With("R1", {"アカマツ", "コナラ"}, {{kLC, "高尾山"}}),
                                   With("R2", {"アカマツ林", "ｱｶﾏﾂ"}, {{kEL, "1300"}}),
                                   With("R3", {"ススキ", "アカマツ"}, {{kRM, "尾根の上 3 株"}}),
                                   gone, With("R5", {"アカマツ"}, {{kLC, "高尾"}})}));
    }
    // kind 1 starts a plant search; any other value starts a place search.
    void Search(int kind, const QString& word) {
        kind == 1 ? form.FindPlantItemClick() : form.FindLocItemClick();
        form.EditSearchWordChange(word);
    }
    QString Rn() { return form.Panel().Text(kRN); }
};

TEST_F(SearchWorkflow, PlantSearchFindsOnwardHighlightsTheRowAndEndsSilently) {
    QSignalSpy toTop(&form, &MainForm::plantRowToTop);
    Search(1, "アカマツ");
    EXPECT_EQ(form.Job(), JobType::jsearch);
    EXPECT_EQ(form.JobCaption(), "植物名で検索");
    EXPECT_TRUE(form.SearchPanelVisible());
    EXPECT_EQ(form.SearchPanel().label, "植物");
    EXPECT_EQ(platform.inputModes["EditSearchWord"], InputMode::Katakana);

    form.BtnToSearchClick();  // relevé 1 is on screen: onward starts at 2
    EXPECT_EQ(form.CurrentRecord(), 3);
    EXPECT_EQ(form.EditN(), 3);
    EXPECT_EQ(Rn(), "R3");
    // The hit is the second table row, in the name column, and the signal carries that row number.
    EXPECT_EQ(form.Table().CurrentRow(), 2);
    EXPECT_EQ(form.Table().CurrentColumn(), 1);
    ASSERT_EQ(toTop.size(), 1);
    EXPECT_EQ(toTop.at(0).at(0).toInt(), 2);
    EXPECT_EQ(form.Job(), JobType::jsearch);

    form.BtnToSearchClick();  // the deleted relevé 4 is skipped
    EXPECT_EQ(Rn(), "R5");
    EXPECT_EQ(form.CurrentRecord(), 5);

    form.BtnToSearchClick();  // nothing after the last hit: browsing at the last relevé
    EXPECT_EQ(form.Job(), JobType::jold);
    EXPECT_FALSE(form.SearchPanelVisible());
    EXPECT_EQ(form.CurrentRecord(), 5);
    EXPECT_EQ(form.Selector().Position(), 5);
    EXPECT_EQ(Rn(), "R5");
    EXPECT_EQ(platform.busyDepth, 0);
    EXPECT_TRUE(platform.TakeMessages().empty());
}

// From relevé 1, an onward search for a name held only by relevé 1 finds nothing and ends on the
// last relevé. Restarting and searching from the top then finds it.
TEST_F(SearchWorkflow, ANameOnlyInTheFirstReleveIsFoundFromTheTopOnly) {
    Search(1, "コナラ");
    form.BtnToSearchClick();
    EXPECT_EQ(form.Job(), JobType::jold);
    EXPECT_EQ(Rn(), "R5");

    Search(1, "コナラ");
    EXPECT_EQ(form.SearchPanel().word, "コナラ");  // the box keeps its text
    form.BtnSearchTopClick();
    EXPECT_EQ(form.CurrentRecord(), 1);
    EXPECT_EQ(Rn(), "R1");
    EXPECT_EQ(form.Table().CurrentRow(), 2);
}

// Place search matches parts of several site fields. 高尾 first hits R1's 高尾山, 13 hits R2's 1300 in
// kEL, 株 hits R3's remark and R5 hits kRN. Only the matching field is tinted, and cancelling
// clears the tint.
TEST_F(SearchWorkflow, PlaceSearchHighlightsTheFieldThatHolds) {
    struct Case {
        QString word;
        long long record;
        int field;
    };
    for (const Case& c :
         {Case{"高尾", 1, kLC}, Case{"13", 2, kEL}, Case{"株", 3, kRM}, Case{"R5", 5, kRN}}) {
        Search(2, c.word);
        EXPECT_EQ(form.JobCaption(), "地名等で検索");
        form.BtnSearchTopClick();
        EXPECT_EQ(form.CurrentRecord(), c.record) << c.word.toStdString();
        EXPECT_EQ(form.Panel().Tint(c.field), FieldTint::Found) << c.word.toStdString();
        // kRN is the untinted field checked, unless it is the hit itself, in which case kLC is
        // checked.
        EXPECT_EQ(form.Panel().Tint(kRN == c.field ? kLC : kRN), FieldTint::Normal);
        form.BtnCanceSearchClick();
        EXPECT_EQ(form.Job(), JobType::jold);
        EXPECT_FALSE(form.SearchPanelVisible());
        EXPECT_EQ(form.Panel().Tint(c.field), FieldTint::Normal);  // shown again, plain
    }
    // The place search asks for Hiragana input, while the plant search asks for Katakana.
    EXPECT_EQ(platform.inputModes["EditSearchWord"], InputMode::Hiragana);
}

// Surrounding spaces are trimmed and the name must then match exactly, so R2 is passed over.
TEST_F(SearchWorkflow, PlantNamesMustBeEqualAfterTrimming) {
    Search(1, "  アカマツ  ");
    form.BtnSearchTopClick();
    EXPECT_EQ(form.CurrentRecord(), 1);
    form.BtnToSearchClick();  // not アカマツ林 nor ｱｶﾏﾂ in relevé 2
    EXPECT_EQ(form.CurrentRecord(), 3);
}

// A blank word does nothing and says nothing. Each of the three words below is refused with one
// message, and the search stays on relevé 1.
TEST_F(SearchWorkflow, WordsThatCannotBeSearchedSayWhyAndAnEmptyOneDoesNothing) {
    Search(1, "   ");
    form.BtnToSearchClick();
    EXPECT_EQ(form.CurrentRecord(), 1);
    EXPECT_EQ(form.Job(), JobType::jsearch);

    for (const QString& word : {QStringLiteral("ア🌲"), QString(29, QChar(u'ア')),
                                QStringLiteral("アカマツアカマツアカマツアカマツ")}) {
        form.EditSearchWordChange(word);
        form.BtnToSearchClick();
        EXPECT_EQ(platform.TakeMessages().size(), 1u) << word.toStdString();
        EXPECT_EQ(form.CurrentRecord(), 1);
        EXPECT_EQ(form.Job(), JobType::jsearch);
    }
}

TEST_F(SearchWorkflow, ACancelledScanKeepsTheScreenAndTheSearch) {
    Search(1, "アカマツ");
    // Cancelling at the first progress report keeps the search, its panel and relevé 1 as they
    // were.
    platform.cancelAtProgress = 1;
    form.BtnToSearchClick();
    EXPECT_GE(platform.progressCalls, 1);
    EXPECT_EQ(form.Job(), JobType::jsearch);
    EXPECT_TRUE(form.SearchPanelVisible());
    EXPECT_EQ(form.CurrentRecord(), 1);
    EXPECT_EQ(form.EditN(), 1);
    EXPECT_EQ(Rn(), "R1");
    EXPECT_EQ(platform.busyDepth, 0);
}

// Answering No drops the typed kLC and lets the scan go on to R3.
TEST_F(SearchWorkflow, UnsavedEditsAreAskedAboutBeforeAScanReplacesThem) {
    Type(kLC, "直した");
    platform.ExpectQuestion("データが変更されています、保存しますか？", Answer::No);
    Search(1, "アカマツ");
    form.BtnToSearchClick();
    EXPECT_EQ(Rn(), "R3");
}

// With the file closed, the plant search refuses to start and gives one message.
TEST_F(SearchWorkflow, WithoutADatabaseTheSearchDoesNotStart) {
    form.CloseFileItemClick();
    form.FindPlantItemClick();
    EXPECT_EQ(platform.TakeMessageTexts(), QStringList{"データファイルが用意されていません"});
    EXPECT_NE(form.Job(), JobType::jsearch);
    EXPECT_FALSE(form.SearchPanelVisible());
}

}  // namespace
}  // namespace kep::test
