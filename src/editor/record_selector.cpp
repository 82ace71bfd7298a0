/*
 * Keeps the position clamped to the range; SetPosition and SetRange announce changes, while Reset
 * sets values silently.
 */
#include "editor/record_selector.h"

#include <algorithm>

namespace kep {

bool RecordSelector::SetPosition(long long pos) {
    pos = Clamp(pos);
    if (pos == pos_) return false;
    pos_ = pos;
    emit positionChanged(pos_);
    return true;
}

bool RecordSelector::SetRange(long long min, long long max) {
    min_ = min;
    // A max below min collapses the range to min; the old position is then clamped into the new
    // range.
    max_ = std::max(min, max);
    emit rangeChanged();
    return SetPosition(pos_);
}

void RecordSelector::Reset(long long min, long long max, long long pos) {
    min_ = min;
    max_ = std::max(min, max);
    pos_ = Clamp(pos);
    emit rangeChanged();
}

}  // namespace kep
