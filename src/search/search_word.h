#pragma once

#include <string>
#include <string_view>

#include "text/sjis.h"

namespace kep {

// What the search panel searches for.
enum class SearchKind { Plant = 1, Place = 2 };

// The word box holds at most this many characters.
inline constexpr std::size_t kSearchWordMaxChars = 28;

// A word from the word box (UTF-8), ready for the byte comparison, or the message the user
// is shown instead of a search that could never find anything.
struct SearchWord {
    SJIS word;
    std::string error;  // empty when the word can be searched
    bool ok() const { return error.empty(); }
};

// Trims blanks and control characters and converts to Shift-JIS. Refuses an empty word,
// a word of more than 28 characters, a plant name of more than 28 bytes (no stored name is
// longer), and characters that have no Shift-JIS form (they would turn into "?" and find
// question marks instead).
SearchWord PrepareSearchWord(std::string_view utf8, SearchKind kind);

// True when every character of the UTF-8 text has a Shift-JIS form.
bool HasSjisForm(std::string_view utf8);

}  // namespace kep
