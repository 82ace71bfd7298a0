#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kep {

// Which settings file a start reads: none given, the program's own; an argument ending in
// ".ini" in any letter case, that file with ".ini"; any other argument, none at all.
std::optional<std::string> SettingsFileToRead(const std::vector<std::string>& args,
                                              const std::string& ownSettingsFile);
// A first argument that names an existing database file (".kpx" or ".kep", any letter case).
std::optional<std::string> DatabaseFileArgument(const std::vector<std::string>& args);

// The program's own settings file: beside the program (its path with ".ini") when that
// folder is writable, otherwise in the user's configuration folder.
std::string OwnSettingsFile(const std::string& programPath);

// An existing file whose name matches in another letter case, or path itself.
std::string FindFileIgnoringCase(const std::string& path);

// Reads a settings file; none when it does not exist, cannot be read or is too large to
// be a settings file (then tooLarge is set).
std::optional<std::string> ReadSettingsBytes(const std::string& path, bool* tooLarge = nullptr);

// Writes all bytes or nothing: a failed write leaves the previous file.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace kep
