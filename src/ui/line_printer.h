#pragma once

#include <QStringList>
#include <functional>

#include "editor/platform.h"

class QPainter;
class QWidget;

namespace kep {

// The notebook's lines on a page device: one empty line first, every line indented by six
// blanks, a line too long for the page continued at the left edge, a new page when the
// next line would not fit, tabs to multiples of eight average widths, form feed a new page.
// newPage starts the next page and returns false when the device cannot.
void LayOutLines(QPainter& painter, const QStringList& lines, const std::function<bool()>& newPage);

// Print (after the print dialog), preview or PDF; false on failure or cancel.
PrintOutcome PrintNotebookLines(const QStringList& lines, const PrintRequest& request,
                                QWidget* parent);

}  // namespace kep
