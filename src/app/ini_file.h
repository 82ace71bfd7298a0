#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/sjis.h"

namespace kep {

// An INI text as the settings file holds it: sections of key=value lines, Shift-JIS.
// Section and key names compare without regard to letter case. Lines the reader does not
// understand are kept as they are, so rewriting a file never drops what others put there.
class IniFile {
  public:
    static IniFile Parse(std::string_view bytes);
    std::string Serialize() const;  // CR LF line ends

    std::optional<SJIS> Value(std::string_view section, std::string_view key) const;
    // Replaces the key's value in place, or adds the key at the end of its section
    // (the section at the end of the file).
    void Set(std::string_view section, std::string_view key, const SJIS& value);

  private:
    struct Line {
        std::string key;  // empty for a section header or a line kept as it is
        std::string text;
    };
    struct Section {
        std::string name;
        std::vector<Line> lines;
    };
    Section* Find(std::string_view section);
    const Section* Find(std::string_view section) const;

    std::vector<Line> preamble_;
    std::vector<Section> sections_;
};

}  // namespace kep
