#pragma once

namespace kep {

// Where the model asks the view to put the keyboard focus. Site fields are named by their
// field number (Edit2..Edit30 = 2..30, EditLayer 31, EditDomType 32, EditInv 33, EditRem 34).
enum FocusTarget : int {
    kFocusStay = -1,
    kFocusPlantTable = 100,
    kFocusNameBox = 101,   // GetNameList
    kFocusSelector = 102,  // JumpToScrollBar
};

}  // namespace kep
