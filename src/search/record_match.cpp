#include "search/record_match.h"

#include <algorithm>
#include <cstring>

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
    return PlaceHitField(std::string_view(site.bytes.data(), site.bytes.size()), word.view());
}

int PlaceHitField(std::string_view siteBytes, std::string_view word) {
    // Most relevés hold the word nowhere: one pass over the whole block settles those.
    if (word.empty() || siteBytes.find(word) == std::string_view::npos) return 0;
    for (int field : kPlaceSearchFields) {
        const FieldSpec& layout = FieldInfo(field);
        std::string_view bytes = siteBytes.substr(static_cast<std::size_t>(layout.offset),
                                                  static_cast<std::size_t>(layout.width));
        if (FindAtCharacter(bytes, word) != std::string_view::npos) return field;
    }
    return 0;
}

namespace {

// TrimBytes(name) == word, for a word that is already trimmed.
bool NameIs(const char* name, std::string_view word) {
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    if (blank(name[0])) return TrimBytes(std::string_view(name, kNameWidth)) == word;
    if (word.empty()) return false;
    // Settled at the first or last byte of the word for nearly every name.
    if (name[0] != word.front() || name[word.size() - 1] != word.back() ||
        std::memcmp(name, word.data(), word.size()) != 0) {
        return false;
    }
    return std::all_of(name + word.size(), name + kNameWidth, blank);
}

}  // namespace

int PlantRowIn(std::string_view entries, std::string_view word) {
    // A trimmed stored name can only equal a trimmed word of at most 28 bytes.
    if (word.size() > kNameWidth || TrimBytes(word) != word) return 0;
    const std::size_t count = entries.size() / kOnespSize;
    for (std::size_t i = 0; i < count; ++i) {
        if (NameIs(entries.data() + kOnespSize * i, word)) return static_cast<int>(i) + 1;
    }
    return 0;
}

std::string_view PlantEntries(const Releve& r) {
    const int count = std::clamp(r.plantCount, 0, kPlantArraySize - 1);
    // The entries lie in the array as in the file: 42 bytes each, without padding.
    const char* first = reinterpret_cast<const char*>(&r.plants[1]);
    return {first, kOnespSize * static_cast<std::size_t>(count)};
}

int PlantHitRow(const Releve& r, const SJIS& word) {
    return PlantRowIn(PlantEntries(r), word.view());
}

}  // namespace kep
