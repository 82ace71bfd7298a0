/*
 * Turns the editor's field tints and colour constants into Qt colours for the field widgets.
 */
#pragma once

#include <QColor>
#include <QPalette>

#include "editor/editor_state.h"
#include "editor/site_panel.h"

namespace kep {

inline QColor ToQColor(const Colour& c) {
    return QColor(c.red, c.green, c.blue);
}

// The fields' normal colour is the desktop's tooltip background.
inline QColor NormalFieldColour() {
    // A default-constructed QPalette is the application's palette, so the colour follows the
    // desktop theme rather than a fixed value.
    return QPalette().color(QPalette::ToolTipBase);
}

inline QColor FieldColour(FieldTint tint) {
    switch (tint) {
        case FieldTint::Changed:
            return ToQColor(kChangedColour);
        case FieldTint::Found:
            return ToQColor(kFoundColour);
        case FieldTint::Deleted:
            return ToQColor(kDeletedColour);
        case FieldTint::Fault:
            return ToQColor(kFaultMarkColour);
        // Normal has no colour constant of its own and takes the desktop colour after the switch.
        case FieldTint::Normal:
            break;
    }
    return NormalFieldColour();
}

}  // namespace kep
