#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "store/database.h"
#include "textio/import_format.h"
#include "textio/import_run.h"

namespace kep::testing {

// One plant of a relevé built in a test: name and the layer cells in table order (UTF-8).
struct TestPlant {
    std::string name;
    std::vector<std::string> cells;
};

// A relevé as typed on screen; fields by number in UTF-8, empty ones left blank.
struct TestReleve {
    std::vector<std::pair<int, std::string>> fields;
    int layerCount = 5;
    std::vector<TestPlant> plants;
};

// Stores r as a new relevé of db through the screen-to-record step.
void AppendReleve(Database& db, const TestReleve& r);

// A relevé with Japanese site texts and n plants, every plant present in each layer column.
TestReleve JapaneseReleve(const std::string& id, int layerCount, int plants);

// Text of a file given as UTF-8 lines, stored in Shift-JIS with CR LF.
std::string SjisLines(const std::vector<std::string>& utf8Lines);

// Everything one import gives: the check, and each read until the end of the file.
struct ImportTrace {
    ImportCheck check;
    std::vector<ReadResult> reads;                // the last one is End or Stopped
    std::vector<std::string> CheckLines() const;  // the check's lines in UTF-8
};
ImportTrace TraceImport(ImportFormat& format, const std::string& fileBytes, int layerCount = 5);

// The screen form of the relevés read (status Releve only).
std::vector<ImportedReleve> ReadReleves(ImportFormat& format, const std::string& fileBytes);

// UTF-8 of a Shift-JIS text.
std::string Utf8(const SJIS& text);

}  // namespace kep::testing
