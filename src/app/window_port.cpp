/*
 * Fits a wanted window geometry onto a screen rectangle, first shrinking the size and then moving
 * the position.
 */
#include "app/window_port.h"

#include <algorithm>

namespace kep {
namespace {

constexpr int kMinWidth = 400;
constexpr int kMinHeight = 300;

}  // namespace

WindowGeometry ClampToScreen(const WindowGeometry& wanted, const QRect& screen) {
    if (!screen.isValid()) return wanted;
    WindowGeometry g;
    // The lower bound is min(400, screen width), so a screen narrower than 400 pixels still gives
    // a valid range. For example, a wanted width of 5000 on a 1920-pixel screen gives 1920.
    g.width = std::clamp(wanted.width, std::min(kMinWidth, screen.width()), screen.width());
    g.height = std::clamp(wanted.height, std::min(kMinHeight, screen.height()), screen.height());
    // Uses the already clamped width. For example, on a screen spanning 0 to 1920 with width 790,
    // a wanted left of 1500 becomes 1130.
    g.left = std::clamp(wanted.left, screen.left(), screen.left() + screen.width() - g.width);
    g.top = std::clamp(wanted.top, screen.top(), screen.top() + screen.height() - g.height);
    return g;
}

}  // namespace kep
