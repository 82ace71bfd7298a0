#pragma once

#include <string>

namespace kep {

class MainForm;

// Which of the two text formats a file is read as (decided by the command, not the file).
enum class TextFormat { Untagged, Tagged };

// The text import as the window drives it: the import job reads one relevé after another
// into the site panel and the plant table, and every relevé goes through the same write
// command as typed data. The formats themselves live in textio/; a session adapts one of
// them to the window. MainForm calls these hooks; without a session installed the import
// commands and dropped text files say that the import is not available.
class ImportSession {
  public:
    virtual ~ImportSession() = default;

    // Opens the file and runs the check pass; false leaves the window as it was.
    virtual bool Start(MainForm& form, const std::string& path, TextFormat format) = 0;
    // Puts the next relevé of the file on screen (after a write in an import job); false at
    // the end of the file, after which the form finishes the import.
    virtual bool ReadNext(MainForm& form) = 0;
    // Closes the file (finish-add in an import job).
    virtual void Finish(MainForm& form) = 0;
    // Relevés the check found in the file: the length of the import's progress.
    virtual long long Expected() const { return 0; }
};

}  // namespace kep
