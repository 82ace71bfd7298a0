#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/database.h"
#include "store/panel_data.h"
#include "store/releve.h"

namespace kep {

constexpr std::uint64_t kGeneratorSeed = 0x4b455035;

// The texts a botanist would have typed for relevé n (1-based) of the generated sequence:
// site fields by field number and the plant table of a five-layer sheet. The same n and
// seed always give the same relevé, whatever else has been generated.
struct GeneratedTexts {
    PanelTexts panel;
    std::vector<PlantRow> rows;
    int layerCount = 5;
};
GeneratedTexts GenerateReleveTexts(long long n, std::uint64_t seed = kGeneratorSeed);

// Relevé n as the store holds it: the texts above taken through GetDataFromPanel.
void GenerateReleve(long long n, Releve& r, std::uint64_t seed = kGeneratorSeed);

// Appends relevés first .. first + count - 1 of the sequence to an open database through
// WriteReleve, without a sync per write (the caller syncs).
StoreError AppendGenerated(Database& db, long long first, long long count,
                           std::uint64_t seed = kGeneratorSeed);

struct GenerateResult {
    bool ok = false;
    std::string error;  // UTF-8, empty on success
    long long records = 0;
    long long subRecords = 0;
};

// Creates the database pair at path (main file name) holding relevés 1..count, syncs it,
// and reads a few relevés back to make sure they are the ones generated.
GenerateResult GenerateDatabase(const std::string& path, long long count,
                                std::uint64_t seed = kGeneratorSeed);

// What the generated relevés draw from (UTF-8), for search and export benchmarks.
std::vector<std::string_view> GeneratorPlantNames();
std::vector<std::string_view> GeneratorLocalityNames();

}  // namespace kep
