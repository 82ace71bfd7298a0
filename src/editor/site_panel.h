#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>

#include "editor/editor_state.h"
#include "editor/site_navigation.h"
#include "store/item_header.h"
#include "store/panel_data.h"
#include "store/releve.h"

namespace kep {

enum class FieldTint { Normal, Changed, Found, Deleted, Fault };

// Field numbers of the controls that have no site block field of their own.
constexpr int kFirstEdit = 2;
constexpr int kLastEdit = 30;

// The site data panel: the 35 site fields as the bytes they were read with (a field the
// user does not touch is written back byte for byte), their byte limits, changed marks,
// labels with their in-use flags, and the enabled state of the layer fields.
// Fields 0 and 1 (CR, ED) are the dates of the status bar; 31 EditLayer, 32 EditDomType,
// 33 EditInv, 34 EditRem.
//
// Two ways in: SetText/SetBytes put the program's text and run no change rule; the user's
// edits come through MainForm::FieldEdited, which calls ApplyUserEdit.
class SitePanel : public QObject {
    Q_OBJECT
  public:
    explicit SitePanel(EditorState& state, QObject* parent = nullptr);

    void SetText(int field, const QString& text);
    void SetBytes(int field, const SJIS& bytes);
    // Stores the user's text, cut at the last whole character within the byte limit.
    // Returns false when it had to be cut (the view then shows the stored text again).
    bool ApplyUserEdit(int field, const QString& text);

    // Display text: decoded and trimmed; remark line breaks as "\n".
    QString Text(int field) const;
    const SJIS& Bytes(int field) const { return fields_[field]; }
    // How many Shift-JIS bytes the user may type into the field.
    static int ByteLimit(int field);

    // The datum selector EditDatum: program text, and its own changed colour.
    QString Datum() const { return datum_; }
    void SetDatum(const QString& datum);
    FieldTint DatumTint() const { return datumTint_; }
    void MarkDatumChanged();

    FieldTint Tint(int field) const { return tints_[field]; }
    // The changed colour and SiteChanged.
    void MarkChanged(int field);
    // A stated value that does not match what was read (the species count of an import).
    void MarkFault(int field);
    void Highlight(int field);
    void ReSetPlotColor();
    // Bytes left in the 80-byte remark (a line break takes two).
    int RemainingRemarkBytes() const;

    void SetItemNames(const ItemNames& items);
    const ItemNames& Items() const { return items_; }
    void SetAllItemsInUse();
    // "Deleted" on the identifier label while a deleted relevé is shown; the item name
    // itself never changes.
    QString LabelCaption(int field) const;
    bool LabelEnabled(int field) const;
    bool FieldEnabled(int field) const;
    // Height and cover fields for the layer positions the layer count uses.
    void EnableLayerFields(int layerCount);
    // The navigation target, or kFocusStay when there is none or it is disabled.
    int FocusTargetFrom(int field, NavKey key) const;

    // Site block into the fields (the raw bytes of every field). The datum selector follows
    // the letter of the stored latitude, "T" Tokyo and "W" WGS84; any other keeps it.
    void SetPlotData(const SiteBlock& site);
    // Empty fields, NS "0", today's dates (yyyyMMdd), normal colours.
    void ClearPlotData(const QString& today);
    // The deleted state: cleared fields, the remark message, "Deleted" on Label2.
    void ShowDeleted(const QString& today);
    bool ShowingDeleted() const { return showingDeleted_; }
    PanelTexts Texts() const;

    // The choice lists of the combo fields Edit11..Edit14 (the settings file keeps them).
    QStringList Choices(int field) const;
    void SetChoices(int field, const QStringList& choices);

  signals:
    void fieldChanged(int field);
    void labelsChanged();
    void choicesChanged(int field);

  private:
    void Store(int field, const SJIS& bytes);

    EditorState& state_;
    std::array<SJIS, kFieldCount> fields_;
    std::array<FieldTint, kFieldCount> tints_{};
    std::array<bool, kFieldCount> layerEnabled_{};
    ItemNames items_ = ItemNames::Defaults();
    QString datum_ = QStringLiteral("WGS84");
    FieldTint datumTint_ = FieldTint::Normal;
    std::array<QStringList, 4> choices_;  // Edit11..Edit14
    bool showingDeleted_ = false;
};

}  // namespace kep
