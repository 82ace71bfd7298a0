#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

#include "editor/data_check.h"
#include "editor/editor_state.h"
#include "editor/import_session.h"
#include "editor/job.h"
#include "editor/names/name_entry.h"
#include "editor/names/name_list.h"
#include "editor/plant_table.h"
#include "editor/platform.h"
#include "editor/record_selector.h"
#include "editor/search_panels.h"
#include "editor/site_panel.h"
#include "geo/mesh_rounding.h"
#include "reports/notebook.h"
#include "search/extraction.h"
#include "store/database.h"
#include "textio/imported_releve.h"

namespace kep {

class WalkProgress;

// The record-range panel GetRangePanel as the view shows it.
// Keys the name entry box hands to the model; every other key acts on the box itself.
enum class NameBoxKey { Enter, Backspace, PageUp, PageDown };

struct RangePanel {
    bool visible = false;
    QString title;          // LabelAGetRange
    long long start = 1;    // EditRange1
    long long end = 1;      // EditRange2
    long long maximum = 1;  // both spin edits accept 1 .. maximum
    bool thisRecVisible = false;
};

// The main window without a widget: the shared state, the current relevé and every command
// of the window under its handler name. Views forward user events here and render the
// components (SitePanel, PlantTable, RecordSelector) and the state read through the getters.
class MainForm : public QObject {
    Q_OBJECT
  public:
    explicit MainForm(Platform& platform, QObject* parent = nullptr);
    ~MainForm() override;

    // Components and shared state.
    SitePanel& Panel() { return panel_; }
    PlantTable& Table() { return table_; }
    RecordSelector& Selector() { return selector_; }
    const DataCheck& Check() const { return check_; }
    const EditorState& State() const { return state_; }
    Options& Opts() { return options_; }
    const Database& Db() const { return *db_; }
    const Releve& CurrentReleve() const { return *releve_; }

    JobType Job() const { return state_.job; }
    QString JobCaption() const;
    bool DatabaseOpen() const { return db_->IsOpen(); }
    const std::string& DatabaseName() const { return state_.databaseName; }
    long long RecordCount() const { return db_->RecordCount(); }
    long long SubRecordCount() const { return db_->SubRecordCount(); }
    long long CurrentRecord() const { return state_.currentRecord; }
    int PlantCount() const { return state_.plantCount; }
    int LayerCount() const { return state_.layerCount; }
    int DomDigits() const { return state_.domDigits; }
    bool Changed() const { return state_.Changed(); }
    bool CheckAccepted() const { return state_.checkAccepted; }

    // What the view shows besides the panel and the table.
    QString PresentFile() const { return presentFile_; }
    QString PresentMaxRec() const { return QString::number(presentMaxRec_); }
    long long EditN() const { return editN_; }
    int SpeciesCounter() const { return speciesCounter_; }  // LabelSpN
    bool NameBoxDropDown() const { return nameBoxDropDown_; }
    // BtnUsePldn: "on" while DropList is on, "off" while it is off.
    QString DropListCaption() const;
    bool IsEnabled(Command command) const;
    const RangePanel& Range() const { return range_; }
    QString DialogDirectory() const { return dialogDirectory_; }

    // Filled by the settings reader and the view.
    void SetDatabaseName(const std::string& path) { state_.databaseName = path; }
    void SetDialogDirectory(const QString& dir) { dialogDirectory_ = dir; }
    void SetWindowPosition(int left, int top);
    void SetItemNames(const ItemNames& items);
    void SetDatabaseTitle(const SJIS& title) { state_.databaseTitle = title; }
    void SetSearchKind(int kind) { state_.searchKind = kind; }
    // The layer count in force; one outside 0, 1, 2, 3, 5, 7 is refused with a message.
    bool SetLayerCount(int layerCount);
    void SetImportedSpeciesCount(int count);
    void SetImportSession(ImportSession* session) { import_ = session; }
    void SetAutoReadEnabled(bool on);
    // The operation the range panel's OK button runs in a report or export job.
    using RangeOperation = std::function<void(long long first, long long last)>;
    void SetRangeOperation(JobType job, RangeOperation operation);

    // Job modes.
    void ChangeJob(JobType job);

    // File commands.
    void NewFileItemClick();
    void FileOpenItemClick();
    // FileOpenItemClick without the dialog (start-up, a dropped file): opens path.
    bool OpenDatabaseFile(const std::string& path);
    void CloseFileItemClick();
    void HeaderWriteItemClick();
    void FileCombItemClick();
    void FilesDropped(const QStringList& paths);
    // Asks about unsaved data and closes the database; false when the window must stay.
    bool QuitItemClick();

