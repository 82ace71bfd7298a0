/*
 * Computes one row's layer cells after a one-step layer-count change: merges keep the greater code
 * through Max, splits add empty cells, and a size mismatch or unlisted pair gives no value.
 */
#include "editor/plant_table_reshape.h"

#include <algorithm>

namespace kep {
namespace {

using Cells = std::vector<SJIS>;

const SJIS& Max(const SJIS& a, const SJIS& b) {
    return std::max(a, b);
}

}  // namespace

std::optional<Cells> ReshapedLayerCells(const Cells& c, int oldCount, int newCount) {
    if (static_cast<int>(c.size()) != oldCount) return std::nullopt;
    const SJIS e;
    // The pair is keyed as oldCount * 10 + newCount, so 7 to 5 is case 75 and 1 to 2 is case 12.
    switch (oldCount * 10 + newCount) {
        case 75:
            return Cells{c[0], c[1], Max(c[2], c[3]), Max(c[4], c[5]), c[6]};
        case 53:
            return Cells{Max(Max(c[0], c[1]), c[2]), c[3], c[4]};
        case 32:
            return Cells{Max(c[0], c[1]), c[2]};
        case 21:
            return Cells{Max(c[0], c[1])};
        case 57:
            return Cells{c[0], c[1], c[2], e, c[3], e, c[4]};
        case 35:
            return Cells{e, e, c[0], c[1], c[2]};
        case 23:
            return Cells{e, c[0], c[1]};
        case 12:
            return Cells{e, c[0]};
        default:
            return std::nullopt;
    }
}

}  // namespace kep
