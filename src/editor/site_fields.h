#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "editor/platform.h"

namespace kep {

// Field number of the datum selector, which has no site block field of its own (its letter
// goes into the latitude).
constexpr int kDatumField = 35;

// How a control of the site panel presents itself: the view builds its widgets from this
// table and adds no rule of its own.
struct SiteFieldView {
    int field;                       // 2..35 (see kDatumField)
    const char* objectName;          // "Edit2", "EditInv", "EditDatum" ...
    const char* labelHint;           // tooltip of the caption label (may be empty)
    const char* fieldHint;           // tooltip of the field
    int maxChars;                    // characters the user may type; 0: no limit
    std::optional<InputMode> input;  // input method mode on focus; none: left alone
    bool hasList;                    // a drop-down list of choices
    bool completes;                  // typing completes from the list
};

// Every control in field order: Edit2..Edit30, EditLayer, EditDomType, EditInv, EditRem,
// EditDatum.
const std::vector<SiteFieldView>& SiteFieldViews();
const SiteFieldView* SiteFieldViewOf(int field);
// The field number of an object name ("Edit12" → 12), or -1.
int FieldOfObjectName(const QString& objectName);

// The built-in choices of the selectors and of the combo fields Edit11..Edit14.
QStringList BuiltInChoices(int field);

}  // namespace kep