    // Record workflow.
    void ShowReleve(int highlightField, int tableRow);
    void JumpToScrollBarEnter();
    // The user moved the record scroll bar.
    void JumpToScrollBarScrolled(long long position);
    void JumpToScrollBarChange();
    bool IFDatachanged();
    void GotoAddItemClick();
    void FinishAddRecordClick();
    void WriteRelItemClick();
    bool WriteFromScreen();
    void DeleteRelItemClick();
    void BtnClsClick();

    // Record-range panel.
    void GetRange(const QString& title, long long start, long long end);
    void SetRangeValues(long long start, long long end);
    void BtnRangeOKClick();
    void BtnThisRecClick();
    void BtnRangeCancelClick();

    // Site panel: the user's edits and keys.
    void FieldEdited(int field, const QString& text);
    // The field the key moves the focus to, or kFocusStay.
    int FieldKeyDown(int field, NavKey key);
    void NumberOfSpeciesChange();
    void LabelSpNClick();

    // Plant table: the user's keys, cells and commands.
    void PlantsTableKeyDown(TableKey key);
    void PlantsTableKeyPress(QChar ch);
    void PlantsTableEnter();
    void PlantsTableCellEdited(int row, int column, const QString& text);
    void PlantsTableDragDrop(int fromRow, int fromColumn, int toRow, int toColumn);
    void InsPlantLineClick();
    void DelPlantLineClick();
    void PastePlantsItemClick();
    void CopyPlantNamesClick();
    void PaddingPlusItemClick();

    // Plant name list and the name entry box GetNameList. The view shows NameBox().Text()
    // with its highlight after nameBoxChanged and forwards what the user does in the box.
    NameList& Names() { return names_; }
    const NameEntry& NameBox() const { return nameBox_; }
    // Status bar panels 3 (name list source) and 4 ("ready", then "N=…").
    QString StatusPanel3() const { return statusPanel3_; }
    QString StatusPanel4() const { return statusPanel4_; }
    // The name list file in force (settings NameList/NameFile); stored back on quit.
    QString NameFile() const { return nameFile_; }
    void SetNameFile(const QString& path) { nameFile_ = path; }
    // The input method the name box asks for when it gets the focus.
    InputMode NameBoxInputMode() const { return nameBoxMode_; }
    // DropList from the settings file: the option, the box style and the button follow.
    void SetDropList(bool on);
    void LoadNameList();
    void LoadDicItemClick();
    void SaveDicItemClick();
    void DropListClick();
    void AddListClick();
    void KanaNameClick();
    void GetNameListEnter();
    // Characters the user typed into the box, or what the input method committed.
    void GetNameListChange(const QString& typed);
    // An entry chosen from the open list.
    void GetNameListChoose(int index);
    // Any other change of the box text by the user (cut, paste, deleting inside the text).
    void GetNameListEdit(const QString& text);
    void GetNameListKeyDown(NameBoxKey key);
    void GetNameListExit();

    // Site position: latitude, datum, grid code, datum shift and the map-viewer position.
    void EditDatumChange(const QString& text);
    void Label7Click();
    void PmenuTo2ndClick();
    void PmenuTo5baiClick();
    void Tokyo2WGSDatumClick();
    void KashmirClick();

    // Data check.
    void CheckVegDataClick();
    void RunDataCheck();
    void QueryDataCheck(CheckSender sender);

    // Notebook: the one text sink of checks, reports, extraction and inspection. Range walks
    // read into a relevé of their own, so the one on screen and its chain stay together.
    Notebook& Note() { return notebook_; }
    const Notebook& Note() const { return notebook_; }
    bool NotebookVisible() const { return notebookVisible_; }
    // Shows the notebook for a caller: mode Inspection keeps caption and text, the others
    // replace them (the view sizes and places the window by the mode).
    void OpenMemoForm(const std::string& titleUtf8, NotebookMode mode);
    void OpenNoteClick();
    // The menu's close: hides the notebook and shows the current relevé again, unless the
    // screen holds typed data, which is never read over.
    void CloseNoteClick();
    // The notebook's own close button: only hides it.
    void MemoCloseBtnClick();

    // Option toggles of the settings menu: each inverts its mark; DropList and KanaName also
    // act at once. NameOnly is never stored.
    void SpCountClick();
    void MinMessageClick();
    void MenueOfBeepClick();
    void CheckAtReadClick();
    void NameOnlyClick();
    void CheckBoxNewClick(bool checked);

