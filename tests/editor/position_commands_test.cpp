/*
 * Tests the site panel's position commands: the datum selector and the letter that leads the
 * latitude, the Tokyo-to-WGS84 shift, grid codes computed from latitude and longitude, rounding to
 * coarser meshes, and filling the position from a map viewer's clipboard text. The fixture opens a
 * two-relevé database whose first relevé has a T-led latitude, a longitude, a grid code and an
 * elevation, and shows it for browsing. Position() packs the four fields and the selector into one
 * list, so a test can compare states before and after a command. Tests that change the relevé end
 * by answering No to the save question when the file is closed.
 */
#include "editor/qt_text.h"
#include "editor_fixture.h"
#include "geo/datum_shift.h"
#include "geo/grid_code.h"

namespace kep::test {
namespace {

const QString kSaveQuestion = "データが変更されています、保存しますか？";

// Given a database of two relevés, the first at a Tokyo-datum position, shown for browsing.
class PositionCommands : public EditorTest {
  protected:
    void SetUp() override {
        ReleveSpec first = Plants("A", 2);
        first.fields = {{kLA, "T3540300"}, {kLO, "13945300"}, {kGR, "53394610"}, {kEL, "40"}};
        OpenThroughMenu(MakeDatabase("geo.kpx", {first, Plants("B", 1)}));
    }
    QString Field(int field) { return form.Panel().Text(field); }
    // The position fields and the selector as the view shows them.
    QStringList Position() {
        // The order is latitude, longitude, grid, elevation, then the datum selector.
        return {Field(kLA), Field(kLO), Field(kGR), Field(kEL), form.Panel().Datum()};
    }
    void SetPosition(const QString& la, const QString& lo, const QString& datum) {
        form.Panel().SetText(kLA, la);
        form.Panel().SetText(kLO, lo);
        form.Panel().SetDatum(datum);
    }
    QString Utf8(std::string_view text) {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
};

TEST_F(PositionCommands, ShowingAReleveSetsTheSelectorFromTheLatitudeLetter) {
    // The stored latitude starts with T, so showing record 1 set the selector to Tokyo.
    EXPECT_EQ(form.Panel().Datum(), "Tokyo");
    SiteBlock site;
    site.SetField(kLA, SJIS::Ascii("W3540300"));
    form.Panel().SetPlotData(site);
    EXPECT_EQ(form.Panel().Datum(), "WGS84");
    // Without a letter the latitude cannot say which datum it uses.
    site.SetField(kLA, SJIS::Ascii("3540300"));  // no letter: the selector keeps its text
    form.Panel().SetDatum("Tokyo");
    form.Panel().SetPlotData(site);
    EXPECT_EQ(form.Panel().Datum(), "Tokyo");
}

TEST_F(PositionCommands, TheDatumShiftMarksTheReleveChangedSoMovingOnAsks) {
    form.Tokyo2WGSDatumClick();
    // The shift rewrites latitude and longitude under WGS84 and leaves the grid code and elevation
    // as they were.
    EXPECT_EQ(Position(), QStringList({"W3540416", "13945184", "53394610", "40", "WGS84"}));
    EXPECT_TRUE(form.State().siteChanged);
    for (int field : {kLA, kLO, kGR}) {
        EXPECT_EQ(form.Panel().Tint(field), FieldTint::Changed) << field;
    }
    EXPECT_EQ(form.Panel().DatumTint(), FieldTint::Changed);
    form.Tokyo2WGSDatumClick();  // the selector now reads WGS84: nothing more happens
    EXPECT_EQ(Field(kLA), "W3540416");

    platform.ExpectQuestion(kSaveQuestion, Answer::No);
    // The shift marked the site changed, so moving to record 2 asks to save first.
    form.JumpToScrollBarScrolled(2);
    EXPECT_EQ(form.CurrentRecord(), 2);
}

TEST_F(PositionCommands, ALatitudeThatCarriesWIsNeverShiftedAgain) {
    // A leading W blocks the shift whatever the selector reads, empty or lowercase text included,
    // and each refusal gives the kAlreadyWgs84Message text.
    for (const QString& selector : {QString("Tokyo"), QString(""), QString("wgs84")}) {
        SetPosition("W3540300", "13945300", selector);
        form.Tokyo2WGSDatumClick();
        EXPECT_EQ(Field(kLA), "W3540300") << selector.toStdString();
        EXPECT_EQ(Field(kLO), "13945300") << selector.toStdString();
        EXPECT_EQ(platform.TakeMessageTexts(), QStringList{Utf8(kAlreadyWgs84Message)});
    }
    EXPECT_FALSE(form.Changed());
    // Without a letter the latitude is Tokyo's.
    SetPosition("3540300", "13945300", "Tokyo");
    form.Tokyo2WGSDatumClick();
    // A latitude with no letter under a Tokyo selector is shifted just as the stored T-led value
    // is.
    EXPECT_EQ(Field(kLA), "W3540416");
    EXPECT_EQ(Field(kGR), "53394610");
}

TEST_F(PositionCommands, ABadPositionStopsTheShiftWithAMessageAndChangesNothing) {
    // Empty, non-digit, out-of-range and lowercase-w latitudes are each refused with one message
    // and no field change.
    for (const char* la : {"", "T35x0300", "T3570300", "T9940300", "w3540300"}) {
        SetPosition(la, "13945300", "Tokyo");
        const QStringList before = Position();
        form.Tokyo2WGSDatumClick();
        EXPECT_EQ(Position(), before) << la;
        EXPECT_EQ(platform.TakeMessages().size(), 1u) << la;
    }
    EXPECT_FALSE(form.Changed());
}

TEST_F(PositionCommands, TheLatitudeTakesTheLetterOfTheDatumInForce) {
    SetPosition("", "", "WGS84");
    Type(kLA, "3");
    // The letter of the datum in force, W here, is put before the typed digits.
    EXPECT_EQ(Field(kLA), "W3");
    EXPECT_EQ(form.Panel().Tint(kLA), FieldTint::Changed);
    Type(kLA, "03540300");  // "0" stands for the letter
    EXPECT_EQ(Field(kLA), "W3540300");
    form.EditDatumChange("Tokyo");
    // Changing the selector rewrites the letter to T and tints the selector as changed.
    EXPECT_EQ(Field(kLA), "T3540300");
    EXPECT_EQ(form.Panel().DatumTint(), FieldTint::Changed);
    Type(kLA, "");
    EXPECT_EQ(Field(kLA), "");

    // Under jnoterec the typed latitude gets no letter, and the selector change neither tints nor
    // marks the site.
    form.ChangeJob(JobType::jnoterec);  // a job that marks nothing
    form.Panel().ReSetPlotColor();
    Type(kLA, "3540300");
    form.EditDatumChange("WGS84");
    EXPECT_EQ(Field(kLA), "3540300");
    EXPECT_EQ(form.Panel().DatumTint(), FieldTint::Normal);
    EXPECT_FALSE(form.State().siteChanged);
}

TEST_F(PositionCommands, TheGridLabelAsksThenComputesTheCode) {
    const QString question = Utf8(kAskGridFromLatLong);
    SetPosition("W3540300", "13945300", "WGS84");
    form.Panel().SetText(kGR, "");
    platform.ExpectQuestion(question, Answer::No);
    // Label7Click asks first; No leaves the empty grid code as it is.
    form.Label7Click();
    EXPECT_EQ(Field(kGR), "");
    platform.ExpectQuestion(question, Answer::Yes);
    form.Label7Click();
    // Yes computes 53394610 from the WGS84 position and marks the field and the site changed.
    EXPECT_EQ(Field(kGR), "53394610");
    EXPECT_EQ(form.Panel().Tint(kGR), FieldTint::Changed);
    EXPECT_TRUE(form.State().siteChanged);

    form.Panel().SetText(kLO, "139x5300");
    platform.ExpectQuestion(question, Answer::Yes);
    // A bad longitude leaves the earlier code in place and gives one message.
    form.Label7Click();
    EXPECT_EQ(Field(kGR), "53394610");
    EXPECT_EQ(platform.TakeMessages().size(), 1u);
    EXPECT_EQ(platform.AskedQuestions().back().buttons, Buttons::YesNo);
    EXPECT_FALSE(platform.AskedQuestions().back().at.has_value());  // centred
    platform.ExpectQuestion(kSaveQuestion, Answer::No);
    form.CloseFileItemClick();
}

TEST_F(PositionCommands, TheGridLabelMenuRoundsToTheSecondAndFiveTimesMesh) {
    SetPosition("W3540305", "13945123", "WGS84");
    form.Panel().SetText(kGR, "53394687");
    form.PmenuTo5baiClick();
    // From W3540305, 13945123 and 53394687 the five-times command gives W35403, 139451 and
    // 5339464.
    EXPECT_EQ(Position(), QStringList({"W35403", "139451", "5339464", "40", "WGS84"}));
    form.PmenuTo5baiClick();  // a 7-digit code is no third mesh: refused, nothing changes
    EXPECT_EQ(Field(kGR), "5339464");
    EXPECT_EQ(platform.TakeMessages().size(), 1u);
    SetPosition("W3540305", "13945123", "WGS84");
    form.Panel().SetText(kGR, "53394611");
    form.PmenuTo2ndClick();
    // The second-mesh command gives the 6-digit code 533946 and trims latitude and longitude the
    // same way.
    EXPECT_EQ(Position(), QStringList({"W35403", "139451", "533946", "40", "WGS84"}));
    EXPECT_TRUE(form.State().siteChanged);
    platform.ExpectQuestion(kSaveQuestion, Answer::No);
    form.CloseFileItemClick();
}

TEST_F(PositionCommands, AMapViewerPositionFillsTheFiveFields) {
    // The expected grid code comes from the same helper, fed the position each case yields.
    const std::string grid = *GridFromIkei("W3540305", "13945123");
    const struct {
        const char* what;
        QString clipboard;
        QStringList position;  // latitude, longitude, grid, elevation, datum
    } cases[] = {
        {"the example",
         "P12, 35.40305, 139.45123, 120.5, WGS84",
         {"W3540305", "13945123", QString::fromStdString(grid), "120", "WGS84"}},
        {"Tokyo datum",
         "P12, 35.40305, 139.45123, 121.5, Tokyo",
         {"T3540305", "13945123", QString::fromStdString(grid), "122", "Tokyo"}},
        {"datum in the sixth value",
         "P12,35.40305,139.45123,1250.5,,WGS84",
         {"W3540305", "13945123", QString::fromStdString(grid), "1250", "WGS84"}},
        {"line breaks separate",
         "P12\n35.40305\r\n139.45123\n1251.5\nWGS84",
         {"W3540305", "13945123", QString::fromStdString(grid), "1252", "WGS84"}},
        {"elevation not a number",
         "P12,35.40305,139.45123,abc,WGS84",
         {"W3540305", "13945123", QString::fromStdString(grid), "40", "WGS84"}},
    };
    for (const auto& c : cases) {
        form.Panel().SetText(kEL, "40");
        form.Panel().SetDatum("Tokyo");
        platform.clipboard = c.clipboard;
        // Elevations 120.5, 121.5, 1250.5 and 1251.5 become 120, 122, 1250 and 1252, halves going
        // to the even number; one that is not a number keeps the previous 40.
        form.KashmirClick();
        EXPECT_EQ(Position(), c.position) << c.what;
        EXPECT_EQ(form.Panel().Tint(kLA), FieldTint::Changed) << c.what;
        EXPECT_TRUE(form.State().siteChanged) << c.what;
    }
    platform.ExpectQuestion(kSaveQuestion, Answer::No);
    form.CloseFileItemClick();
}

TEST_F(PositionCommands, AMalformedMapViewerPositionChangesNothingAndSaysWhy) {
    // Rejected: no text, a missing or empty datum, a datum other than WGS84 or Tokyo, a non-digit
    // or too short latitude, a longitude with no decimal point, and a latitude out of range.
    const char* texts[] = {
        "",
        "P12, 35.40305, 139.45123, 120.5",
        "P12,35.40305,139.45123,120.5,",
        "P12, 35.40305, 139.45123, 120.5, JGD2000",
        "P12, 3x.40305, 139.45123, 120.5, WGS84",
        "P12, 35.403, 139.45123, 120.5, WGS84",
        "P12, 35.40305, 13945123, 120.5, WGS84",
        "P12, 99.40305, 139.45123, 120.5, WGS84",
    };
    for (const char* text : texts) {
        const QStringList before = Position();
        platform.clipboard = QString::fromUtf8(text);
        form.KashmirClick();
        EXPECT_EQ(Position(), before) << text;
        const auto messages = platform.TakeMessages();
        ASSERT_EQ(messages.size(), 1u) << text;
        // Each rejection gives exactly one message, of the error kind.
        EXPECT_EQ(messages[0].kind, MessageKind::Error) << text;
    }
    EXPECT_FALSE(form.Changed());
}

}  // namespace
}  // namespace kep::test
