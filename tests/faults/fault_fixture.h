#pragma once

#include <string>
#include <vector>

#include "store/io_faults.h"

namespace kep::testing {

// Counts the disk operations from its making to its end and fails exactly the n-th one
// (1-based); 0 fails none, to count the operations of a run.
class FaultAt {
  public:
    explicit FaultAt(long long n);
    ~FaultAt();
    FaultAt(const FaultAt&) = delete;
    FaultAt& operator=(const FaultAt&) = delete;

    long long count() const { return count_; }
    bool fired() const { return failAt_ > 0 && count_ >= failAt_; }

  private:
    long long failAt_;
    long long count_ = 0;
};

// What a user can see of a database: for every relevé its site block and its plants, or
// its deleted state. A database that does not open shows no relevés.
std::vector<std::string> DatabaseState(const std::string& path);

// The inspection lines that tell of damage other than unreferenced sub records: shared
// records, links out of range, not numbers or looping, chains over 30 records. Only the
// whole-file part of the inspection counts, not the chain of the relevé on screen.
std::vector<std::string> DamageLines(const std::string& path);

// Names in a folder, sorted.
std::vector<std::string> FolderEntries(const std::string& dir);

}  // namespace kep::testing
