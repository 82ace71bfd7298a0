#pragma once

#include <QList>
#include <QStringView>

namespace kep {

// Lines of text ended by CR LF, a lone CR or a lone LF. A break at the very end closes the
// last line and opens no new one, so "a\r\nb\r\n" is two lines and "" none.
QList<QStringView> SplitLines(QStringView text);

}  // namespace kep
