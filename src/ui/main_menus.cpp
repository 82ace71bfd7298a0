/*
 * Builds the main window's menu bar from tables of items and keeps each action's enabled and
 * checked state in step with MainForm. Each Item carries a caption, a hint, a command callback and
 * optional checked and enabled predicates. Menu turns items into QActions and records each action
 * with its item. Render runs the predicates again for every recorded action whenever MainForm
 * signals a change of state or notebook. Commands go either to a MainForm click handler or to the
 * window-level callbacks in WindowCommands. Build must run before the first Render, because Render
 * only walks actions already recorded.
 */
#include "ui/main_menus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace kep {
namespace {

using Run = std::function<void()>;

}  // namespace

MainMenus::MainMenus(QMainWindow& window, MainForm& form, WindowCommands commands)
    : QObject(&window), window_(window), form_(form), commands_(std::move(commands)) {
    Build();
    connect(&form_, &MainForm::stateChanged, this, [this] { Render(); });
    connect(&form_, &MainForm::notebookChanged, this, [this] { Render(); });
    Render();
}

// When into is given, the menu becomes a submenu of it; otherwise it is a top-level menu on the
// window's bar.
QMenu* MainMenus::Menu(const QString& title, const std::vector<Item>& items, QMenu* into) {
    QMenu* menu = into ? into->addMenu(title) : window_.menuBar()->addMenu(title);
    for (const Item& item : items) {
        // A null name marks a separator; it gets no action and is not recorded, so Render never
        // sees it.
        if (item.name == nullptr) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(QString::fromUtf8(item.caption));
        a->setObjectName(QString::fromLatin1(item.name));
        a->setStatusTip(QString::fromUtf8(item.hint));
        a->setToolTip(QString::fromUtf8(item.hint));
        // An item is checkable only when it has a checked predicate; Render sets the mark itself.
        a->setCheckable(static_cast<bool>(item.checked));
        // The callback is captured by copy, so the connection does not depend on the items vector
        // passed in; an item without run gets no connection.
        if (item.run) connect(a, &QAction::triggered, this, [run = item.run] { run(); });
        // The item is kept beside its action so Render can run its predicates again later.
        actions_.emplace_back(a, item);
    }
    return menu;
}

