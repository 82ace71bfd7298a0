// A settings file: parsed, read over the built-in values, written back and read again.
#include <cstdint>
#include <string>
#include <vector>

#include "app/ini_file.h"
#include "app/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kep::IniFile ini =
        kep::IniFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> errors;
    kep::Settings settings = kep::ReadSettings(ini, kep::Settings::BuiltIn(), errors);
    kep::WriteSettings(settings, ini);
    kep::IniFile again = kep::IniFile::Parse(ini.Serialize());
    kep::ReadSettings(again, settings, errors);
    return 0;
}
