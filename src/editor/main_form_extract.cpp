// Distribution extraction: the panel, the detail items, the scan into the notebook and the
// saving of its result.
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "editor/main_form.h"
#include "editor/qt_text.h"
#include "editor/walk_progress.h"
#include "search/extraction.h"
#include "search/geojson.h"

namespace kep {
namespace {

// Used as the notebook caption for every extraction.
constexpr const char* kExtractionCaption = "分布データ";
// Offered as the second filter of the save dialog, after the distribution file's own filter.
const QString kGeoJsonFilter = QStringLiteral("GeoJSON (*.geojson)");

// Panel rows are numbered 1 to 3 and stored at index row - 1; the setters ignore any other number.
bool IsRow(int row) {
    return row >= 1 && row <= 3;
}

}  // namespace

void MainForm::Extract1Click() {
    // Emit lets the view read the new detail level.
    detail_.Click(1);
    Emit();
}

void MainForm::Extract2Click() {
    detail_.Click(2);
    Emit();
}

void MainForm::Extract3Click() {
    detail_.Click(3);
    Emit();
}

void MainForm::MeshCodeItemClick() {
    // The menu items open the panel in forms 0, 1 and 2; SetExtractionForm clamps to the same
    // range.
    OpenExtractionPanel(0);
}

void MainForm::IdoKeidoItemClick() {
    OpenExtractionPanel(1);
}

void MainForm::GPSPOTItemClick() {
    OpenExtractionPanel(2);
}

void MainForm::OpenExtractionPanel(int form) {
    extraction_.visible = true;
    extraction_.form = form;
    // Counters are reset on each opening, while the rows keep what was typed before.
    extraction_.searched = extraction_.found = QStringLiteral("0");
    for (const char* box : {"EditName1", "EditName2", "EditName3"}) {
        platform_.SetInputMode(QString::fromLatin1(box), InputMode::Katakana);
    }
    emit extractionPanelChanged();
}

void MainForm::SetExtractionName(int row, const QString& text) {
    // Names are cut to kNameWidth characters.
    if (IsRow(row)) extraction_.rows[row - 1].name = text.left(kNameWidth);
}

void MainForm::SetExtractionCover(int row, const QString& text) {
    if (IsRow(row)) extraction_.rows[row - 1].cover = text;
}

void MainForm::SetExtractionOperator(int row, PlantOperator op) {
    if (IsRow(row)) extraction_.rows[row - 1].op = op;
}

void MainForm::SetExtractionForm(int form) {
    // An out-of-range form is pinned, so 5 becomes 2 and -1 becomes 0.
    extraction_.form = std::clamp(form, 0, 2);
}

void MainForm::BtnExitExtrctClick() {
    extraction_.visible = false;
    emit extractionPanelChanged();
}

// The rows as the scan takes them. A row that takes no part (row 2 without a name, row 3
// without row 2) is not checked: what is typed there cannot change the result.
std::optional<ExtractionCondition> MainForm::ExtractionConditionFromPanel() {
    const auto& rows = extraction_.rows;
    // Row 1 always takes part. Row 2 takes part when it has a name, and row 3 only when rows 2 and
    // 3 both have names.
    const bool takesPart[3] = {true, !rows[1].name.isEmpty(),
                               !rows[1].name.isEmpty() && !rows[2].name.isEmpty()};
    ExtractionCondition condition;
    for (int i = 0; i < 3; ++i) {
        PlantConditionInput in =
            MakePlantCondition(rows[i].name.toStdString(), rows[i].cover.toStdString(), rows[i].op);
        if (in.error.empty()) {
            condition[i] = in.row;
        } else if (takesPart[i]) {
            platform_.Warning(QString::fromStdString(in.error));
            return std::nullopt;
        } else {
            // An unused row that does not parse keeps only its name, so its bad cover or operator
            // cannot stop the scan.
            condition[i].name = ToSjis(rows[i].name);
        }
    }
    // The rows are checked together only after each has passed on its own.
    if (std::string message = CheckExtractionCondition(condition); !message.empty()) {
        platform_.Warning(QString::fromStdString(message));
        return std::nullopt;
    }
    return condition;
}

void MainForm::FindDistrGrid() {
    if (!DatabaseOpen()) {
        platform_.Information(QStringLiteral("データファイルが用意されていません"));
        return;
    }
    const auto condition = ExtractionConditionFromPanel();
    if (!condition) return;
    ExtractionRequest request;
    request.condition = *condition;
    request.kind = extraction_.Kind();
    request.detail = detail_.Level();
    // A datum text beginning with 'T' selects the Tokyo datum.
    request.tokyoDatum = panel_.Datum().startsWith(QLatin1Char('T'));
    request.databaseName = ToSjis(DatabaseBaseName(state_.databaseName));
    // Counters are zeroed and the notebook opened before the scan, so the user sees progress from
    // the start.
    extraction_.searched = extraction_.found = QStringLiteral("0");
    emit extractionPanelChanged();
    OpenMemoForm(kExtractionCaption, NotebookMode::Extraction);

    auto result = std::make_shared<ExtractionResult>();
    long long examined = 0;
    {
        BusyCursor busy(platform_);
        // Sequential reads stay active only within this block, together with the busy cursor and
        // the progress dialog.
        SequentialReads ahead(*db_);
        WalkProgress progress(platform_, 1, RecordCount(), [this](long long n) {
            extraction_.searched = QString::number(n);
            emit extractionPanelChanged();
        });
        *result = kep::FindDistrGrid(*db_, request, WalkReleve(), std::ref(progress));
        // When the scan is cancelled, the last reported record was not finished and is not
        // counted. The max below turns a Last of 0 into 0 rather than -1.
        examined = result->cancelled ? progress.Last() - 1 : progress.Last();
    }
    notebook_.Add(result->lines);
    extraction_.searched = QString::number(std::max(0LL, examined));
    extraction_.found = QString::number(result->matchCount);
    extraction_.visible = false;
    // The result is kept for saving; its kind picks the file name and filter later.
    lastExtraction_ = result;
    lastExtractionKind_ = request.kind;
    emit extractionPanelChanged();
    emit notebookChanged();
    Emit();
    // An error is shown only after the partial results are in the notebook and the counters.
    if (!result->error.empty()) platform_.Error(QString::fromStdString(result->error));
}

bool MainForm::HasExtractionToSave() const {
    // Once the notebook leaves Extraction mode, the kept result is no longer offered for saving.
    return lastExtraction_ != nullptr && notebook_.mode() == NotebookMode::Extraction;
}

FileDialogRequest MainForm::ExtractionSaveRequest() const {
    FileDialogRequest request;
    // With no extraction the request stays empty.
    if (!lastExtraction_) return request;
    const ExtractionSaveName name =
        ExtractionSaveNameFor(lastExtractionKind_, lastExtraction_->title);
    request.filters = {QString::fromStdString(name.filterName + " (" + name.pattern + ")"),
                       kGeoJsonFilter};
    request.fileName = ToQString(name.fileName);
    request.directory = dialogDirectory_;
    return request;
}

void MainForm::SaveExtractionItemClick() {
    if (!HasExtractionToSave()) {
        platform_.Information(QStringLiteral("保存する抽出結果がありません"));
        return;
    }
    if (const auto path = platform_.SaveFileName(ExtractionSaveRequest())) SaveExtractionTo(*path);
}

bool MainForm::SaveExtractionTo(const QString& path) {
    // The suffix test ignores case, so ".GeoJSON" also writes points.
    if (!path.endsWith(QStringLiteral(".geojson"), Qt::CaseInsensitive)) {
        // The notebook's lines as they stand, the user's edits included, to exactly that name.
        return SaveNoteTo(path);
    }
    // The overwrite question is asked here only for GeoJSON; any other name goes to SaveNoteTo.
    if (QFileInfo::exists(path)) {
        Question q{QStringLiteral("同名のファイルがあります、書き換えますか？"), Buttons::YesAbort};
        if (platform_.Ask(q) != Answer::Yes) return false;
    }
    return WriteGeoJson(path);
}

bool MainForm::WriteGeoJson(const QString& path) {
    if (!lastExtraction_) return false;
    const GeoJsonText json = ExtractionGeoJson(*lastExtraction_);
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit. A failed open, a short write or a failed
    // commit all leave the existing file as it was and report an error.
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(json.text.data(), static_cast<qint64>(json.text.size())) ==
                             static_cast<qint64>(json.text.size()) &&
                         file.commit();
    if (!written) {
        platform_.Error(QStringLiteral("ファイルに書き込めません: ") + path);
        return false;
    }
    // Records whose position could not be read are left out and counted; the user is told how
    // many.
    if (json.skipped > 0) {
        platform_.Information(
            QStringLiteral("位置情報が読めない %1 レコードは書き出していません").arg(json.skipped));
    }
    return true;
}

}  // namespace kep
