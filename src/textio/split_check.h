#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "textio/imported_releve.h"
#include "textio/line_reader.h"

namespace kep {

// The import check of a large file runs as two halves at once: the file is cut at a line
// that starts a relevé section, one thread checks everything before that relevé, another
// checks from it on, and the two results are joined into what one pass would have given.

// The stretch of a file one check pass covers.
struct CheckPart {
    static constexpr std::uint64_t kNoStop = std::numeric_limits<std::uint64_t>::max();
    // The stretch starts the file, so its first line may open a header section.
    bool opening = true;
    // The pass ends before the relevé whose section line starts at this byte.
    std::uint64_t stopAt = kNoStop;
    // The lines that end a check follow the last relevé.
    bool closing = true;
};

// A check pass over one stretch. The layer count judges a relevé that states none, and
// each relevé's count is left for the next one, so the second half depends on the count
// the first half ends with; it records whether it did.
struct CheckPartResult {
    ImportCheck check;
    bool usedCarriedCount = false;  // a relevé was judged by the count the pass began with
    bool setOwnCount = false;       // a relevé of the stretch stated a valid count
};

// A format's check pass: over in, for the stretch part, starting with layerCount.
using CheckPartRunner =
    std::function<CheckPartResult(LineReader& in, const CheckPart& part, int layerCount)>;

// When and where a check splits its file. Smaller files are checked in one pass: there
// the second thread would cost more than it saves.
struct CheckSplit {
    static constexpr std::uint64_t kMinFileBytes = 4 << 20;
    std::uint64_t minFileBytes = kMinFileBytes;
    // The split line is the first section line at or after this byte; the middle by default.
    std::optional<std::uint64_t> from;
};

// What a split check did.
struct CheckSplitTrace {
    std::optional<std::uint64_t> at;  // the split line's first byte; none for one pass
    bool tailRepeated = false;        // the second half was checked again with the right count
};

// The check of the file in reads (opened by path, at its first line) with run: in two
// halves when split allows and the file has a section line past split.from, else in one
// pass. The result is the same either way.
ImportCheck SplitCheck(LineReader& in, int layerCount, const CheckSplit& split,
                       const CheckPartRunner& run, CheckSplitTrace* trace = nullptr);

// The first byte of the first line at or after byte from of the file that starts a relevé
// section; none when no such line follows.
std::optional<std::uint64_t> FindSplitLine(const std::string& path, std::uint64_t from);

// The lines that end every check: a file without relevés is a finding.
void CloseCheck(ImportCheck& check);

}  // namespace kep
