#pragma once

#include <string_view>

namespace kep {

// A dominance code of the text files: at most two characters, each one of "*+123456rce".
bool ValidDominance(std::string_view code);

// The name the tagged writer gives layer position 1..7 of a relevé with this layer count:
// "T1 T2 S1 S2 H1 H2 M", or "T1 T2 S S2 H H2 M" for five layers.
std::string_view LayerNameFor(int layerCount, int position);

// The layer column (1-based, column 1 = first layer column) a tagged plant line's layer
// name goes to, or 0 when the name is not one of the relevé's layers. Substring lookup in
// the layer signature of the count, so the one-letter names and "E" for the moss layer are
// taken too. Two-layer relevés take "H2" (what the writer gives position 6) as well as "H1".
int LayerIndex(int layerCount, std::string_view layerName);

}  // namespace kep
