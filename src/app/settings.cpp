/*
 * Maps Settings fields to and from INI keys in both directions. ReadSettings pulls each key
 * through a Reader whose helpers leave the target untouched when a key is missing or cannot be
 * parsed, so a default-made Settings, plus the caller's present item flags and captions, supplies
 * every fallback. WriteSettings sets the same keys in the same order through IniFile::Set.
 * Booleans are stored as "1" or "0", integers in decimal, and the four Ed item lists as comma text
 * that SplitCommaText splits again on read.
 */
#include "app/settings.h"

#include <cstdio>

#include "text/comma_text.h"
#include "text/fixed_width.h"
#include "text/numbers.h"

namespace kep {
namespace {

// Loops run from kFirstItem to this value inclusive and index itemInUse and itemNames by field
// number.
constexpr int kLastItem = 34;
// Entry i holds the key for Settings::edItems[i].
const char* const kEdItemKeys[4] = {"Ed11Items", "Ed12Items", "Ed13Items", "Ed14Items"};

class Reader {
  public:
    explicit Reader(const IniFile& ini) : ini_(ini) {}

    // A key that is present but has an empty value still overwrites the target, with an empty
    // SJIS.
    void Text(const char* section, const char* key, SJIS& value) const {
        if (auto v = ini_.Value(section, key)) value = *v;
    }
    // Text that is not an integer, or an integer outside the int32 range such as "99999999999",
    // leaves the target at its previous value.
    void Integer(const char* section, const char* key, int& value) const {
        auto v = ini_.Value(section, key);
        if (!v) return;
        auto n = StrictInt(v->view());
        if (n && *n >= INT32_MIN && *n <= INT32_MAX) value = static_cast<int>(*n);
    }
    // Any nonzero integer reads as true, so "2" and "-1" both give true. Text such as "True" is
    // not an integer and leaves the target unchanged.
    void Boolean(const char* section, const char* key, bool& value) const {
        auto v = ini_.Value(section, key);
        if (!v) return;
        if (auto n = StrictInt(v->view())) value = *n != 0;
    }
    // A selector text that must hold an integer.
    void NumberText(const char* key, SJIS& value, const char* fallback,
                    std::vector<std::string>& errors) const {
        // A missing key leaves the default "5" or "2", which passes the check. Only a value that
        // is present but not an integer is reported and then replaced by the fallback.
        Text("Item", key, value);
        if (StrictInt(value.view())) return;
        errors.push_back(ConversionErrorMessage(FromSjis(value)));
        value = SJIS::Ascii(fallback);
    }

