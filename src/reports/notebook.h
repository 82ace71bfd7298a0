#pragma once

#include <functional>
#include <string>
#include <vector>

#include "text/sjis.h"

namespace kep {

// How a caller opens the notebook: the inspection keeps caption and text, the others replace
// them; reports turn sorting off, the extraction turns it on.
enum class NotebookMode { Inspection = 0, ImportCheck = 1, Report = 2, Extraction = 3 };

// The notebook's text: lines of Shift-JIS, a caption and the few switches the window shows.
// The window (and its printing) is the editor's business; this is only the text and its rules.
class Notebook {
  public:
    static constexpr const char* kDefaultCaption = "　KEP5 Data Notebook";

    void Open(const std::string& captionUtf8, NotebookMode mode);
    void Clear() { lines_.clear(); }
    // Appends a line; a line break inside it starts a further line (CR LF, CR or LF).
    void Add(const SJIS& line);
    void Add(const std::vector<SJIS>& lines);
    void DeleteFirstLine();
    // The import buttons instead of the toolbar, or back (opening for the user, the end of
    // an import).
    void SetImportLayout(bool on) { importLayout_ = on; }

    const std::vector<SJIS>& lines() const { return lines_; }
    std::vector<SJIS>& lines() { return lines_; }  // the user's edits
    const std::string& caption() const { return caption_; }
    NotebookMode mode() const { return mode_; }
    bool sortEnabled() const { return sortEnabled_; }
    bool importLayout() const { return importLayout_; }

    // Sorts lines 3..n-1 (1-based); the first two and the last stay. Nothing below 4 lines.
    // The window passes its locale's collation; the default folds ASCII letter case only.
    using LineLess = std::function<bool(const SJIS&, const SJIS&)>;
    void SortLines(const LineLess& less = {});

    // The file the save command writes: every line, the last included, ends in CR LF.
    std::string FileBytes() const;
    // Writes FileBytes to path through a temporary file beside it, so a failed write leaves
    // the previous file. Gives the message for the user, or empty on success.
    std::string SaveTo(const std::string& path) const;

  private:
    std::vector<SJIS> lines_;
    std::string caption_ = kDefaultCaption;
    NotebookMode mode_ = NotebookMode::Inspection;
    bool sortEnabled_ = true;
    bool importLayout_ = false;
};

// Case-insensitive for ASCII letters, byte order otherwise.
bool AsciiCaseLess(const SJIS& a, const SJIS& b);

}  // namespace kep
