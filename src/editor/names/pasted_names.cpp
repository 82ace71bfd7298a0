/*
 * Turns clipboard text into Shift-JIS plant names for the paste command and counts what was lost,
 * so the user can be told. ParsePastedNames splits the lines and caps them at the rows left before
 * the plant limit. Each line goes through TakeName, which drops anything after a tab, replaces
 * junk with "?", converts the text and cuts it to the stored width. LossMessage then builds one
 * message line for each kind of loss that occurred.
 */
#include "editor/names/pasted_names.h"

#include <algorithm>

#include "editor/names/line_breaks.h"
#include "editor/names/name_text.h"
#include "store/releve.h"

namespace kep {
namespace {

// beyondLimit counts lines left out. Each of the other counters grows by at most one per line.
struct PasteLosses {
    int beyondLimit = 0;
    int replaced = 0;
    int cut = 0;
    int tabbed = 0;
};

// Counting "?" before and after conversion reveals characters the converter replaced, since a
// literal "?" is counted on both sides.
std::size_t QuestionMarks(std::string_view bytes) {
    return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '?'));
}

// The longest run of whole Shift-JIS characters within width bytes.
SJIS CutToWidth(const SJIS& name, std::size_t width) {
    std::size_t end = 0;
    while (end < name.size()) {
        // A lead byte starts a two-byte character, so the cut stops before any character that
        // would cross width. For example, with width 28 and a lead byte at 27, the name ends at 27
        // bytes.
        const std::size_t step = IsLeadByte(name.at(end)) ? 2 : 1;
        if (end + step > width) break;
        end += step;
    }
    return name.Sub(0, end);
}

SJIS TakeName(QStringView line, PasteLosses& losses) {
    const qsizetype tab = line.indexOf(u'\t');
    if (tab >= 0) {
        line = line.left(tab);
        ++losses.tabbed;
    }
    // A name wider than the stored field is cut anyway; converting all of a 100,000
    // character line first would only cost time.
    const bool longer = line.size() > static_cast<qsizetype>(kNameWidth);
    // kNameWidth + 1 characters convert to at least kNameWidth + 1 bytes, so this prefix always
    // holds enough to fill the field.
    QString text = line.left(static_cast<qsizetype>(kNameWidth) + 1).toString();
    bool junk = false;
    for (QChar& c : text) {
        if (IsJunkCharacter(c)) {
            c = u'?';
            junk = true;
        }
    }
    const std::string utf8 = text.toStdString();
    const SJIS bytes = ToSjis(utf8);
    // The junk flag is needed because junk was already turned into "?" in utf8, so the count
    // comparison alone would not see it.
    if (junk || QuestionMarks(bytes.view()) > QuestionMarks(utf8)) ++losses.replaced;
    const SJIS name = CutToWidth(bytes, kNameWidth);
    // A line longer than the field counts as cut even when its kept prefix happened to fit.
    if (longer || name.size() < bytes.size()) ++losses.cut;
    return name;
}

QString LossMessage(const PasteLosses& losses) {
    QStringList lines;
    if (losses.beyondLimit > 0) {
        lines
            << QStringLiteral(
                   "植物は1つの調査票に%1種までのため、残りの%2件の植物名は貼り付けませんでした。")
                   .arg(kMaxPlants)
                   .arg(losses.beyondLimit);
    }
    if (losses.replaced > 0) {
        lines << QStringLiteral(
                     "Shift-JISで表せない文字や制御文字を「?」に置き換えました（%1件）。")
                     .arg(losses.replaced);
    }
    if (losses.cut > 0) {
        lines << QStringLiteral("%1バイトを超える植物名を%1バイトで切りました（%2件）。")
                     .arg(kNameWidth)
                     .arg(losses.cut);
    }
    if (losses.tabbed > 0) {
        lines << QStringLiteral("タブを含む行は最初のタブより前だけを植物名にしました（%1件）。")
                     .arg(losses.tabbed);
    }
    // With no losses no line is added, and the message is empty.
    return lines.join(u'\n');
}

}  // namespace

PastedNames ParsePastedNames(const QString& clipboard, int currentRow) {
    const QList<QStringView> lines = SplitLines(clipboard);
    // The rows from currentRow up to kMaxPlants, counting currentRow itself; a currentRow below 1
    // counts as 1. For example, at row kMaxPlants the room is 1.
    const qsizetype room = std::max(0, kMaxPlants - std::max(currentRow, 1) + 1);
    const qsizetype taken = std::min(room, lines.size());
    PasteLosses losses;
    losses.beyondLimit = static_cast<int>(lines.size() - taken);
    PastedNames pasted;
    pasted.names.reserve(static_cast<std::size_t>(taken));
    for (qsizetype i = 0; i < taken; ++i) pasted.names.push_back(TakeName(lines[i], losses));
    pasted.message = LossMessage(losses);
    return pasted;
}

}  // namespace kep
