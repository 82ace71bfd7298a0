/*
 * Moves values between a Settings and the main window, in both directions. ApplySettings pushes
 * each group through MainForm and WindowPort setters. For items, options and selectors, helpers
 * read the form's current struct, overwrite only the fields the settings file keeps, and set it
 * back. CollectSettings reads the same groups into a fresh Settings. Choice lists of fields 11 to
 * 14 correspond to edItems[0] to edItems[3].
 */
#include "app/settings_apply.h"

#include <QFileInfo>

#include "editor/qt_text.h"
#include "text/numbers.h"

namespace kep {
namespace {

constexpr int kLastItem = 34;
// edItems[i] belongs to field kFirstChoiceField + i; for example, edItems[3] is field 14.
constexpr int kFirstChoiceField = 11;

QStringList ToList(const std::vector<SJIS>& items) {
    QStringList list;
    for (const SJIS& item : items) list << ToQString(item);
    return list;
}

std::vector<SJIS> FromList(const QStringList& list) {
    std::vector<SJIS> items;
    for (const QString& item : list) items.push_back(ToSjis(item));
    return items;
}

// The settings file joins folder and file name; an empty folder leaves the name alone.
std::string DatabasePathOf(const Settings& s) {
    const std::string dir = FromSjis(s.directory);
    const std::string file = FromSjis(s.dataFile);
    if (dir.empty() || file.empty()) return file;
    return dir + "/" + file;
}

void ApplyItems(const Settings& s, MainForm& form) {
    // Starts from the panel's current names, so any entries outside kFirstItem to kLastItem keep
    // their values.
    ItemNames items = form.Panel().Items();
    for (int f = kFirstItem; f <= kLastItem; ++f) {
        items.names[f] = s.itemNames[f];
        items.inUse[f] = s.itemInUse[f];
    }
    form.SetItemNames(items);
}

void ApplyOptions(const Settings& s, MainForm& form) {
    // Starts from the form's current options, so fields the settings file does not store are kept.
    Options o = form.Opts();
    o.checkBoxNew = s.checkBoxNew;
    o.kanaName = s.kanaName;
    o.dropList = s.dropList;
    o.addList = s.addList;
    o.menueOfBeep = s.menueOfBeep;
    o.spCount = s.spCount;
    o.checkAtRead = s.checkAtRead;
    o.minMessage = s.minMessage;
    form.SetOptions(o);
}

// Layer and DomType hold integers by now: the reader replaced any other text by its default.
void ApplySelectors(const Settings& s, MainForm& form) {
    // A parse failure skips the setter and leaves the window's current value.
    if (auto layer = StrictInt(s.layer.view())) form.SetLayerSetting(static_cast<int>(*layer));
    if (auto dom = StrictInt(s.domType.view())) form.SetDomDigits(static_cast<int>(*dom));
    form.Panel().SetDatum(ToQString(s.datum));
}

}  // namespace

void ApplySettings(const Settings& s, MainForm& form, WindowPort& window, bool keepDatabaseName) {
    form.SetDialogDirectory(ToQString(s.directory));
    // When keepDatabaseName is set, the name of the pair already open is left as it is.
    if (!keepDatabaseName) form.SetDatabaseName(DatabasePathOf(s));
    form.SetNameFile(ToQString(s.nameFile));
    window.SetFonts(
        {{ToQString(s.fontName), s.fontSize}, {ToQString(s.printFontName), s.printFontSize}});
    form.SetDatabaseTitle(s.title);
    ApplyItems(s, form);
    ApplySelectors(s, form);
    ApplyOptions(s, form);
    for (int i = 0; i < 4; ++i)
        form.Panel().SetChoices(kFirstChoiceField + i, ToList(s.edItems[i]));
    // Passed in the order left, top, width, height; the window clamps the result onto its screen.
    window.SetGeometry({s.left, s.top, s.width, s.height});
}

Settings CollectSettings(MainForm& form, const WindowPort& window) {
    Settings s;
    s.directory = ToSjis(form.DialogDirectory());
    // Only the file name is kept. On the next start, DatabasePathOf joins it with the dialog
    // directory, not with the folder the database came from.
    s.dataFile = ToSjis(QFileInfo(QString::fromStdString(form.DatabaseName())).fileName());
    s.nameFile = ToSjis(form.NameFile());
    const WindowFonts fonts = window.Fonts();
    s.fontName = ToSjis(fonts.field.family);
    s.fontSize = fonts.field.pointSize;
    s.printFontName = ToSjis(fonts.remark.family);
    s.printFontSize = fonts.remark.pointSize;
    s.title = form.State().databaseTitle;
    const ItemNames& items = form.Panel().Items();
    for (int f = kFirstItem; f <= kLastItem; ++f) {
        s.itemInUse[f] = items.inUse[f];
        s.itemNames[f] = items.names[f];
    }
    // Taken as the panel's text, which may not be an integer; the next ReadSettings checks it and
    // falls back if needed.
    s.layer = ToSjis(form.Panel().Text(kST));
    s.domType = ToSjis(form.Panel().Text(kDM));
    s.datum = ToSjis(form.Panel().Datum());
    const Options& o = form.Opts();
    s.checkBoxNew = o.checkBoxNew;
    s.kanaName = o.kanaName;
    s.dropList = o.dropList;
    s.addList = o.addList;
    s.menueOfBeep = o.menueOfBeep;
    s.spCount = o.spCount;
    s.checkAtRead = o.checkAtRead;
    s.minMessage = o.minMessage;
    for (int i = 0; i < 4; ++i)
        s.edItems[i] = FromList(form.Panel().Choices(kFirstChoiceField + i));
    const WindowGeometry g = window.Geometry();
    s.left = g.left;
    s.top = g.top;
    s.width = g.width;
    s.height = g.height;
    return s;
}

}  // namespace kep
