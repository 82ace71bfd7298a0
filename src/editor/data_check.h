#pragma once

#include <QString>
#include <vector>

#include "editor/plant_table.h"

namespace kep {

// Who asks for the check: the check command tells the user when nothing was found; the
// write path stays silent then.
enum class CheckSender { Command, WritePath };

// The data check of the plant table: blank names, duplicate names and dominance codes that
// are missing or hold characters outside "*+123456rce". It counts and marks; the question
// is MainForm::QueryDataCheck.
class DataCheck {
  public:
    // Rows 1..plantCount of the table with its layer columns.
    void Run(const PlantTable& table, int plantCount);

    int BlankNameCount() const { return blank_; }
    int DuplicateNameCount() const { return duplicate_; }
    int InvalidDominanceCount() const { return invalid_; }
    int Faults() const { return blank_ + duplicate_ + invalid_; }
    const std::vector<CheckMark>& Marks() const { return marks_; }

    // "植物名空白が 2 不正優占度が 3  件あります、無視しますか？"
    QString Message() const;

    void AddCheckMark(int column, int row, Colour colour);

  private:
    void CheckNames(const PlantTable& table, int n);
    void CheckCodes(const PlantTable& table, int n);

    int blank_ = 0;
    int duplicate_ = 0;
    int invalid_ = 0;
    std::vector<CheckMark> marks_;
};

}  // namespace kep
