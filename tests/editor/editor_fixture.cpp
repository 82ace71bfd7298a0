/*
 * Builds databases and drives the editor for the editor tests. MakeDatabase writes relevés
 * straight through Database, with fixed dates and dominance digit 2, and marks deleted ones only
 * after all are written. OpenThroughMenu, TypePlant and ReadBack go through the form and the fake
 * platform, the way a user would.
 */
#include "editor_fixture.h"

#include "editor/qt_text.h"
#include "text/fixed_width.h"

namespace kep::test {

ReleveSpec Plants(const std::string& rn, int n) {
    ReleveSpec given{rn, {}};
    // Each plant gets "+" in its first layer only, with names running from "Plant 1" to "Plant n".
    for (int i = 1; i <= n; ++i) given.plants.push_back({"Plant " + std::to_string(i), {"+"}});
    return given;
}

std::string EditorTest::PathOf(const std::string& name) const {
    return dir.filePath(QString::fromStdString(name)).toStdString();
}

std::string EditorTest::MakeDatabase(const std::string& name,
                                     const std::vector<ReleveSpec>& releves, int headerLayers) {
    // headerLayers sets the layer count stored in the database header.
    const std::string path = PathOf(name);
    Database db;
    ItemNames items = ItemNames::Defaults();
    items.layerCount = headerLayers;
    EXPECT_TRUE(db.CreateDatabase(path, items));
    // One Releve is reused for every spec, so its site block and plant rows are reset each time.
    auto r = std::make_unique<Releve>();
    for (const ReleveSpec& given : releves) {
        r->site = SiteBlock();
        r->site.SetField(kCR, SJIS::Ascii("20010514"));
        r->site.SetField(kED, SJIS::Ascii("20010514"));
        r->site.SetField(kRN, ToSjis(given.rn));
        r->site.SetField(kST, SJIS::FromBytes(std::string(1, given.layer)));
        r->site.SetField(kDM, SJIS::Ascii("2"));
        // Fields given in the spec are set after the fixed ones and can replace them.
        for (const auto& [field, text] : given.fields) r->site.SetField(field, ToSjis(text));
        r->ClearPlantArray();
        // A layer character such as '5' becomes the number 5 for LayerPositionsFor.
        const int layer = given.layer - '0';
        const auto positions = LayerPositionsFor(layer);
        int i = 0;
        for (const PlantSpec& p : given.plants) {
            Onesp& e = r->plants[++i];
            PadRightTo(ToSjis(p.name), e.nam);
            // Codes beyond the positions for that layer count are dropped.
            for (std::size_t j = 0; j < p.codes.size() && j < positions.size(); ++j) {
                e.SetCode(positions[j], NormalizedCode(ToSjis(p.codes[j])).view());
            }
        }
        r->plantCount = i;
        r->filled = std::max(r->filled, i);  // the next relevé's clearing covers these rows
        // Writing at RecordCount()+1 appends, so the nth spec becomes record n.
        EXPECT_EQ(db.WriteReleve(db.RecordCount() + 1, *r), StoreError::None);
    }
    // Deletion waits until every relevé is written, so record numbers match the spec order.
    for (std::size_t n = 0; n < releves.size(); ++n) {
        if (releves[n].deleted) {
            EXPECT_EQ(db.MarkDeleted(n + 1, DeletedSiteBlock("20010514", '5', '2')),
                      StoreError::None);
        }
    }
    db.CloseDatabase();
    return path;
}

void EditorTest::OpenThroughMenu(const std::string& path) {
    platform.ExpectFileDialog(QString::fromStdString(path));
    form.FileOpenItemClick();
}

// Opens the form's current database separately and reads record n; the plant count is returned
// through plants when it is given.
Releve EditorTest::ReadBack(long long n, int* plants) const {
    Database db;
    EXPECT_TRUE(db.OpenDatabase(form.DatabaseName()));
    auto r = std::make_unique<Releve>();
    const int count = db.ReadReleve(n, *r);
    if (plants != nullptr) *plants = count;
    return *r;
}

void EditorTest::TypePlant(int row, const QString& name, const QStringList& codes) {
    // Cell edits go through the same handler as edits typed into the table.
    form.PlantsTableCellEdited(row, 1, name);
    for (int j = 0; j < codes.size(); ++j) form.PlantsTableCellEdited(row, j + 2, codes[j]);
}

std::string EditorTest::SiteText(const Releve& r, int field) const {
    return DisplayText(r.site.Field(field));
}

}  // namespace kep::test
