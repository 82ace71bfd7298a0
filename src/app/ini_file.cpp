/*
 * Keeps a settings file as ordered lines, so that comments and unknown keys survive a rewrite.
 * Parse sorts lines into a preamble and named sections, each line either a key with its value or
 * raw text kept as it was. Serialize writes them back with CRLF endings. Find, Value and Set match
 * section and key names without regard to ASCII letter case. Set edits a key in place or adds it.
 */
#include "app/ini_file.h"

#include <strings.h>

#include <algorithm>
#include <utility>

#include "text/fixed_width.h"

namespace kep {
namespace {

// Lengths must match first, so Key and Keys differ. strncasecmp folds ASCII letters only.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// A line ends at CR, LF or CRLF. A last line without an ending is kept, but a final ending adds no
// empty line. For example, a\r\nb gives the lines a and b.
std::vector<std::string_view> Lines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines.push_back(bytes.substr(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

}  // namespace

IniFile IniFile::Parse(std::string_view bytes) {
    IniFile ini;
    for (std::string_view raw : Lines(bytes)) {
        std::string_view line = TrimBytes(raw);
        // Text after the first ] is dropped, so "[ Main ] x" names the section Main.
        if (line.size() >= 2 && line.front() == '[' && line.find(']') != std::string_view::npos) {
            std::string_view name = TrimBytes(line.substr(1, line.find(']') - 1));
            ini.sections_.push_back({std::string(name), {}});
            continue;
        }
        auto& target = ini.sections_.empty() ? ini.preamble_ : ini.sections_.back().lines;
        auto eq = line.find('=');
        // A key line needs an = that is not the first character and must not start with ;. Any
        // other line keeps its untrimmed bytes as text with an empty key.
        bool keyLine = eq != std::string_view::npos && eq > 0 && line.front() != ';';
        std::string key = keyLine ? std::string(TrimBytes(line.substr(0, eq))) : std::string();
        std::string text = keyLine ? std::string(TrimBytes(line.substr(eq + 1))) : std::string(raw);
        target.push_back({key, text});
    }
    return ini;
}

std::string IniFile::Serialize() const {
    std::string out;
    auto emit = [&out](const std::vector<Line>& lines) {
        // Key lines come back without spaces around =, so " a = b " is written as a=b.
        for (const auto& l : lines) out += (l.key.empty() ? l.text : l.key + "=" + l.text) + "\r\n";
    };
    emit(preamble_);
    for (const auto& s : sections_) {
        out += "[" + s.name + "]\r\n";
        emit(s.lines);
    }
    return out;
}

// With duplicate section names, the first one wins.
const IniFile::Section* IniFile::Find(std::string_view section) const {
    auto it = std::find_if(sections_.begin(), sections_.end(),
                           [&](const Section& s) { return SameName(s.name, section); });
    return it == sections_.end() ? nullptr : &*it;
}

IniFile::Section* IniFile::Find(std::string_view section) {
    return const_cast<Section*>(std::as_const(*this).Find(section));
}

std::optional<SJIS> IniFile::Value(std::string_view section, std::string_view key) const {
    const Section* s = Find(section);
    if (s == nullptr) return std::nullopt;
    for (const auto& l : s->lines) {
        // With duplicate keys, the first one is read, and Set changes only that one.
        if (!l.key.empty() && SameName(l.key, key)) return SJIS::FromBytes(l.text);
    }
    return std::nullopt;
}

void IniFile::Set(std::string_view section, std::string_view key, const SJIS& value) {
    Section* s = Find(section);
    // A missing section is appended at the end of the file under the given name.
    if (s == nullptr) {
        sections_.push_back({std::string(section), {}});
        s = &sections_.back();
    }
    for (auto& l : s->lines) {
        if (!l.key.empty() && SameName(l.key, key)) {
            l.text = value.bytes();
            return;
        }
    }
    // Keep blank lines that end a section after the new key.
    auto at = s->lines.end();
    // For example, with the lines k=1, blank, blank, the new key goes after k=1 and before both
    // blank lines.
    while (at != s->lines.begin() && (at - 1)->key.empty() && TrimBytes((at - 1)->text).empty())
        --at;
    s->lines.insert(at, {std::string(key), value.bytes()});
}

}  // namespace kep
