#pragma once

#include <string>

#include "editor/job.h"
#include "text/sjis.h"

namespace kep {

// The state the whole window shares, defined once. MainForm owns it; the site panel and
// the plant table hold a reference and change the flags that belong to them.
// RecordCount, SubRecordCount and whether the pair is open are the open Database's own
// counts (MainForm::RecordCount() ...), never a copy that could drift.
struct EditorState {
    JobType job = JobType::jold;
    std::string databaseName = "NoName.kpx";  // main file of the pair that is open
    bool otherDatabaseOpen = false;           // the other pair of a merge
    long long currentRecord = 0;
    int plantCount = 0;
    int importedSpeciesCount = 0;
    int layerCount = 5;
    int domDigits = 2;
    bool siteChanged = false;
    bool tableChanged = false;
    bool rowsChanged = false;
    bool checkAccepted = false;
    int searchKind = 0;
    SJIS databaseTitle = SJIS::Ascii("Orlavy Database");

    bool Changed() const { return siteChanged || tableChanged || rowsChanged; }
};

// The option toggles of the settings menu, read by their consumers when they act.
// Built-in states (no settings file read).
struct Options {
    bool spCount = true;       // 出現種数を自動計算
    bool dropList = true;      // ドロップリストを使用
    bool addList = true;       // 植物リストに自動追加
    bool kanaName = true;      // IMEを自動制御する
    bool minMessage = true;    // 最少限の警告にとどめる
    bool menueOfBeep = true;   // 植物入力時に音を出す
    bool checkAtRead = false;  // 読込時にデータを検査
    bool nameOnly = false;     // 植物名のみ先行入力する (never stored)
    bool checkBoxNew = false;  // CheckBoxNew: add on a blank sheet
};

// A 24-bit colour; views turn it into their own colour type.
struct Colour {
    int red = 255;
    int green = 255;
    int blue = 255;
    friend bool operator==(const Colour&, const Colour&) = default;
    // Painting with AND over what is there keeps dark text visible.
    Colour operator&(const Colour& o) const {
        return {red & o.red, green & o.green, blue & o.blue};
    }
    int Rgb() const { return (red << 16) | (green << 8) | blue; }
    static Colour FromRgb(int rgb) { return {(rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255}; }
};

constexpr Colour kChangedColour{253, 197, 113};        // $71C5FD
constexpr Colour kFoundColour{255, 255, 0};            // search hit
constexpr Colour kDeletedColour{255, 191, 191};        // remark of a deleted relevé
constexpr Colour kFaultMarkColour{255, 191, 191};      // $BFBFFF: blank name, bad code
constexpr Colour kDuplicateMarkColour{255, 191, 223};  // $DFBFFF

}  // namespace kep
