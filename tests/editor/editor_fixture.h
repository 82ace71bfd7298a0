#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>
#include <string>
#include <vector>

#include "editor/main_form.h"
#include "scripted_platform.h"

namespace kep::test {

// One plant of a fixture relevé: its name and its codes by layer column (1-based).
struct PlantSpec {
    std::string name;
    std::vector<std::string> codes;
};

struct ReleveSpec {
    std::string rn;
    std::vector<PlantSpec> plants;
    char layer = '5';
    bool deleted = false;
    std::map<int, std::string> fields{};  // further site fields by field number (kLA ...)
};

// A relevé with n plants named "Plant 1" .. "Plant n", each "+" in the first layer.
ReleveSpec Plants(const std::string& rn, int n);

// Given a temporary folder, a scripted platform and a main form over them.
class EditorTest : public ::testing::Test {
  public:
    std::string PathOf(const std::string& name) const;
    // A database built with the store: the relevés in order, deleted ones marked so.
    std::string MakeDatabase(const std::string& name, const std::vector<ReleveSpec>& releves,
                             int headerLayers = 5);
    // Opens path through the menu command and its dialog.
    void OpenThroughMenu(const std::string& path);
    // What the store reads back for relevé n of the open database.
    Releve ReadBack(long long n, int* plants = nullptr) const;
    // The user types a site field / a plant row.
    void Type(int field, const QString& text) { form.FieldEdited(field, text); }
    void TypePlant(int row, const QString& name, const QStringList& codes);
    std::string SiteText(const Releve& r, int field) const;

    QTemporaryDir dir;
    ScriptedPlatform platform;
    MainForm form{platform};
};

}  // namespace kep::test
