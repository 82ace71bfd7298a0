#pragma once

#include "app/settings.h"
#include "app/window_port.h"
#include "editor/main_form.h"

namespace kep {

// A settings file's values into the window: the open dialog's folder, the database to open
// at start (unless keepDatabaseName: a pair is open and must keep its name), the name list
// file, fonts, title, item names, selectors, toggles, choice lists and the geometry.
void ApplySettings(const Settings& settings, MainForm& form, WindowPort& window,
                   bool keepDatabaseName);

// The window's present values as the settings file keeps them (quit, and the defaults of
// the item keys while a file is read).
Settings CollectSettings(MainForm& form, const WindowPort& window);

}  // namespace kep