    // What a settings file sets (start-up and ReadSetClick).
    void SetOptions(const Options& options);
    void SetDomDigits(int digits);
    // The layer count of a settings file: the selector, the table's columns and the height
    // and cover fields; false (with a message) for a count the table cannot show.
    bool SetLayerSetting(int layerCount);

  signals:
    // The notebook was opened (with the mode the caller gave), hidden, or its text changed.
    void notebookChanged();
    // Job, file status, record number, counters or enabled commands changed.
    void stateChanged();
    // The view puts the focus there (a site field number or a kFocus value).
    void focusRequested(int target, const QString& nameBoxText);
    void rangePanelChanged();
    // The name box text or its highlight changed; openList asks the drop-down to open.
    void nameBoxChanged(bool openList);
    // Status bar panel 3 or 4 changed.
    void nameStatusChanged();

  private:
    QString Today() const;
    std::optional<BoxPosition> At(int dx, int dy) const;
    void ClearPlotData();
    void ShowDeletedState();
    void ShowEmptyReleve();
    void DisplayFileStatus();
    void UpdateSelectorRange();
    void MoveSelectorTo(long long position);
    void CloseFile();
    bool ReopenDatabase();
    ItemNames HeaderItems() const;
    bool GuardUnsaved();
    bool WriteCurrent(bool fromQuestion);
    void AfterWrite();
    int LastNamedRow() const;
    bool LayerCountFromStored(char digit);
    void EditLayerChange(const QString& text);
    void EditDomTypeChange(const QString& text);
    void OnPlantCountChanged();
    void ActOn(const TableOutcome& outcome);
    void MarkSpeciesField();
    void CombineRange(long long first, long long last);
    bool StartImport(const QString& path, TextFormat format);
    void Emit() { emit stateChanged(); }
    void ApplyAddJobInputModes();
    void OnCurrentCellChanged(int column);
    void SetNameStatus(const QString& panel3, const QString& panel4);
    void ApplyNameBoxEdit(const NameBoxEdit& edit);
    void ApplyNameEnter(const NameEnterResult& result);
    void NameBoxEnterKey();
    bool SaveNameListTo(const QString& path);
    void ApplyChangeRule(int field);
    void Edit5Change();
    void SetPosition(const PositionTexts& position);

    Platform& platform_;
    EditorState state_;
    Options options_;
    SitePanel panel_{state_};
    PlantTable table_{state_};
    RecordSelector selector_;
    DataCheck check_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<Database> other_;  // the other database of a merge
    std::unique_ptr<Releve> releve_;   // the current relevé: site block, plants, chain
    ImportSession* import_ = nullptr;
    std::map<JobType, RangeOperation> rangeOperations_;
    RangePanel range_;
    Notebook notebook_;
    bool notebookVisible_ = false;
    NameList names_;
    NameEntry nameBox_{names_};
    QString statusPanel3_ = QStringLiteral("Internal List");
    QString statusPanel4_ = QStringLiteral("ready");
    InputMode nameBoxMode_ = InputMode::Katakana;
    QString pendingTyped_;  // a character typed in the name column, carried into the box

    QString presentFile_ = QStringLiteral("NoName");
    long long presentMaxRec_ = 0;
    long long editN_ = 1;
    int speciesCounter_ = 0;
    bool nameBoxDropDown_ = false;
    bool autoRead_ = false;
    QString dialogDirectory_;
    int windowLeft_ = 50;
    int windowTop_ = 50;
    QString nameFile_;

    // ---- Text interchange and the notebook's own commands --------------------------------
    // (main_form_text.cpp, main_form_import.cpp, main_form_note.cpp)
  public:
    // File menu: the two imports ask for a file, the two exports open the range panel.
    void ReadTextItemClick();
    void ReadTaggedTextItemClick();
    void WriteTextItemClick();
    void WriteTaggedTextItemClick();
    // Starts an import of path in the current import job.
    bool ReadText(const QString& path);
    // The notebook's import buttons: "順次" stores the shown relevé and shows the next,
    // "全部" (and the window's "全書") stores it and all that follow, "終了" ends the import
    // and drops the relevé shown but not stored.
    void OneConvTextClick();
    void AutoConvTextClick();
    void FinishReadTextClick();
    // The import session puts a relevé read from the file on screen as a new record.
    void ShowImportedReleve(const ImportedReleve& releve);
    // Item names and selectors of a file's header section, taken into an empty database.
    void TakeImportHeader(const HeaderSection& header);
    // A range job or an import of all relevés is running: every command waits.
    bool LongWorkRunning() const { return longWork_; }

