/*
 * Registers fallback families for the font names kept in the settings, and turns a saved font
 * choice into a QFont.
 */
#include "ui/fonts.h"

#include <QStringList>

namespace kep {

void InstallFontSubstitutions() {
    // Qt tries the substitutes in list order when the named family is not installed.
    QFont::insertSubstitutions(
        QStringLiteral("ＭＳ 明朝"),
        {QStringLiteral("IPAMincho"), QStringLiteral("IPA明朝"), QStringLiteral("IPAGothic"),
         QStringLiteral("Noto Sans Mono CJK JP")});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"),
                               {QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"),
                                QStringLiteral("Noto Sans Mono CJK JP")});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
                                QStringLiteral("Noto Sans CJK JP")});
}

QFont FontFor(const FontChoice& choice) {
    QFont font(choice.family);
    // Sizes outside 1 to 199 points are ignored, and the family's default size stays.
    if (choice.pointSize > 0 && choice.pointSize < 200) font.setPointSize(choice.pointSize);
    return font;
}

}  // namespace kep
