/*
 * Runs one text import across several calls. Start opens the file, runs the chosen reader's check,
 * writes its lines into the notebook and shows the first relevé. ReadNext then shows one more
 * relevé per call, and Finish closes the file. Between calls the session keeps the open
 * LineReader, the format that picks the reader, and next_, the ReaderStart that each read begins
 * from and that each relevé read advances. ReadNext returns false while no file is open, for
 * example after Finish or a failed Start.
 */
#include "editor/text_import_session.h"

#include "editor/main_form.h"
#include "editor/qt_text.h"
#include "textio/import_messages.h"
#include "textio/text_rules.h"

namespace kep {

// Any format other than Tagged uses the untagged reader.
ImportFormat& TextImportSession::Reader() {
    if (format_ == TextFormat::Tagged) return tagged_;
    return untagged_;
}

void TextImportSession::AddNotes(MainForm& form, const std::vector<SJIS>& notes) {
    // Skips the notebook refresh when there is nothing to add.
    if (notes.empty()) return;
    form.Note().Add(notes);
    form.NoteLinesChanged();
}

bool TextImportSession::Start(MainForm& form, const std::string& path, TextFormat format) {
    format_ = format;
    // Replacing in_ closes any file still open from an earlier import.
    in_ = std::make_unique<LineReader>(path);
    if (!in_->IsOpen()) {
        in_.reset();
        platform_.Error(QStringLiteral("ファイルを開けません：") + QString::fromStdString(path));
        return false;
    }
    // expected_ keeps the number of relevés the check counted; Expected reports it.
    ImportCheck check = Reader().Check(*in_, form.LayerCount());
    expected_ = check.releves;
    form.OpenMemoForm(format == TextFormat::Tagged ? "タグ付き、変換" : "タグなし、変換",
                      NotebookMode::ImportCheck);
    AddNotes(form, check.lines);
    if (check.fatal) {
        // A layer count the table cannot be laid out for: nothing is read, the file closes
        // and the notebook keeps the lines that say why.
        AddNotes(form, {Note(msg::kImportStopped)});
        // The layout flag changes after the lines were added, so the notebook is told again.
        form.Note().SetImportLayout(false);
        form.NoteLinesChanged();
        in_.reset();
        platform_.Warning(
            QStringLiteral("読み込めない行があるため、読込みを中止しました。"
                           "ノートをご覧ください。"));
        return false;
    }
    if (check.headerFound) form.TakeImportHeader(check.header);
    // The first relevé starts from the panel's current kST and kDM bytes and today's date as
    // yyyyMMdd.
    next_ = ReaderStart{form.Panel().Bytes(kST), form.Panel().Bytes(kDM),
                        platform_.Today().toString(QStringLiteral("yyyyMMdd")).toStdString()};
    // Auto-read is enabled before the first read. If nothing can be shown, Finish closes the file
    // and auto-read is turned off again.
    form.SetAutoReadEnabled(true);
    if (ReadNext(form)) return true;
    Finish(form);
    form.SetAutoReadEnabled(false);
    return false;
}

bool TextImportSession::ReadNext(MainForm& form) {
    if (in_ == nullptr) return false;
    // Skipped sections loop here, so one call shows at most one relevé and never returns on a
    // passed-over section.
    for (;;) {
        ReadResult read = Reader().ReadOne(*in_, next_);
        AddNotes(form, read.notes);
        switch (read.status) {
            case ReadStatus::End:
            // Returning false does not close the file; Start follows it with Finish.
            case ReadStatus::Stopped:
                return false;
            case ReadStatus::Skipped:
                continue;
            case ReadStatus::Releve:
                // next_ advances from this relevé, carrying today's date, before the relevé is
                // shown.
                next_ = read.releve.Next(next_.today);
                form.ShowImportedReleve(read.releve);
                return true;
        }
    }
}

void TextImportSession::Finish(MainForm&) {
    in_.reset();
    expected_ = 0;
}

}  // namespace kep
