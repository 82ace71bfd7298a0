/*
 * Maps a navigation key pressed in a site field to the field that should take focus, using the
 * fixed table kRows, which holds one row per field and one Target per key. Each Target holds two
 * field numbers: one used when the layer count is 5 and one used for any other count. This lets
 * one table serve both layouts. N marks a key with no target and yields kFocusStay.
 * NavigationTarget finds the field's row, sends Tab to the plant table from any field that has a
 * row, and otherwise picks the variant for the layer count. A field with no row gives kFocusStay
 * for every key, Tab included.
 */
#include "editor/site_navigation.h"

#include "editor/focus.h"
#include "store/releve.h"

namespace kep {
namespace {

// A target that may differ when the layer count is 5 (the second shrub and herb layers
// are skipped then).
struct Target {
    // Target used when the layer count is 5.
    int five;
    int other;
};
constexpr Target T(int f) {
    return {f, f};
}
constexpr Target V(int five, int other) {
    return {five, other};
}
// No target in either layout.
constexpr Target N = {kFocusStay, kFocusStay};

struct Row {
    int field;
    Target enter, up, down, left, right;
};

// Enter moves from a height to the cover at the same position (16 to 23), and from a cover to the
// next height (23 to 17). Down from 18 is V(20, 19): field 20 with 5 layers, field 19 otherwise.
constexpr Row kRows[] = {
    {2, T(3), N, T(3), N, T(9)},
    {3, T(4), T(2), T(4), N, T(10)},
    {4, T(5), T(3), T(5), N, T(11)},
    {5, T(6), T(4), T(6), N, T(12)},
    {6, T(7), T(5), T(7), N, T(13)},
    {7, T(8), T(6), T(8), N, T(14)},
    {8, T(9), T(7), T(9), N, N},
    {9, T(10), T(8), T(10), T(2), N},
    {10, T(11), T(9), T(11), T(3), N},
    {11, T(12), N, N, T(4), N},
    {12, T(13), N, N, T(5), N},
    {13, T(14), N, N, T(6), N},
    {14, T(15), N, N, T(7), N},
    {15, T(30), T(14), T(30), N, N},
    {30, T(kEX), T(15), T(kEX), N, N},
    {kEX, T(16), N, T(16), N, N},
    {16, T(23), T(kEX), T(17), T(23), N},
    {17, T(24), T(16), T(18), N, T(24)},
    {18, T(25), T(17), V(20, 19), N, T(25)},
    {19, T(26), T(18), T(20), N, T(26)},
    {20, T(27), V(18, 19), V(22, 21), N, T(27)},
    {21, T(28), T(20), T(22), N, T(28)},
    {22, T(29), T(21), T(23), N, T(29)},
    {23, T(17), T(22), T(24), T(16), N},
    {24, T(18), T(23), T(25), T(17), N},
    {25, V(20, 19), T(24), V(27, 26), T(18), N},
    {26, T(20), T(25), T(27), T(19), N},
    {27, V(22, 21), T(26), V(29, 28), T(20), N},
    {28, T(22), V(26, 27), T(29), T(21), N},
    {29, T(kRM), T(28), T(kRM), T(22), N},
};

// Tab is answered in NavigationTarget before Pick is called; if Tab ever reaches this switch, it
// gets N.
Target Pick(const Row& row, NavKey key) {
    switch (key) {
        case NavKey::Enter:
            return row.enter;
        case NavKey::Up:
            return row.up;
        case NavKey::Down:
            return row.down;
        case NavKey::Left:
            return row.left;
        case NavKey::Right:
            return row.right;
        case NavKey::Tab:
            break;
    }
    return N;
}

}  // namespace

int NavigationTarget(int field, NavKey key, int layerCount) {
    for (const Row& row : kRows) {
        if (row.field != field) continue;
        if (key == NavKey::Tab) return kFocusPlantTable;
        Target t = Pick(row, key);
        // Any count other than 5, for example 3 or 7, takes the other variant.
        return layerCount == 5 ? t.five : t.other;
    }
    return kFocusStay;
}

}  // namespace kep