  private:
    const IniFile& ini_;
};

// Uses the same "1" or "0" form that Boolean reads back through StrictInt.
SJIS Bool(bool b) {
    return SJIS::Ascii(b ? "1" : "0");
}
SJIS Int(int n) {
    return SJIS::Ascii(std::to_string(n));
}

}  // namespace

// "%02d" pads the field number, so (2, "flg") gives "C02flg" and (34, "str") gives "C34str". The
// 16-byte buffer fits these six characters and the terminator.
std::string ItemKey(int field, const char* suffix) {
    char key[16];
    std::snprintf(key, sizeof key, "C%02d%s", field, suffix);
    return key;
}

Settings Settings::BuiltIn() {
    Settings s;
    // Clears the folder and file names that a default-made Settings would otherwise carry.
    s.directory = s.dataFile = s.nameFile = SJIS();
    for (int f = kFirstItem; f <= kLastItem; ++f) {
        s.itemInUse[f] = true;
        s.itemNames[f] = ToSjis(DefaultItemName(f));
    }
    s.minMessage = true;
    return s;
}

Settings ReadSettings(const IniFile& ini, const Settings& present,
                      std::vector<std::string>& errors) {
    Reader r(ini);
    // Apart from the two item arrays copied below, every field starts at the struct default, not
    // at the present value.
    Settings s;
    s.itemInUse = present.itemInUse;
    s.itemNames = present.itemNames;
    r.Text("DataDir", "Directory", s.directory);
    r.Text("DataFile", "DataFile", s.dataFile);
    r.Text("NameList", "NameFile", s.nameFile);
    r.Text("Table", "FontName", s.fontName);
    r.Integer("Table", "FontSize", s.fontSize);
    r.Text("Table", "PrintFontName", s.printFontName);
    r.Integer("Table", "PrintFontSize", s.printFontSize);
    r.Text("Table", "Title", s.title);
    for (int f = kFirstItem; f <= kLastItem; ++f) {
        r.Boolean("Item", ItemKey(f, "flg").c_str(), s.itemInUse[f]);
        r.Text("Item", ItemKey(f, "str").c_str(), s.itemNames[f]);
    }
    // Both selectors are read from the Item section; their fallbacks match the struct defaults.
    r.NumberText("Layer", s.layer, "5", errors);
    r.NumberText("DomType", s.domType, "2", errors);
    r.Text("Item", "Datum", s.datum);
    r.Boolean("Item", "CheckBoxNew", s.checkBoxNew);
    r.Boolean("Item", "KanaName", s.kanaName);
    r.Boolean("Item", "DropList", s.dropList);
    r.Boolean("Item", "AddList", s.addList);
    r.Boolean("Item", "MenueOfBeep", s.menueOfBeep);
    r.Boolean("Item", "SpCount", s.spCount);
    r.Boolean("Item", "CheckAtRead", s.checkAtRead);
    r.Boolean("Item", "MinMessage", s.minMessage);
    for (int i = 0; i < 4; ++i) {
        auto v = ini.Value("Item", kEdItemKeys[i]);
        // A missing key leaves the list empty rather than keeping any earlier list.
        s.edItems[i].clear();
        if (v) {
            for (auto& item : SplitCommaText(v->view()))
                s.edItems[i].push_back(SJIS::FromBytes(item));
        }
    }
    // Geometry is taken as stored; fitting it onto the screen is left to the window.
    r.Integer("WinSize", "Top", s.top);
    r.Integer("WinSize", "Left", s.left);
    r.Integer("WinSize", "Height", s.height);
    r.Integer("WinSize", "Width", s.width);
    return s;
}

// Every key is set even when it equals its default, so the file always ends up holding the full
// set.
void WriteSettings(const Settings& s, IniFile& ini) {
    ini.Set("DataDir", "Directory", s.directory);
    ini.Set("DataFile", "DataFile", s.dataFile);
    ini.Set("NameList", "NameFile", s.nameFile);
    ini.Set("Table", "FontName", s.fontName);
    ini.Set("Table", "FontSize", Int(s.fontSize));
    ini.Set("Table", "PrintFontName", s.printFontName);
    ini.Set("Table", "PrintFontSize", Int(s.printFontSize));
    ini.Set("Table", "Title", s.title);
    for (int f = kFirstItem; f <= kLastItem; ++f) {
        ini.Set("Item", ItemKey(f, "flg"), Bool(s.itemInUse[f]));
        ini.Set("Item", ItemKey(f, "str"), s.itemNames[f]);
    }
    ini.Set("Item", "Layer", s.layer);
    ini.Set("Item", "DomType", s.domType);
    ini.Set("Item", "Datum", s.datum);
    ini.Set("Item", "CheckBoxNew", Bool(s.checkBoxNew));
    ini.Set("Item", "KanaName", Bool(s.kanaName));
    ini.Set("Item", "DropList", Bool(s.dropList));
    ini.Set("Item", "AddList", Bool(s.addList));
    ini.Set("Item", "MenueOfBeep", Bool(s.menueOfBeep));
    ini.Set("Item", "SpCount", Bool(s.spCount));
    ini.Set("Item", "CheckAtRead", Bool(s.checkAtRead));
    ini.Set("Item", "MinMessage", Bool(s.minMessage));
    for (int i = 0; i < 4; ++i) {
        std::vector<std::string> items;
        for (const SJIS& item : s.edItems[i]) items.push_back(item.bytes());
        // Items are joined with CommaText, the reverse of the SplitCommaText used on read.
        ini.Set("Item", kEdItemKeys[i], SJIS::FromBytes(CommaText(items)));
    }
    ini.Set("WinSize", "Top", Int(s.top));
    ini.Set("WinSize", "Left", Int(s.left));
    ini.Set("WinSize", "Height", Int(s.height));
    ini.Set("WinSize", "Width", Int(s.width));
}

}  // namespace kep
