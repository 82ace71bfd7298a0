// Text export as the window runs it: the file menu's two write commands open the range
// panel, whose OK button writes the chosen relevés.
#include <QFileInfo>

#include "editor/long_work.h"
#include "editor/main_form.h"
#include "editor/qt_text.h"
#include "textio/export_range.h"

namespace kep {
namespace {

// One caption serves the range panel, the save dialog and the findings notebook of an export.
QString ExportTitle(TextFormat format) {
    return format == TextFormat::Tagged ? QStringLiteral("タグ付きテキストを出力")
                                        : QStringLiteral("タグ無しテキストを出力");
}

}  // namespace

// Starts an untagged export. It returns early during long work, without a database, or when
// unsaved data isn't resolved; otherwise it enters jwritetxt, registers ExportRange as that job's
// range operation and opens the range panel.
void MainForm::WriteTextItemClick() {
    if (longWork_) return;
    if (!DatabaseOpen()) {
        platform_.Information(QStringLiteral("データファイルが用意されていません"));
        return;
    }
    // The range job ends by showing the last relevé of the range.
    if (!GuardUnsaved()) return;
    ChangeJob(JobType::jwritetxt);
    SetRangeOperation(JobType::jwritetxt, [this](long long first, long long last) {
        ExportRange(TextFormat::Untagged, first, last);
    });
    GetRange(ExportTitle(TextFormat::Untagged), state_.currentRecord, RecordCount());
}

// Same sequence for the tagged format under jwritetagged.
void MainForm::WriteTaggedTextItemClick() {
    if (longWork_) return;
    if (!DatabaseOpen()) {
        platform_.Information(QStringLiteral("データファイルが用意されていません"));
        return;
    }
    if (!GuardUnsaved()) return;
    ChangeJob(JobType::jwritetagged);
    SetRangeOperation(JobType::jwritetagged, [this](long long first, long long last) {
        ExportRange(TextFormat::Tagged, first, last);
    });
    GetRange(ExportTitle(TextFormat::Tagged), state_.currentRecord, RecordCount());
}

// The file an export writes: the name chosen, its extension made ".txt" (a "-tag.txt" name
// stays as it is); an existing file is replaced only when the user says so.
std::optional<QString> MainForm::ExportTarget(TextFormat format) {
    const bool tagged = format == TextFormat::Tagged;
    // The dialog's proposed name is the database name with the format's ending; it opens in the
    // last dialog directory.
    FileDialogRequest request{
        ExportTitle(format),
        {tagged ? QStringLiteral("タグ付きテキストファイル (*-tag.txt)")
                : QStringLiteral("タグ無しテキストファイル (*.txt)")},
        0,
        QString(),
        QString::fromStdString(ChangeFileExt(state_.databaseName, tagged ? "-tag.txt" : ".txt")),
        dialogDirectory_};
    platform_.SetInputMode(QStringLiteral("MainForm"), InputMode::Off);
    const auto chosen = platform_.SaveFileName(request);
    if (!chosen) return std::nullopt;
    // The existence check below runs on this renamed path, so the question concerns the file that
    // will actually be written.
    QString target = QString::fromStdString(ChangeFileExt(chosen->toStdString(), ".txt"));
    if (QFileInfo::exists(target)) {
        Question q{QStringLiteral("同名のファイルがあります、書き換えますか？"), Buttons::YesAbort};
        if (platform_.Ask(q) != Answer::Yes) return std::nullopt;
    }
    return target;
}

void MainForm::ExportRange(TextFormat format, long long first, long long last) {
    const auto target = ExportTarget(format);
    if (!target) return;
    ExportResult result;
    {
        // The scope is given longWork_, which both write commands and BtnSaveFileClick check so
        // they return early.
        LongWork work(longWork_, platform_);
        Emit();
        // The header takes the ST and DM bytes currently in the panel, not the values in state_.
        const ExportHeader header{HeaderItems(), panel_.Bytes(kST), panel_.Bytes(kDM)};
        // For first 11 and last 20, total is 10, and record 15 reports step 5 of 10; max keeps
        // total at least 1.
        const long long total = std::max(1LL, last - first + 1);
        const RangeProgress progress = [&](long long record) {
            const QString text =
                QStringLiteral("テキスト出力中：レコード %1 / %2").arg(record).arg(last);
            return platform_.StepProgress(text, record - first + 1, total);
        };
        const std::string path = target->toStdString();
        result = format == TextFormat::Tagged
                     ? WriteTaggedFile(*db_, first, last, header, path, progress)
                     : WriteTextFile(*db_, first, last, header, path, progress);
        // EndProgress runs inside the LongWork scope, before any outcome is shown.
        platform_.EndProgress();
    }
    // Findings or a cancellation open an extraction notebook; after a cancel, a line gives the
    // count written and the last record reached.
    if (!result.findings.empty() || result.cancelled) {
        OpenMemoForm(ExportTitle(format).toStdString(), NotebookMode::Extraction);
        notebook_.Add(result.findings);
        if (result.cancelled) {
            notebook_.Add(ToSjis(QStringLiteral("　中止しました、書出し済みのレコード %1 件 "
                                                "(レコード %2 から %3 まで)")
                                     .arg(result.written)
                                     .arg(first)
                                     .arg(result.lastRecord)));
        }
        emit notebookChanged();
    }
    // A failed write is reported as an error even after the notebook was shown; the completion
    // notice appears only for a successful export that was not cancelled.
    if (!result.ok) {
        platform_.Error(QStringLiteral("ファイルに書き込めません：") + *target +
                        QStringLiteral("\n") + QString::fromStdString(result.error));
        return;
    }
    if (!result.cancelled) platform_.Information(QStringLiteral("ファイル出力終了"));
}

}  // namespace kep
