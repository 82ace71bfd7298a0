/*
 * Holds the site panel's state: one Shift-JIS byte string per field, plus tints, layer enable
 * flags, item names, the datum text and the editable choice lists. Signals tell the view which
 * field changed, with -1 for a general update. SetText, SetBytes and ApplyUserEdit all go through
 * Store, but only ApplyUserEdit cuts the text to the byte limit. MarkChanged, MarkFault and
 * MarkDatumChanged set state_.siteChanged, and ReSetPlotColor clears it together with every tint.
 * As a result, SetPlotData and ClearPlotData leave a freshly loaded relevé unmarked. Whether a
 * field is enabled depends on its item's in-use flag and on the layer positions the layer count
 * uses, and FocusTargetFrom filters navigation through that.
 */
#include "editor/site_panel.h"

#include "editor/focus.h"
#include "editor/qt_text.h"
#include "geo/coordinate_text.h"
#include "editor/site_fields.h"
#include "text/fixed_width.h"

namespace kep {
namespace {

// Shared by ByteLimit and RemainingRemarkBytes.
constexpr int kRemarkBytes = 80;
// The two selectors get a fixed 4-byte limit instead of the FieldInfo width.
constexpr int kSelectorBytes = 4;
constexpr int kFirstHeight = 16;  // Edit16 = height of layer position 1
constexpr int kFirstCover = 23;   // Edit23 = cover of layer position 1

// Covers fields 16 to 29: heights 16 to 22 and covers 23 to 29.
bool IsLayerField(int field) {
    return field >= kFirstHeight && field < kFirstCover + 7;
}

// A height and its cover share a position; for example, field 18 gives 3 and field 25 gives 3.
int LayerPositionOf(int field) {
    return field < kFirstCover ? field - kFirstHeight + 1 : field - kFirstCover + 1;
}

}  // namespace

SitePanel::SitePanel(EditorState& state, QObject* parent) : QObject(parent), state_(state) {
    // Every layer field stays enabled until EnableLayerFields is called.
    layerEnabled_.fill(true);
    tints_.fill(FieldTint::Normal);
    // Copies the built-in lists for fields 11 to 14, so SetChoices changes these copies and leaves
    // the built-in table alone.
    for (int i = 0; i < 4; ++i) choices_[i] = BuiltInChoices(11 + i);
}

QStringList SitePanel::Choices(int field) const {
    if (field >= 11 && field <= 14) return choices_[field - 11];
    return BuiltInChoices(field);
}

void SitePanel::SetChoices(int field, const QStringList& choices) {
    // A field outside 11 to 14 is ignored and emits no signal.
    if (field < 11 || field > 14) return;
    choices_[field - 11] = choices;
    emit choicesChanged(field);
}

int SitePanel::ByteLimit(int field) {
    if (field == kST || field == kDM) return kSelectorBytes;
    if (field == kRM) return kRemarkBytes;
    return FieldInfo(field).width;
}

void SitePanel::Store(int field, const SJIS& bytes) {
    fields_[field] = bytes;
    emit fieldChanged(field);
}

void SitePanel::SetText(int field, const QString& text) {
    // No byte limit is applied here: the program's text is stored whole, unlike in ApplyUserEdit.
    Store(field, ToSjis(field == kRM ? WithCrLf(text) : text));
}

void SitePanel::SetBytes(int field, const SJIS& bytes) {
    Store(field, bytes);
}

bool SitePanel::ApplyUserEdit(int field, const QString& text) {
    // Example with a 4-byte limit: "abc" followed by a two-byte character is 5 bytes. The cut
    // keeps "abc" (3 bytes) rather than half of that character, and the call returns false.
    SJIS bytes = ToSjis(field == kRM ? WithCrLf(text) : text);
    SJIS kept = CutToWholeCharacters(bytes, static_cast<std::size_t>(ByteLimit(field)));
    Store(field, kept);
    return kept.size() == bytes.size();
}

QString SitePanel::Text(int field) const {
    // The remark's CRLF pairs become "\n" again, so the text the view shows can be passed back to
    // SetText or ApplyUserEdit.
    QString text = ShownText(fields_[field].view());
    if (field == kRM) text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

void SitePanel::SetDatum(const QString& datum) {
    // The datum has no slot in fields_, so this emits -1, the same value ReSetPlotColor uses.
    datum_ = datum;
    emit fieldChanged(-1);
}

void SitePanel::MarkDatumChanged() {
    datumTint_ = FieldTint::Changed;
    state_.siteChanged = true;
    emit fieldChanged(-1);
}

void SitePanel::MarkChanged(int field) {
    tints_[field] = FieldTint::Changed;
    state_.siteChanged = true;
    emit fieldChanged(field);
}

void SitePanel::MarkFault(int field) {
    // A fault also counts as a change of the site.
    tints_[field] = FieldTint::Fault;
    state_.siteChanged = true;
    emit fieldChanged(field);
}

void SitePanel::Highlight(int field) {
    // Only fields kFirstEdit to kFieldCount-1 are highlighted. A highlight does not set
    // siteChanged.
    if (field < kFirstEdit || field >= kFieldCount) return;
    tints_[field] = FieldTint::Found;
    emit fieldChanged(field);
}

void SitePanel::ReSetPlotColor() {
    // The deleted caption reverts, and labelsChanged is emitted, only when the deleted state was
    // being shown.
    tints_.fill(FieldTint::Normal);
    datumTint_ = FieldTint::Normal;
    state_.siteChanged = false;
    if (showingDeleted_) {
        showingDeleted_ = false;
        emit labelsChanged();
    }
    emit fieldChanged(-1);
}

int SitePanel::RemainingRemarkBytes() const {
    // Bytes that TrimBytes removes are not counted against the 80.
    return kRemarkBytes - static_cast<int>(TrimBytes(fields_[kRM].view()).size());
}

void SitePanel::SetItemNames(const ItemNames& items) {
    items_ = items;
    emit labelsChanged();
}

void SitePanel::SetAllItemsInUse() {
    // The layer fields still follow layerEnabled_, so they can stay disabled.
    items_.inUse.fill(true);
    emit labelsChanged();
}

QString SitePanel::LabelCaption(int field) const {
    if (field == kRN && showingDeleted_) return QStringLiteral("Deleted");
    return ToQString(items_.names[field]);
}

bool SitePanel::LabelEnabled(int field) const {
    // For example, field 20 with its item in use is still disabled when layer position 5 is not
    // used.
    return items_.inUse[field] && (!IsLayerField(field) || layerEnabled_[field]);
}

bool SitePanel::FieldEnabled(int field) const {
    if (field < kFirstEdit || field > kLastEdit) return true;  // no box follows its label
    return LabelEnabled(field);
}

void SitePanel::EnableLayerFields(int layerCount) {
    // Each used position enables both its height and its cover; for example, position 3 enables
    // fields 18 and 25.
    const std::vector<int> used = LayerPositionsFor(layerCount);
    for (int field = kFirstHeight; field < kFirstCover + 7; ++field) {
        int p = LayerPositionOf(field);
        layerEnabled_[field] = std::find(used.begin(), used.end(), p) != used.end();
    }
    emit labelsChanged();
}

int SitePanel::FocusTargetFrom(int field, NavKey key) const {
    int target = NavigationTarget(field, key, state_.layerCount);
    // Targets outside 0 to kFieldCount-1 are returned without the enabled check, because they
    // index no field.
    if (target >= 0 && target < kFieldCount && !FieldEnabled(target)) return kFocusStay;
    return target;
}

void SitePanel::SetPlotData(const SiteBlock& site) {
    // Copies the raw bytes of every field, fields 0 and 1 included, so a field the user does not
    // touch is written back unchanged.
    for (int field = 0; field < kFieldCount; ++field) {
        fields_[field] = SJIS::FromBytes(site.Field(field));
    }
    // The datum changes only for a latitude starting with T or W; otherwise the previous datum
    // stays.
    if (const auto datum = DatumOfLatitude(site.Field(kLA))) {
        datum_ = QString::fromLatin1(datum->data(), static_cast<qsizetype>(datum->size()));
    }
    // Clears the tints, siteChanged and any deleted state left by an earlier ShowDeleted.
    ReSetPlotColor();
}

void SitePanel::ClearPlotData(const QString& today) {
    for (int field = kFirstEdit; field < kLastEdit; ++field) fields_[field] = SJIS();
    fields_[kNS] = SJIS::Ascii("0");
    fields_[kRM] = SJIS();
    fields_[kEX] = SJIS();
    fields_[kCR] = ToSjis(today);
    fields_[kED] = ToSjis(today);
    ReSetPlotColor();
}

void SitePanel::ShowDeleted(const QString& today) {
    ClearPlotData(today);
    // The message and the Deleted tint are set after ClearPlotData, because its ReSetPlotColor
    // resets all tints.
    fields_[kRM] = ToSjis(QStringLiteral("消去されたレコードです、編集できません。"));
    tints_[kRM] = FieldTint::Deleted;
    // This makes LabelCaption return "Deleted" for kRN. The next ReSetPlotColor clears it.
    showingDeleted_ = true;
    emit labelsChanged();
    emit fieldChanged(kRM);
}

PanelTexts SitePanel::Texts() const {
    PanelTexts texts;
    // Only the field bytes are copied; tints and the datum are left out.
    texts.fields = fields_;
    return texts;
}

}  // namespace kep
