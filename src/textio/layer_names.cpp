#include "textio/layer_names.h"

#include <algorithm>

namespace kep {
namespace {

constexpr std::string_view kDominanceAlphabet = "*+123456rce";
constexpr std::string_view kTableA[] = {"T1", "T2", "S1", "S2", "H1", "H2", "M"};
constexpr std::string_view kTableB[] = {"T1", "T2", "S", "S2", "H", "H2", "M"};

std::string_view SignatureOf(int layerCount) {
    switch (layerCount) {
        case 2:
            return "$H1ME";
        case 3:
            return "$H1H2ME";
        case 5:
            return "$T1T2S1H1ME";
        default:
            return "$T1T2S1S2H1H2ME";
    }
}

}  // namespace

bool ValidDominance(std::string_view code) {
    if (code.size() > 2) return false;
    for (char c : code) {
        if (kDominanceAlphabet.find(c) == std::string_view::npos) return false;
    }
    return true;
}

std::string_view LayerNameFor(int layerCount, int position) {
    if (position < 1 || position > 7) return {};
    return layerCount == 5 ? kTableB[position - 1] : kTableA[position - 1];
}

namespace {

int LookUpLayer(int layerCount, std::string_view layerName) {
    // Position 6 is the first of a two-layer relevé's layers; the writer names it "H2".
    if (layerCount == 2 && layerName == "H2") return 1;
    auto at = SignatureOf(layerCount).find(layerName);
    if (at == std::string_view::npos) return 0;
    return static_cast<int>((at + 1) / 2);
}

}  // namespace

int LayerIndex(int layerCount, std::string_view layerName) {
    // Plant lines come in runs of the same layer: the last answer is kept for the next line.
    thread_local int lastCount = -1;
    thread_local char lastName[2];
    thread_local std::size_t lastSize = 3;  // no name is that long here
    thread_local int lastIndex = 0;
    if (layerName.size() <= 2) {
        if (layerCount == lastCount && layerName.size() == lastSize &&
            layerName == std::string_view(lastName, lastSize)) {
            return lastIndex;
        }
        lastCount = layerCount;
        lastSize = layerName.size();
        std::copy(layerName.begin(), layerName.end(), lastName);
        lastIndex = LookUpLayer(layerCount, layerName);
        return lastIndex;
    }
    return LookUpLayer(layerCount, layerName);
}

}  // namespace kep