    // Notebook commands of the toolbar and the menu ノート(&N).
    void BtnSaveFileClick();  // NoteToFile too
    void AllCopyBtnClick();   // NoteToClip too
    void BtnSortLineClick();  // SortNote too
    void BtnFontDialogClick();
    void PrintMemoBtn1Click();  // the print dialog, which also prints to a PDF file
    void PrintPreviewClick();
    // The user edited the notebook's text.
    void NoteEdited(const QStringList& lines);
    // Callers that added lines to Note() let the window show them.
    void NoteLinesChanged() { emit notebookChanged(); }
    // The text's font (the window shows it, printing uses it).
    FontChoice NoteFont() const { return noteFont_; }
    // The file name and filter the next notebook save offers (the extraction presets its
    // output file this way).
    void PresetNoteSave(const QStringList& filters, int filterIndex, const QString& fileName);

  signals:
    // The notebook was opened for a caller (the NotebookMode as int) or by OpenNote (-1):
    // the window sizes and places itself accordingly.
    void notebookOpened(int mode);

  private:
    void ExportRange(TextFormat format, long long first, long long last);
    std::optional<QString> ExportTarget(TextFormat format);
    bool SaveNoteTo(const QString& path);
    void PrintNote(PrintRequest::Target target);
    void EndOfImportShown();
    QString ImportProgressText(long long stored) const;

    std::unique_ptr<ImportSession> ownImport_;  // the import the window uses by default
    bool longWork_ = false;
    FontChoice noteFont_{QStringLiteral("ＭＳ 明朝"), 9};
    FontChoice noteFontDialog_{QStringLiteral("Tahoma"), 8};
    FileDialogRequest noteSave_;

    // ---- search, distribution extraction, reports and inspection --------------------
  public:
    // The search job: SearchPanel with its word box and buttons. The panel shows only while
    // the search job lasts.
    const SearchPanelState& SearchPanel() const { return search_; }
    bool SearchPanelVisible() const { return search_.visible && state_.job == JobType::jsearch; }
    void FindPlantItemClick();
    void FindLocItemClick();
    void GetSearchWord();
    void EditSearchWordChange(const QString& text);
    void BtnToSearchClick();
    void BtnSearchTopClick();
    void BtnCanceSearchClick();

    // The extraction panel Panel_ToExtract and the extraction menu.
    const ExtractionPanelState& ExtractionPanel() const { return extraction_; }
    const ExtractionDetail& Detail() const { return detail_; }
    void Extract1Click();
    void Extract2Click();
    void Extract3Click();
    void MeshCodeItemClick();
    void IdoKeidoItemClick();
    void GPSPOTItemClick();
    void SetExtractionName(int row, const QString& text);
    void SetExtractionCover(int row, const QString& text);
    void SetExtractionOperator(int row, PlantOperator op);
    void SetExtractionForm(int form);
    // The start button BtnStartExtrct.
    void FindDistrGrid();
    void BtnExitExtrctClick();
    // While the notebook holds an extraction: the save dialog offers its distribution file
    // and GeoJSON; a ".geojson" name writes the matching relevés as points, any other name
    // the notebook's lines.
    bool HasExtractionToSave() const;
    FileDialogRequest ExtractionSaveRequest() const;
    void SaveExtractionItemClick();
    bool SaveExtractionTo(const QString& path);

    // Reports through the range panel, and the structure inspection, into the notebook.
    void NoteSheetItemClick();
    void NoteListItemClick();
    void NoteSheet(long long first, long long last);
    void NoteList(long long first, long long last);
    // A report over relevés first..last into the notebook: the range checked, both files
    // read ahead, a progress dialog while report runs.
    void RangeReport(const std::string& title, long long first, long long last,
                     const std::function<std::vector<SJIS>(WalkProgress&)>& report);
    void FileInspectItemClick();

  signals:
    void searchPanelChanged();
    void extractionPanelChanged();
    // A search hit in the plant table: the view scrolls the row to the top.
    void plantRowToTop(int row);

  private:
    void RunSearch(long long from);
    void ShowSearchHit(long long record, int field, int row);
    void EndSearchWithoutHit();
    void OpenExtractionPanel(int form);
    std::optional<ExtractionCondition> ExtractionConditionFromPanel();
    bool WriteGeoJson(const QString& path);
    // Range walks read here, so the relevé on screen and its chain stay together.
    Releve& WalkReleve();

    SearchPanelState search_;
    ExtractionPanelState extraction_;
    ExtractionDetail detail_;
    std::unique_ptr<Releve> walk_;
    std::shared_ptr<const ExtractionResult> lastExtraction_;
    ExtractionKind lastExtractionKind_ = ExtractionKind::Grid;
};

}  // namespace kep
