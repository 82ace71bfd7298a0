#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "store/database.h"

namespace kep::testing {

// One plant row as typed: name and the cells of the layer columns (UTF-8).
struct PlantInput {
    std::string name;
    std::vector<std::string> cells;
};

// A relevé as typed into the panel: field texts by field number (UTF-8), layer count, plants.
struct ReleveInput {
    std::map<int, std::string> fields;
    int layers = 5;
    std::vector<PlantInput> plants;
};

// The relevé the window would store from that screen (dates default to 20240501/20240502).
std::unique_ptr<Releve> BuildReleve(const ReleveInput& input);

// A database in a fresh folder under /tmp, removed at the end.
class TempDatabase {
  public:
    explicit TempDatabase(const std::string& name = "kanto");
    ~TempDatabase();
    TempDatabase(const TempDatabase&) = delete;
    TempDatabase& operator=(const TempDatabase&) = delete;

    Database& db() { return db_; }
    const std::string& path() const { return path_; }
    // Appends the relevé; returns its number.
    long long Add(const ReleveInput& input);
    // Marks relevé n deleted.
    void Delete(long long n);
    // Leaves relevé n without plants (its first plant name blank).
    void EmptyPlants(long long n);

  private:
    std::string dir_;
    std::string path_;
    Database db_;
};

std::string ReadFile(const std::string& path);

}  // namespace kep::testing