void MainMenus::Build() {
    MainForm& f = form_;
    // call binds a MainForm member function to the form by reference, so the form must outlive
    // these menus.
    auto call = [&f](void (MainForm::*m)()) -> Run { return [&f, m] { (f.*m)(); }; };
    // on reads the Options flag each time it is asked, so a check mark shows the flag's current
    // value, not its value at build time.
    auto on = [&f](bool Options::*flag) { return [&f, flag] { return f.Opts().*flag; }; };
    // can asks MainForm at each Render whether the command is allowed now.
    auto can = [&f](Command c) { return [&f, c] { return f.IsEnabled(c); }; };
    // With a null name, caption and hint and empty callbacks, Menu turns this item into a
    // separator line.
    const Item sep{nullptr, nullptr, nullptr, {}, {}, {}};

    // Quit goes to the window's callback, not to MainForm; no item in this menu has an enabled
    // predicate.
    Menu(
        QStringLiteral("ファイル(&F)"),
        {{"NewFileItem", "新規ファイルを作成する", "", call(&MainForm::NewFileItemClick), {}, {}},
         {"FileOpenItem",
          "既存ファイルを開く",
          "Open DataBase File",
          call(&MainForm::FileOpenItemClick),
          {},
          {}},
         {"CloseFileItem",
          "現在のファイルを閉じる",
          "",
          call(&MainForm::CloseFileItemClick),
          {},
          {}},
         sep,
         {"ReadTextItem", "タグ無しテキスト読込み", "", call(&MainForm::ReadTextItemClick), {}, {}},
         {"ReadTaggedTextItem",
          "タグ付きテキスト読込み",
          "",
          call(&MainForm::ReadTaggedTextItemClick),
          {},
          {}},
         {"WriteTextItem",
          "タグ無しテキスト書出し",
          "",
          call(&MainForm::WriteTextItemClick),
          {},
          {}},
         {"WriteTaggedTextItem",
          "タグ付きテキスト書出し",
          "",
          call(&MainForm::WriteTaggedTextItemClick),
          {},
          {}},
         sep,
         {"FileCombItem", "別ファイルを統合する", "", call(&MainForm::FileCombItemClick), {}, {}},
         sep,
         {"QuitItem", "終了する", "プログラムを終了する", commands_.quit, {}, {}}});
    // Only row insertion and deletion are gated by MainForm's command state; the other edit items
    // are enabled whenever no range job runs.
    Menu(QStringLiteral("編集(&E)"), {{"CopyPlantNames",
                                       "入力表の植物名をコピー",
                                       "",
                                       call(&MainForm::CopyPlantNamesClick),
                                       {},
                                       {}},
                                      {"PastePlantsItem",
                                       "現位置に植物名をペースト",
                                       "",
                                       call(&MainForm::PastePlantsItemClick),
                                       {},
                                       {}},
                                      {"PaddingPlusItem",
                                       "最下層の空白を＋で埋める",
                                       "",
                                       call(&MainForm::PaddingPlusItemClick),
                                       {},
                                       {}},
                                      {"InsPlantLine",
                                       "この位置に植物行を挿入",
                                       "植物行挿入",
                                       call(&MainForm::InsPlantLineClick),
                                       {},
                                       can(Command::InsertRow)},
                                      {"DelPlantLine",
                                       "この位置の植物行を削除",
                                       "植物行削除",
                                       call(&MainForm::DelPlantLineClick),
                                       {},
                                       can(Command::DeleteRow)},
                                      sep,
                                      {"CheckVegData",
                                       "入力表の内容を検査",
                                       "データを検査",
                                       call(&MainForm::CheckVegDataClick),
                                       {},
                                       {}},
                                      {"Tokyo2WGSDatum",
                                       "Tokyo測地系をWGS84に変換",
                                       "",
                                       call(&MainForm::Tokyo2WGSDatumClick),
                                       {},
                                       {}}});
    // Adding, finishing, writing and deleting a record are each gated by their own Command, so
    // they follow the editor's mode; the two output items are not gated.
    Menu(QStringLiteral("レコード(&R)"),
         {{"AddRelItem",
           "レコードの新規追加を開始",
           "測定レコードを追加する",
           call(&MainForm::GotoAddItemClick),
           {},
           can(Command::AddNew)},
          {"FinishAddRecord",
           "レコードの追加を終了する",
           "",
           call(&MainForm::FinishAddRecordClick),
           {},
           can(Command::FinishAdd)},
          {"WriteRelItem",
           "表示中のレコードを書込",
           "Write or Rewrite Present Releve",
           call(&MainForm::WriteRelItemClick),
           {},
           can(Command::SaveToNext)},
          {"DeleteRelItem",
           "表示中のレコードを削除",
           "",
           call(&MainForm::DeleteRelItemClick),
           {},
           can(Command::DeleteRel)},
          sep,
          {"NoteSheetItem",
           "レコード単票を出力する",
           "",
           call(&MainForm::NoteSheetItemClick),
           {},
           {}},
          {"NoteListItem", "レコード一覧を出力する", "", call(&MainForm::NoteListItemClick), {}, {}}});
    // The tools menu is kept because the search and extraction menus are built into it as
    // submenus; its table ends in a separator, which sets them apart from its own items.
    QMenu* tools = Menu(
        QStringLiteral("ツール(&T)"),
        {{"LoadDicItem", "植物名リストを読込む", "", call(&MainForm::LoadDicItemClick), {}, {}},
         {"SaveDicItem", "植物名リストを書出す", "", call(&MainForm::SaveDicItemClick), {}, {}},
         sep,
         {"FileInspectItem",
          "ファイル構造を検査する",
          "",
          call(&MainForm::FileInspectItemClick),
          {},
          {}},
         sep});
    // Passing tools makes this menu a submenu of Tools rather than a menu on the bar.
    Menu(QStringLiteral("検索(&S)"),
         {{"FindPlantItem",
           "植物名でレコードを検索",
           "",
           call(&MainForm::FindPlantItemClick),
           {},
           {}},
          {"FindLocItem", "地名等でレコードを検索", "", call(&MainForm::FindLocItemClick), {}, {}}},
         tools);
    // The three Extract items take their check from MainForm's detail setting; saving is enabled
    // only while HasExtractionToSave reports something to write.
    Menu(QStringLiteral("抽出(&E)"),
         {{"Extract1",
           "位置情報のみ抽出",
           "",
           call(&MainForm::Extract1Click),
           [&f] { return f.Detail().extract1; },
           {}},
          {"Extract2",
           "位置； ＩＤ、日付",
           "",
           call(&MainForm::Extract2Click),
           [&f] { return f.Detail().extract2; },
           {}},
          {"Extract3",
           "位置； ＩＤ、日付、備考",
           "",
           call(&MainForm::Extract3Click),
           [&f] { return f.Detail().extract3; },
           {}},
          sep,
          {"MeshCodeItem", "植物で区画コードを抽出", "", call(&MainForm::MeshCodeItemClick), {}, {}},
          {"IdoKeidoItem", "植物で緯度経度を抽出", "", call(&MainForm::IdoKeidoItemClick), {}, {}},
          {"GPSPOTItem", "植物でGPS POT形式抽出", "", call(&MainForm::GPSPOTItemClick), {}, {}},
          sep,
          {"SaveExtractItem",
           "抽出結果をファイルに保存",
           "分布ファイル（grd, csv, pot）または GeoJSON",
           call(&MainForm::SaveExtractionItemClick),
           {},
           [&f] { return f.HasExtractionToSave(); }}},
         tools);
    // Each setting's check mark is read back from Options at every Render, so it shows whatever
    // value the click handler left.
    Menu(QStringLiteral("設定(&D)"),
         {{"SpCount",
           "出現種数を自動計算",
           "",
           call(&MainForm::SpCountClick),
           on(&Options::spCount),
           {}},
          {"DropList",
           "ドロップリストを使用",
           "",
           call(&MainForm::DropListClick),
           on(&Options::dropList),
           {}},
          {"AddList",
           "植物リストに自動追加",
           "",
           call(&MainForm::AddListClick),
           on(&Options::addList),
           {}},
          {"KanaName",
           "IMEを自動制御する",
           "",
           call(&MainForm::KanaNameClick),
           on(&Options::kanaName),
           {}},
          {"MinMessage",
           "最少限の警告にとどめる",
           "",
           call(&MainForm::MinMessageClick),
           on(&Options::minMessage),
           {}},
          {"MenueOfBeep",
           "植物入力時に音を出す",
           "",
           call(&MainForm::MenueOfBeepClick),
           on(&Options::menueOfBeep),
           {}},
          {"CheckAtRead",
           "読込時にデータを検査",
           "",
           call(&MainForm::CheckAtReadClick),
           on(&Options::checkAtRead),
           {}},
          {"NameOnly",
           "植物名のみ先行入力する",
           "",
           call(&MainForm::NameOnlyClick),
           on(&Options::nameOnly),
           {}},
          sep,
          {"HeaderWriteItem",
           "項目名をファイルに埋込む",
           "",
           call(&MainForm::HeaderWriteItemClick),
           {},
           {}},
          {"ReadSet", "設定を読込み、一括変更", "", commands_.readSettings, {}, {}}});
    // Sorting is enabled only while the notebook reports sortEnabled.
    Menu(QStringLiteral("ノート(&N)"),
         {{"OpenNote", "ノートを開く", "", call(&MainForm::OpenNoteClick), {}, {}},
          {"CloseNote", "ノートを閉じる", "", call(&MainForm::CloseNoteClick), {}, {}},
          {"SortNote",
           "ノートデータ整列",
           "",
           call(&MainForm::BtnSortLineClick),
           {},
           [&f] { return f.Note().sortEnabled(); }},
          {"NoteToClip", "クリップボードへ", "", call(&MainForm::AllCopyBtnClick), {}, {}},
          {"NoteToFile", "ファイルへ出力", "", call(&MainForm::BtnSaveFileClick), {}, {}}});
    // Help and About go to window-level callbacks; an empty callback leaves its item disabled.
    Menu(QStringLiteral("ヘルプ"),
         {{"ManualItem", "ヘルプ", "", commands_.help, {}, {}},
          {"VersionItem", "バージョン情報", "", commands_.about, {}, {}}});
}

void MainMenus::Render() {
    for (auto& [action, item] : actions_) {
        // While a range job runs every command waits for it.
        action->setEnabled(item.run && !form_.LongWorkRunning() &&
                           (!item.enabled || item.enabled()));
        // Only items with a checked predicate, which are the checkable ones, get their mark
        // updated.
        if (item.checked) action->setChecked(item.checked());
    }
}

// Finds an action by object name, which is the item's name, with a linear scan; returns nullptr
// when nothing matches, as for separators.
QAction* MainMenus::Action(const QString& objectName) const {
    for (const auto& [action, item] : actions_) {
        if (action->objectName() == objectName) return action;
    }
    return nullptr;
}

}  // namespace kep
