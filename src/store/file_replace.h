#pragma once

#include <string>

namespace kep {

// Writes bytes to path through a temporary file beside it, synced before it takes the
// file's place: a failed or interrupted write leaves the previous file whole. Gives the
// system's reason on failure, empty on success.
std::string ReplaceFile(const std::string& path, const std::string& bytes);

}  // namespace kep
