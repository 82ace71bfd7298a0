#pragma once

#include <QObject>

namespace kep {

// The record scroll bar JumpToScrollBar as a model: a range and a position that is the
// relevé number. A position outside the range moves to the nearest end; every change of
// position, by the user or by the program, is announced once; setting the position it
// already has announces nothing.
class RecordSelector : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    long long Minimum() const { return min_; }
    long long Maximum() const { return max_; }
    long long Position() const { return pos_; }

    // True when the position changed (and positionChanged was emitted).
    bool SetPosition(long long pos);
    bool SetRange(long long min, long long max);
    // Range and position at once, without an announcement: the caller shows the relevé.
    void Reset(long long min, long long max, long long pos);

  signals:
    void positionChanged(long long pos);
    void rangeChanged();

  private:
    long long Clamp(long long p) const { return p < min_ ? min_ : (p > max_ ? max_ : p); }

    long long min_ = 0;
    long long max_ = 1;
    long long pos_ = 0;
};

}  // namespace kep
