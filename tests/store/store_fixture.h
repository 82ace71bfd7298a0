#pragma once

#include <memory>
#include <string>

#include "store/database.h"
#include "store/panel_data.h"

namespace kep::testing {

// A fresh folder under /tmp, removed with everything in it at the end of the test.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  private:
    std::string dir_;
};

std::string FileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

// Name of plant i: "植物001" ... in Shift-JIS.
SJIS PlantName(int i);

// A relevé with the given plants (codes " 1" in every layer column) and identifier.
std::unique_ptr<Releve> MakeReleve(int plants, const std::string& identifier = "A-001",
                                   int layerCount = 5);

// A database with `count` relevés of `plants` plants each.
std::unique_ptr<Database> MakeDatabase(const std::string& path, int count, int plants);

// Record n of a file of fixed-size records.
std::string RecordAt(const std::string& path, std::size_t size, long long n);
// Replaces record n's bytes [offset, offset + text.size()) in place.
void PatchRecord(const std::string& path, std::size_t size, long long n, std::size_t offset,
                 const std::string& text);

}  // namespace kep::testing
