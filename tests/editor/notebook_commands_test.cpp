#include "editor_fixture.h"

namespace kep::test {
namespace {

class NotebookCommands : public EditorTest {};

TEST_F(NotebookCommands, OpeningForAReportReplacesTheTextAndTheMenuCloseShowsTheRelevéAgain) {
    OpenThroughMenu(MakeDatabase("a.kpx", {Plants("A1", 2), Plants("A2", 3)}));
    form.Note().Add(SJIS::Ascii("old text"));
    form.OpenMemoForm("植生調査票", NotebookMode::Report);
    EXPECT_TRUE(form.NotebookVisible());
    EXPECT_TRUE(form.Note().lines().empty());
    EXPECT_EQ(form.Note().caption(), "植生調査票");

    form.CloseNoteClick();
    EXPECT_FALSE(form.NotebookVisible());
    EXPECT_EQ(form.Panel().Text(kRN), "A1");
    EXPECT_EQ(form.PlantCount(), 2);
}

TEST_F(NotebookCommands, ClosingNeverReadsOverTypedData) {
    OpenThroughMenu(MakeDatabase("a.kpx", {Plants("A1", 2)}));
    Type(kRN, "EDITED");
    form.OpenNoteClick();
    form.CloseNoteClick();
    EXPECT_EQ(form.Panel().Text(kRN), "EDITED");
    EXPECT_TRUE(form.Changed());

    // The edit is still there to be saved or dropped.
    platform.ExpectQuestion("データが変更されています、保存しますか？", Answer::No);
    form.GotoAddItemClick();
}

}  // namespace
}  // namespace kep::test
