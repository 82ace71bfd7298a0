#pragma once

#include <QRect>

#include "editor/platform.h"

namespace kep {

// The main window's outer position and size in pixels, as the settings file keeps them.
struct WindowGeometry {
    int left = 50;
    int top = 50;
    int width = 790;
    int height = 560;
    friend bool operator==(const WindowGeometry&, const WindowGeometry&) = default;
};

// Fonts of the identifier field (Edit2) and of the remarks (EditRem), by the names the
// settings file stores; the window maps them to installed fonts.
struct WindowFonts {
    FontChoice field{QStringLiteral("ＭＳ 明朝"), 9};
    FontChoice remark{QStringLiteral("ＭＳ 明朝"), 10};
};

// A geometry moved and shrunk so that the whole window lies on the screen's available
// area: a settings file from another screen, or a damaged one, never hides the window.
WindowGeometry ClampToScreen(const WindowGeometry& wanted, const QRect& screen);

// What start-up and quit need of the window beyond the editor model.
class WindowPort {
  public:
    virtual ~WindowPort() = default;
    virtual WindowGeometry Geometry() const = 0;
    // The window clamps the geometry onto its screen.
    virtual void SetGeometry(const WindowGeometry& geometry) = 0;
    virtual WindowFonts Fonts() const = 0;
    virtual void SetFonts(const WindowFonts& fonts) = 0;
};

}  // namespace kep
