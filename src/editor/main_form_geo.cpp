#include "editor/main_form.h"
#include "editor/qt_text.h"
#include "geo/coordinate_text.h"
#include "geo/datum_shift.h"
#include "geo/grid_code.h"
#include "geo/kashmir_position.h"

namespace kep {
namespace {

SJIS Bytes(const std::string& ascii) {
    return SJIS::FromBytes(ascii);
}

}  // namespace

// The change rule of a site field, run by a command as if the user had typed the text.
void MainForm::ApplyChangeRule(int field) {
    if (JobMarksEdits(state_.job)) panel_.MarkChanged(field);
}

// The latitude always carries the letter of the datum in force; a "0" in front stands for
// a letter still to come.
void MainForm::Edit5Change() {
    if (!JobMarksEdits(state_.job)) return;
    const std::string datum = panel_.Datum().toStdString();
    panel_.SetBytes(kLA, Bytes(LatitudeWithDatum(panel_.Bytes(kLA).view(), datum)));
    panel_.MarkChanged(kLA);
}

void MainForm::EditDatumChange(const QString& text) {
    panel_.SetDatum(text);
    if (!JobMarksEdits(state_.job)) return;
    panel_.MarkDatumChanged();
    Edit5Change();
}

void MainForm::Label7Click() {
    Question q{QString::fromUtf8(kAskGridFromLatLong.data(),
                                 static_cast<qsizetype>(kAskGridFromLatLong.size())),
               Buttons::YesNo};
    if (platform_.Ask(q) != Answer::Yes) return;
    const auto grid = GridFromIkei(panel_.Bytes(kLA).view(), panel_.Bytes(kLO).view());
    if (!grid) return platform_.Error(QString::fromStdString(grid.error()));
    panel_.SetBytes(kGR, Bytes(*grid));
    ApplyChangeRule(kGR);
}

// The three position texts as one change. Rounding and shifting alter the stored position,
// so they count as edits: moving on without writing asks first instead of dropping them.
void MainForm::SetPosition(const PositionTexts& position) {
    panel_.SetBytes(kLA, Bytes(position.latitude));
    panel_.SetBytes(kLO, Bytes(position.longitude));
    panel_.SetBytes(kGR, Bytes(position.grid));
    ApplyChangeRule(kLA);
    ApplyChangeRule(kLO);
    ApplyChangeRule(kGR);
}

namespace {

PositionTexts PanelPosition(const SitePanel& panel) {
    return {std::string(panel.Bytes(kLA).view()), std::string(panel.Bytes(kLO).view()),
            std::string(panel.Bytes(kGR).view())};
}

}  // namespace

void MainForm::PmenuTo2ndClick() {
    const auto rounded = RoundTo2ndMesh(PanelPosition(panel_));
    if (!rounded) return platform_.Error(QString::fromStdString(rounded.error()));
    SetPosition(*rounded);
}

void MainForm::PmenuTo5baiClick() {
    const auto rounded = RoundTo5baiMesh(PanelPosition(panel_));
    if (!rounded) return platform_.Error(QString::fromStdString(rounded.error()));
    SetPosition(*rounded);
}

void MainForm::Tokyo2WGSDatumClick() {
    const auto shift = ShiftTokyoToWgs84(panel_.Bytes(kLA).view(), panel_.Bytes(kLO).view(),
                                         panel_.Datum().toStdString());
    if (!shift) return platform_.Error(QString::fromStdString(shift.error()));
    switch (shift->kind) {
        case DatumShiftKind::SelectorIsWgs84:
            return;
        case DatumShiftKind::AlreadyWgs84:
            return platform_.Information(QString::fromUtf8(
                kAlreadyWgs84Message.data(), static_cast<qsizetype>(kAlreadyWgs84Message.size())));
        case DatumShiftKind::Shifted:
            break;
    }
    SetPosition(shift->position);
    panel_.SetDatum(QStringLiteral("WGS84"));
    if (JobMarksEdits(state_.job)) panel_.MarkDatumChanged();
}

// The map viewer's position, checked whole first: a text that does not hold a complete
// position changes no box and says why.
void MainForm::KashmirClick() {
    const auto position = ReadKashmirPosition(platform_.ClipboardText().toStdString());
    if (!position) return platform_.Error(QString::fromStdString(position.error()));
    panel_.SetDatum(QString::fromStdString(position->datum));
    panel_.SetBytes(kLA, Bytes(position->latitude));
    Edit5Change();
    panel_.SetBytes(kLO, Bytes(position->longitude));
    ApplyChangeRule(kLO);
    panel_.SetBytes(kGR, Bytes(position->grid));
    ApplyChangeRule(kGR);
    if (position->elevation) {
        panel_.SetBytes(kEL, Bytes(*position->elevation));
        ApplyChangeRule(kEL);
    }
}

}  // namespace kep
