#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/ini_file.h"
#include "store/item_header.h"
#include "store/releve.h"
#include "text/sjis.h"

namespace kep {

// Everything the settings file keeps, as the bytes it holds (Shift-JIS). A default-made
// Settings holds the values a settings file gives for missing keys.
struct Settings {
    SJIS directory = SJIS::Ascii("c:\\Data\\Veg");
    SJIS dataFile = SJIS::Ascii("NoName.kpx");
    SJIS nameFile = SJIS::Ascii("WameiList.txt");
    SJIS fontName = ToSjis("ＭＳ 明朝");
    int fontSize = 9;
    SJIS printFontName = ToSjis("ＭＳ 明朝");
    int printFontSize = 10;
    SJIS title = SJIS::Ascii("Orlavy Database");
    std::array<bool, kFieldCount> itemInUse{};  // field numbers 2..34
    std::array<SJIS, kFieldCount> itemNames;    // field numbers 2..34
    SJIS layer = SJIS::Ascii("5");
    SJIS domType = SJIS::Ascii("2");
    SJIS datum = SJIS::Ascii("WGS84");
    bool checkBoxNew = false;
    bool kanaName = true;
    bool dropList = true;
    bool addList = true;
    bool menueOfBeep = true;
    bool spCount = true;
    bool checkAtRead = false;
    bool minMessage = false;
    std::array<std::vector<SJIS>, 4> edItems;  // choice lists of Edit11..Edit14
    int top = 50;
    int left = 50;
    int height = 560;
    int width = 790;

    // The window's values before any settings file is read: every item in use with its
    // built-in caption, MinMessage on, and no database or name list named.
    static Settings BuiltIn();
};

// Reads a settings file over the present values: a missing key gives its default, except
// the item keys, which keep the present flag and caption. A Layer or DomType that is not an
// integer adds the conversion-error message to errors and takes its default.
Settings ReadSettings(const IniFile& ini, const Settings& present,
                      std::vector<std::string>& errors);

// Writes every key, in the file's key order, replacing values in place.
void WriteSettings(const Settings& settings, IniFile& ini);

// "C02flg" ... "C34str"
std::string ItemKey(int field, const char* suffix);

}  // namespace kep
