#pragma once

namespace kep {

enum class NavKey { Enter, Up, Down, Left, Right, Tab };

// The field the key moves to from field, for the layer count in force, or kFocusStay when
// the key has no target there (it then keeps its ordinary meaning in the field). Tab goes to
// the plant table. Whether the target is enabled is the panel's question.
int NavigationTarget(int field, NavKey key, int layerCount);

}  // namespace kep
