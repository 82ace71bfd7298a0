#pragma once

#include <span>
#include <string_view>

namespace kep {

// Japanese plant names (katakana, UTF-8) the generated relevés are drawn from, by the
// layer they usually grow in. The commonest species come first in each list.
std::span<const std::string_view> TreeNames();
std::span<const std::string_view> ShrubNames();
std::span<const std::string_view> HerbNames();
std::span<const std::string_view> MossNames();

}  // namespace kep
