#pragma once

#include <optional>
#include <vector>

#include "text/sjis.h"

namespace kep {

// The layer cells of one row after the layer count changes from oldCount to newCount by one
// step (7-5-3-2-1 and back). Merged layers keep the greater code in byte order; split layers
// put the codes into the first shrub, herb and moss columns. No value for any other pair.
std::optional<std::vector<SJIS>> ReshapedLayerCells(const std::vector<SJIS>& cells, int oldCount,
                                                    int newCount);

}  // namespace kep
