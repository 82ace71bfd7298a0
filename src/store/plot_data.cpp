/*
 * Turns a relevé in memory into what the panel shows. Every site field is trimmed, and the layer
 * count and dominance digits come from ST and DM, with the start-up defaults kept when those are
 * unusable. The map datum comes from the latitude, and there is one row per plant whose cells
 * follow the layer positions of the chosen count.
 */
#include "store/plot_data.h"

#include "text/fixed_width.h"

namespace kep {
namespace {

std::optional<int> DigitOf(std::string_view oneByte) {
    if (oneByte.size() != 1 || oneByte[0] < '0' || oneByte[0] > '9') return std::nullopt;
    return oneByte[0] - '0';
}

std::optional<std::string> DatumOf(std::string_view latitude) {
    if (TrimBytes(latitude).empty()) return std::nullopt;
    if (latitude[0] == 'T') return "Tokyo";
    if (latitude[0] == 'W') return "WGS84";
    return std::nullopt;
}

}  // namespace

PlotData PlotDataOf(const Releve& r) {
    PlotData plot;
    for (int f = 0; f < kFieldCount; ++f)
        plot.fields[f] = SJIS::FromBytes(TrimBytes(r.site.Field(f)));
    plot.hasPlants = r.plantCount > 0;
    auto layers = DigitOf(r.site.Field(kST));
    auto dom = DigitOf(r.site.Field(kDM));
    // ST "4" is a digit but not a known count, so the flag is set and layerCount stays 5.
    plot.layerCountRepaired =
        !layers || !IsKnownLayerCount(*layers) || !dom || (*dom != 1 && *dom != 2);
    if (layers && IsKnownLayerCount(*layers)) plot.layerCount = *layers;
    if (dom && (*dom == 1 || *dom == 2)) plot.domDigits = *dom;
    plot.datum = DatumOf(r.site.Field(kLA));
    const std::vector<int> positions = LayerPositionsFor(plot.layerCount);
    for (int i = 1; i <= r.plantCount; ++i) {
        PlantRow row{SJIS::FromBytes(TrimBytes(r.plants[i].Name())), {}};
        for (int p : positions)
            row.cells.push_back(SJIS::FromBytes(TrimBytes(r.plants[i].Code(p))));
        plot.rows.push_back(std::move(row));
    }
    return plot;
}

}  // namespace kep
