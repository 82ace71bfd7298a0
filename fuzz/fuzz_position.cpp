// The map viewer's clipboard text.
#include <cstdint>
#include <string_view>

#include "geo/kashmir_position.h"

// The same unchecked bytes go to both parsers, and the results are thrown away.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    kep::ReadKashmirPosition(text);
    kep::RoundHalfEven(text);
    return 0;
}
