#pragma once

#include <memory>

#include "editor/import_session.h"
#include "editor/platform.h"
#include "textio/imported_releve.h"
#include "textio/line_reader.h"
#include "textio/tagged_reader.h"
#include "textio/text_reader.h"

namespace kep {

// The window's text import over the readers of textio: the file stays open from the check
// to the end of the import, the check's lines go into the notebook, and each relevé read
// is put on screen for the write command. A section the reader cannot make a relevé of
// (no plant lines, cut off by the end of the file) is passed over with a notebook line, so
// neither "順次" nor "全部" can get stuck on it.
class TextImportSession : public ImportSession {
  public:
    explicit TextImportSession(Platform& platform) : platform_(platform) {}

    bool Start(MainForm& form, const std::string& path, TextFormat format) override;
    bool ReadNext(MainForm& form) override;
    void Finish(MainForm& form) override;
    long long Expected() const override { return expected_; }

    bool FileOpen() const { return in_ != nullptr; }

  private:
    ImportFormat& Reader();
    void AddNotes(MainForm& form, const std::vector<SJIS>& notes);

    Platform& platform_;
    std::unique_ptr<LineReader> in_;
    TaggedReader tagged_;
    // The untagged layout a file without header section is read in is the one the previous
    // import found: one reader for the life of the window.
    TextReader untagged_;
    TextFormat format_ = TextFormat::Tagged;
    ReaderStart next_;
    long long expected_ = 0;
};

}  // namespace kep
