#include "search/record_match.h"

#include "text/fixed_width.h"

namespace kep {

std::size_t FindAtCharacter(std::string_view field, std::string_view word) {
    if (word.empty()) return std::string_view::npos;
    std::size_t at = field.find(word);
    std::size_t boundary = 0;  // start of the character that covers `at`, walked from the left
    while (at != std::string_view::npos) {
        while (boundary < at) {
            boundary += IsLeadByte(static_cast<unsigned char>(field[boundary])) ? 2 : 1;
        }
        if (boundary == at) return at;
        // `at` is a trail byte; the next try starts at the following character.
        at = field.find(word, boundary);
    }
    return std::string_view::npos;
}

int PlaceHitField(const SiteBlock& site, const SJIS& word) {
    // Most relevés hold the word nowhere: one pass over the whole block settles those.
    std::string_view block(site.bytes.data(), site.bytes.size());
    if (word.empty() || block.find(word.view()) == std::string_view::npos) return 0;
    for (int field : kPlaceSearchFields) {
        if (FindAtCharacter(site.Field(field), word.view()) != std::string_view::npos) {
            return field;
        }
    }
    return 0;
}

int PlantHitRow(const Releve& r, const SJIS& word) {
    for (int i = 1; i <= r.plantCount && i < kPlantArraySize; ++i) {
        if (TrimBytes(r.plants[i].Name()) == word.view()) return i;
    }
    return 0;
}

}  // namespace kep
