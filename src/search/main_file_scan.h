#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kep {

// Reads the main file of a database front to back in large pieces and reports the records
// 1..count that hold a word somewhere (a candidate; the caller decides with the field rules). Most
// relevés hold the word nowhere, and one pass over big pieces settles them far faster than a read
// per relevé. False when the file cannot be read; the caller then falls back to reading relevé by
// relevé.
class MainFileScan {
  public:
    // Told each candidate in order with its 256 bytes; returns false to stop the scan.
    using Candidate = std::function<bool(long long record, std::string_view mainRecord)>;

    static bool Run(const std::string& mainPath, long long from, long long count,
                    std::string_view word, const Candidate& candidate);
};

}  // namespace kep
