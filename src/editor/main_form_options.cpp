/*
 * Handlers for the window's option toggles and display settings: each flips or sets its field and
 * then calls Emit() once the change is made. SetOptions also applies the drop-list flag,
 * SetDomDigits writes the digits into the DM field, and SetLayerSetting reshapes the plant table.
 */
#include "editor/main_form.h"
#include "editor/qt_text.h"

namespace kep {

void MainForm::SpCountClick() {
    options_.spCount = !options_.spCount;
    Emit();
}

void MainForm::MinMessageClick() {
    options_.minMessage = !options_.minMessage;
    Emit();
}

void MainForm::MenueOfBeepClick() {
    options_.menueOfBeep = !options_.menueOfBeep;
    Emit();
}

void MainForm::CheckAtReadClick() {
    options_.checkAtRead = !options_.checkAtRead;
    Emit();
}

void MainForm::NameOnlyClick() {
    options_.nameOnly = !options_.nameOnly;
    Emit();
}

void MainForm::CheckBoxNewClick(bool checked) {
    options_.checkBoxNew = checked;
    Emit();
}

void MainForm::SetOptions(const Options& options) {
    options_ = options;
    SetDropList(options.dropList);
    Emit();
}

void MainForm::SetDomDigits(int digits) {
    state_.domDigits = digits;
    panel_.SetText(kDM, QString::number(digits));
    Emit();
}

// Returns false, changing nothing else, when SetLayerCount rejects the count.
bool MainForm::SetLayerSetting(int layerCount) {
    if (!SetLayerCount(layerCount)) return false;
    // An empty table takes the new columns as they are; plants are reshaped where a step
    // between the two counts exists.
    if (state_.plantCount == 0 || !table_.ChangeTableColum(layerCount)) {
        // The fallback keeps the plant row count and rebuilds only when the column count still
        // differs.
        if (table_.LayerColumns() != layerCount) table_.SetNewTable(table_.PlantRows(), layerCount);
    }
    panel_.EnableLayerFields(layerCount);
    Emit();
    return true;
}

}  // namespace kep
