/*
 * Clicking an item toggles it and clears the others, so at most one stays on.
 */
#include "editor/search_panels.h"

namespace kep {

void ExtractionDetail::Click(int item) {
    bool* marks[] = {&extract1, &extract2, &extract3};
    if (item < 1 || item > 3) return;
    const bool on = !*marks[item - 1];
    for (bool* mark : marks) *mark = false;
    *marks[item - 1] = on;
}

}  // namespace kep
